/*
 * Runs the end of a day after a capture as one timed routine. EndDay fades the sounds and the
 * screen, rewinds the capture animations behind the black and then calls resetTheDay, which puts
 * the scene back and starts the next day. enDayStart is set before the first wait and cleared as
 * the last step, so a second start in between ends at once. holdTheLook has to run before
 * resetTheDay, because it fills playerStop and playerStopscript, which the reset uses.
 */
#include "game/days/endDay.h"

#include "engine/animation.h"
#include "engine/camera.h"
#include "game/audio/backgroundSound.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/common/fieldAccess.h"
#include "game/days/enemyDayEnd.h"
#include "game/days/furnitureControlls.h"
#include "game/days/resetDay.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/playerCaught.h"
#include "game/items/PickUp.h"
#include "game/menu/playerOptions.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"

namespace morgla {

namespace {
// A negative speed plays the clip backwards, and at 50 times the normal rate it is back at its
// first frame almost at once.
void runBackToStart(const Ref<GameObject>& holder, const char* clip) {
    Animation& anim = need<Animation>(holder);
    anim[clip].speed = -50;
    anim.play(clip);
}
}  // namespace

Routine endDay::EndDay() {
    if (enDayStart) co_return;
    // Inside endDay the field backgroundSound hides the class of the same name, so the class is
    // written morgla::backgroundSound.
    for (GameObject* fader : {backgroundSound.get(), outsideSound.get(), kloakSound.get(), vindSound.get()})
        need<morgla::backgroundSound>(fader).fadeDown = true;
    enDayStart = true;
    co_await Wait(2);

    holdTheLook(*this);
    need<fadeUpDownMorglaHunt>(morglaHuntMusicHolder).playerCaught = true;
    // The fade takes 0.8 of the wait of 2 that follows, so the screen has been black for 1.2 when
    // the views are rewound.
    blackScreenTexture->crossFadeAlpha(1, 0.8f, false);
    co_await Wait(2);

    // Both capture views run back to their first frame at once.
    runBackToStart(playerCam, "PlayerDie");
    runBackToStart(playerMonsterAnim, "playerEaten");
    co_await Wait(3);

    resetTheDay();
}

void endDay::resetTheDay() {
    blackScreenMonsterEat->setActive(false);
    playerInBedCam->setActive(true);
    playerStopscript->setEnabled(true);
    need<Camera>(playerStop).fieldOfView = PlayerOptions::fieldOfView();
    swipe->setActive(true);
    playerCam->transform().setLocalRotation(Quat{1, 0, 0, 0});

    FPSControllerNEW& move = need<FPSControllerNEW>(Player);
    move.forwardSpeed = 5;
    move.backwardSpeed = 4;
    move.sidestepSpeed = 5;
    move.playerCrouch = false;
    // Class and field are given as strings, so the compiler won't notice when one of them is
    // renamed.
    for (const char* flag : {"playerGetCaught", "reset", "playerclimbing"})
        setFieldOf(*stegeController, "PlayerclimbLadder", flag, false);
    playerHead->transform().setLocalRotation(Quat{1, 0, 0, 0});

    setFieldOf(*DoorHolder, "openDoors", "playerTaken", false);
    PickUp& look = need<PickUp>(PickUpHolder);
    look.playerTaken = false;
    look.dropObject = false;
    need<playerCaught>(Player).soundPlaying = false;

    backToTheStart(*this, 0);
    for (const Ref<GameObject>* o : {&bedButton1, &bedButton2, &bedButton3}) (*o)->setActive(false);
    for (const Ref<GameObject>* o :
         {&dropButtonHolder, &shootButtonHolder, &shootStunButtonHolder, &trapButton, &trapBar})
        (*o)->setActive(true);
    trapButtonUI->setEnabled(false);

    // This comes after backToTheStart, which switches the enemies' objects on again: the objects
    // stay active, but their behaviours end up disabled. Both enemies are cleared, even one the
    // settings keep out of play.
    clearAfterCapture(need<EnemyAIMorgla>(Morgla));
    clearAfterCapture(need<EnemyAIKrumlo>(Krumlo));

    krumloVisible->setActive(true);
    KrumloEyes->setActive(true);
    monster->setActive(false);
    monsterSound->setActive(false);
    setFieldOf(*monstertrigger, "MonsterTrigger", "playerCaught", false);
    setFieldOf(*monstertrigger, "MonsterTrigger", "playerFaceMonster", false);
    MorglaEyeLock->setActive(false);
    MorglaBlindSensor->setActive(false);

    Animation& views = need<Animation>(playerMonsterAnim);
    views.stop("playerElectric");
    // runBackToStart left this clip at -50; with 1 the next capture plays it forward again.
    views["playerEaten"].speed = 1;
    mittPrick->setActive(false);
    runBackToStart(playerBedAnim, "PlayerInBed");

    need<morgla::backgroundSound>(kloakSound).fadeDown = true;
    need<morgla::backgroundSound>(outsideSound).fadeDown = true;
    need<morgla::backgroundSound>(vindSound).fadeDown = true;
    need<morgla::backgroundSound>(backgroundSound).fadeUp = true;
    startTheNextDay(*this);
    enDayStart = false;
}

void endDay::beartrapDestroy() {
    destroySprungBearTraps(beartraps);
}

void destroySprungBearTraps(ObjectList& found) {
    // Emptied first, so the list holds the finds of the latest call only.
    found.clear();
    for (GameObject* trap : findAllWithTag("BearTrapActivated")) {
        found.emplace_back(trap);
        destroy(trap);
    }
}

void endDay::declare(ClassDecl<endDay>& d) {
    declareFields(d);
    d.method("beartrapDestroy", &endDay::beartrapDestroy);
}

MORGLA_REGISTER(endDay)

}  // namespace morgla
