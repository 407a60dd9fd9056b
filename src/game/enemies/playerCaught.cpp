/*
 * Polls flags raised by the catchers and hazards and answers each with a routine that takes
 * control away, presents the capture and starts EndDay. Several instances of one routine can be
 * waiting at once, so the shared steps are written to be repeated and soundPlaying keeps the
 * capture sound to one start. The camera zoom is not part of the routines: it runs in update on
 * its own start and stop flags. A deadly fall has no flag and is started directly.
 */
#include "game/enemies/playerCaught.h"

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/time.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/days/endDay.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/menu/playerOptions.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/playerCrawl.h"

namespace morgla {

void playerCaught::awake() {
    playerStop.reset(find("Main Camera"));
    // playerStopscript stays empty when the camera or its script is absent; takeControlAway checks
    // for that.
    if (playerStop) playerStopscript.reset(playerStop->getComponent<CameraFollowExample>());
}

void playerCaught::update() {
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    EnemyAIKrumlo& k = need<EnemyAIKrumlo>(krumlo);
    // Only a player lying under a bed is hidden there.
    if (player->activeInHierarchy()) {
        m.playerHidingUnderBed = k.playerHidingUnderBed = false;
        m.hidingUnderBed1 = m.hidingUnderBed2 = m.hidingUnderBed3 = m.hidingUnderBed4 = false;
        k.hidingUnderBed1 = k.hidingUnderBed2 = k.hidingUnderBed3 = k.hidingUnderBed4 = false;
    }

    // One more instance each frame until the first reaches its end: the view turns smoothly.
    if (morglaTakePlayer) startRoutine(faceMorgla());
    if (krumloTakePlayer) startRoutine(faceKrumlo());
    if (monsterTakePlayer) startRoutine(faceMonster());
    // Lowered before the routine starts, so one raise gives one presentation, unlike the flags
    // above, which stay up until a routine ends.
    if (PlayerGetsElectric) {
        PlayerGetsElectric = false;
        startRoutine(PlayerElectric());
    }
    if (PlayerGetTortyr) {
        PlayerGetTortyr = false;
        startRoutine(PlayerTortyr());
    }
    // Krumlo's and the monster's captures do not hold the explosion back; only the two flags
    // tested here do.
    if (explodingPlayer && !morglaTakePlayer && !spiderBitePlayer) {
        startRoutine(playerExplode());
        m.dontHitPlayer = k.dontHitPlayer = true;
    }

    // The zoom on the catcher: Morgla's to 30 degrees, Krumlo's to 50; each once a game.
    Camera& view = need<Camera>(playerStop);
    // At 100 degrees per second a view of 60 takes about 0.3 s to reach 30. The limit is tested
    // before the step, so the last step can pass it: with 0.02 s frames, 31 becomes 29 and the
    // next frame stops.
    if (startFOV) {
        if (view.fieldOfView <= 30) {
            stopFOV = true;
            startFOV = false;
        } else if (!stopFOV) {
            view.fieldOfView -= 100 * Time::deltaTime();
        }
    }
    // Separate flags from Morgla's zoom; while both run above 50 degrees, both subtract and the
    // view narrows twice as fast.
    if (startFOVKrumlo) {
        if (view.fieldOfView <= 50) {
            startFOVKrumlo = false;
            stopFOVKrumlo = true;
        } else if (!stopFOVKrumlo) {
            view.fieldOfView -= 100 * Time::deltaTime();
        }
    }
}

// ---- Shared steps -------------------------------------------------------------------------------

void playerCaught::turnTowards(GameObject& eye) {
    // One call is one frame's step, capped at speed times the frame time: at speed 2 and 0.02 s,
    // at most 0.04 radians, about 2.3 degrees. A full turn therefore needs a call on each frame.
    Transform& view = playerEye->transform();
    const Vec3 to = eye.transform().position() - view.position();
    const Vec3 look = math::rotateTowards(view.forward(), to, speed * Time::deltaTime(), 0);
    view.setRotation(math::lookRotation(look));
}

// Overlapping routines call this repeatedly, and the switches and fields set here get the same
// values each time. `told` selects which enemy's restart controller may hear of the death.
void playerCaught::takeControlAway(Told told) {
    need<Footsteps>(footstepScriptHolder).stopwalk();
    FPSControllerNEW& move = need<FPSControllerNEW>(player);
    move.forwardSpeed = move.backwardSpeed = move.sidestepSpeed = 0;
    joystick->setActive(false);
    swipe->setActive(false);
    duckaKnapp->setActive(false);
    optionButton->setActive(false);
    if (playerStopscript) playerStopscript->setEnabled(false);
    trapButton->setActive(false);
    removeBar->fillAmount = 0;
    for (const Ref<GameObject>* o : {&trapBar, &bedButton1, &bedButton2, &bedButton3, &startBoatButton,
                                     &pianoSound, &diskSound, &snarkSound})
        (*o)->setActive(false);
    setFieldOf(*dooropener, "openDoors", "playerTaken", true);
    need<PickUp>(seeHolder).playerTaken = true;
    need<InventoryController>(gameController).CheckInventory();
    // A knocked-out enemy comes back differently once the player is dead.
    if (told.krumlo && need<EnemyAIKrumlo>(krumlo).ragdollSpawn)
        setFieldOf(*gameController, "krumloRestart", "playerDead", true);
    // morglaRestart::noArrow lowers ragdollSpawn, so once Morgla is back on her feet her
    // controller is not told.
    if (told.morgla && need<EnemyAIMorgla>(morgla).ragdollSpawn)
        setFieldOf(*gameController, "morglaRestart", "playerDead", true);
}

void playerCaught::fall() {
    Animation& anim = need<Animation>(MainCam);
    // Set before play, so the clip runs forward at normal rate whatever speed was left on it.
    anim["PlayerDie"].speed = 1;
    anim.play("PlayerDie");
}

void playerCaught::endTheDay(bool blackScreen) {
    // Lowered before EndDay starts, so that update adds no more instances. spiderBitePlayer keeps
    // its value; playerExplode lowers that one.
    morglaTakePlayer = krumloTakePlayer = monsterTakePlayer = explodingPlayer = false;
    if (blackScreen) blackScreenMonsterEat->setActive(true);
    startRoutine(need<endDay>(gameController).EndDay());
}

// ---- The enemies --------------------------------------------------------------------------------

Routine playerCaught::faceMorgla() {
    turnTowards(*morglaEye);
    takeControlAway({true, true});
    setFieldOf(*stegeController, "PlayerclimbLadder", "playerGetCaught", true);
    callOn(*gameController, "playerInBeartrap", "playerHit");
    // Instances started on later frames find the flag up and skip the sound.
    if (!soundPlaying) {
        soundPlaying = true;
        soundEffects& sounds = need<soundEffects>(soundHolder);
        if (GameSettings::nightmare())
            sounds.playerCaughtNightmare();
        else
            sounds.playerCaught();
    }
    // This branch adds 0.8 s, so the day end starts 1.0 s after the capture instead of 0.2 s.
    if (need<EnemyAIMorgla>(morgla).playerCaughtLastTime) {
        // The blow: the view falls to the floor.
        co_await Wait(0.8f);
        // Undoes the zoom, so the fall is seen at the player's own field of view.
        need<Camera>(playerStop).fieldOfView = PlayerOptions::fieldOfView();
        fall();
    }
    co_await Wait(0.2f);
    endTheDay(false);
}

Routine playerCaught::faceKrumlo() {
    turnTowards(*krumloEye);
    // The order is Morgla, Krumlo: a knocked-out Morgla is told, while Krumlo, the catcher here,
    // is not.
    takeControlAway({true, false});
    setFieldOf(*stegeController, "PlayerclimbLadder", "playerGetCaught", true);
    callOn(*gameController, "playerInBeartrap", "playerKrumloHit");
    // Krumlo's capture is silent but for his attack, unless in nightmare mode.
    if (!soundPlaying && GameSettings::nightmare()) {
        soundPlaying = true;
        need<soundEffects>(soundHolder).playerCaughtNightmare();
    }
    co_await Wait(0.7f);
    need<Camera>(playerStop).fieldOfView = PlayerOptions::fieldOfView();
    fall();
    co_await Wait(0.2f);
    // Hands over as endTheDay(false) does, except that explodingPlayer keeps its value.
    morglaTakePlayer = krumloTakePlayer = monsterTakePlayer = false;
    startRoutine(need<endDay>(gameController).EndDay());
}

// ---- The hazards --------------------------------------------------------------------------------

Routine playerCaught::faceMonster() {
    takeControlAway({true, true});
    callOn(*gameController, "playerInBeartrap", "playerStuck");
    co_await Wait(4.1f);
    endTheDay(true);
}

Routine playerCaught::PlayerElectric() {
    takeControlAway({true, true});
    need<Animation>(headAnim).play("playerElectric");
    fall();
    co_await Wait(4.1f);
    endTheDay(true);
}

Routine playerCaught::PlayerTortyr() {
    takeControlAway({true, true});
    callOn(*gameController, "playerInBeartrap", "playerStuck");
    co_await Wait(1.5f);
    fall();
    // 1.5 s and 2.6 s add up to 4.1 s, the same length as the monster's and the electric
    // presentations.
    co_await Wait(2.6f);
    endTheDay(true);
}

Routine playerCaught::playerExplode() {
    // Neither restart controller is told, so an enemy's knock-out is not marked with the player's
    // death.
    takeControlAway({false, false});
    callOn(*gameController, "playerInBeartrap", "playerStuck");
    need<playerCrawl>(playerHukaKnapp).standUp();
    fall();
    co_await Wait(0.2f);
    // Not endTheDay, because spiderBitePlayer is lowered here and krumloTakePlayer is left alone.
    morglaTakePlayer = spiderBitePlayer = monsterTakePlayer = explodingPlayer = false;
    startRoutine(need<endDay>(gameController).EndDay());
}

// No enemy plays out a fall: Morgla only stands still while it lasts, and she may be out of play
// altogether, so the fall's own presentation hands over to the day end.
Routine playerCaught::playerFellToDeath() {
    takeControlAway({true, true});
    fall();
    co_await Wait(1.0f);
    // Also lowers the capture flags, so a capture raised during the 1 s fall starts no more
    // instances.
    endTheDay(false);
}

void playerCaught::declare(ClassDecl<playerCaught>& d) {
    declareFields(d);
}

MORGLA_REGISTER(playerCaught)

}  // namespace morgla
