/*
 * Does two separate jobs: a per-frame upkeep that applies the stored settings to the extra locks
 * and the enemies, and an exit sequence that runs only when openExitdoor is started. The two share
 * the enemy objects but no lock state: the upkeep shows the extra locks, while the exit asks
 * allLocksOff, which reads flags that are not written here.
 */
#include "game/escapes/CheckExitDoor.h"

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scenes.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/audio/soundEffects.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/house/openDoors.h"
#include "game/items/PickUp.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"

namespace morgla {

void CheckExitDoor::update() {
    setUpExtraLocks();
    enemiesKey();
}

// The extra locks for the mode in force, once (easy mode keeps looking while the switch is off).
void CheckExitDoor::setUpExtraLocks() {
    using namespace GameSettings;
    // Read again each frame, so a change of mode also sets up the new mode's locks. Locks already
    // shown stay, since nothing here hides them.
    const int mode = Settings::getInt(kDiffData);
    const bool twoLocks = Settings::getInt(kTwoLocksOnOff) == 1;
    // With the switch off, Hard calls lock(true, false) and shows only the hard lock, Normal shows
    // none and Extreme still shows both. hardLockActivated follows the hard lock alone.
    auto lock = [&](bool hard, bool extreme) {
        if (hard) extraLockHard->setActive(true);
        if (extreme) extraLockExtreme->setActive(true);
        if (hard) hardLockActivated = true;
    };
    switch (mode) {
        case Normal:
            if (normalDiff) return;
            normalDiff = true;
            lock(twoLocks, twoLocks);
            break;
        case Easy:
            if (easyDiff) return;
            // Turning the switch on later still adds both locks in easy mode; normal mode raises
            // its guard at the first look and would miss it.
            if (twoLocks) easyDiff = true;
            lock(twoLocks, twoLocks);
            break;
        case Hard:
            if (hardDiff) return;
            hardDiff = true;
            lock(true, twoLocks);
            break;
        case Extreme:
            if (extremeDiff) return;
            extremeDiff = true;
            lock(true, true);
            break;
        case Practice:
            if (practiceDiff) return;
            practiceDiff = true;
            lock(twoLocks, twoLocks);
            // Runs once, behind the guard, whereas enemiesKey repeats its removal.
            takeOut(*Morgla, *MorglaSkin, *MorglaBone);
            takeOut(*Krumlo, *KrumloSkin, *KrumloBone);
            break;
        default:
            break;
    }
}

// The enemy that does not play is kept out every frame, whatever turned it back on.
void CheckExitDoor::enemiesKey() {
    const int inPlay = Settings::getInt(GameSettings::kMorglaKrumloBoth);
    if (inPlay == 1) takeOut(*Krumlo, *KrumloSkin, *KrumloBone);
    if (inPlay == 2) takeOut(*Morgla, *MorglaSkin, *MorglaBone);
}

// The enemy's own object stays active and its behaviour enabled. A missing collider or renderer is
// tolerated, but the three objects themselves must exist.
void CheckExitDoor::takeOut(GameObject& enemy, GameObject& skin, GameObject& bone) {
    if (Collider* c = enemy.getComponent<Collider>()) c->setEnabled(false);
    if (MeshRenderer* r = skin.getComponent<MeshRenderer>()) r->setEnabled(false);
    bone.setActive(false);
}

bool CheckExitDoor::allLocksOff() const {
    return plankorBort && hangLockBort && electricityBort && burBort && handtagOK;
}

Routine CheckExitDoor::openExitdoor() {
    PickUp& hand = need<PickUp>(seeHolder);
    if (!allLocksOff()) {
        CantopenDoorYetText->setActive(true);
        hand.textTimerOnOff = true;
        hand.textTimer = 0;
        co_return;
    }

    playerStop.reset(find("Main Camera"));
    playerStopscript.reset(&need<CameraFollowExample>(playerStop));
    // Stopped ahead of the 5 s wait, so neither behaviour keeps updating while the exit plays out.
    need<EnemyAIMorgla>(Morgla).setEnabled(false);
    need<EnemyAIKrumlo>(Krumlo).setEnabled(false);
    need<Footsteps>(footstepScriptHolder).stopwalk();
    FPSControllerNEW& move = need<FPSControllerNEW>(player);
    move.forwardSpeed = move.backwardSpeed = move.sidestepSpeed = 0;
    playerStopscript->setEnabled(false);
    for (const Ref<GameObject>* o : {&swipe, &joystick, &crouchButton, &trapButton}) (*o)->setActive(false);
    removeBar->fillAmount = 0;
    for (const Ref<GameObject>* o : {&trapBar, &Buttons, &HandHoldItems, &DropButton, &OptionButton})
        (*o)->setActive(false);
    need<openDoors>(dooropener).playerTaken = true;
    hand.playerTaken = true;
    need<soundEffects>(soundHolder).openExitDoor();
    // Full black is reached after 0.1 s, well before the scene load.
    blackScreenTexture->crossFadeAlpha(1, 0.1f, false);
    co_await Wait(5);

    Scenes::load("EndScene");
}

void CheckExitDoor::readyToMainMenu() {
    // Restored before the load, so the menu does not start with a stopped clock.
    Time::setTimeScale(1);
    Scenes::load("Menu");
}

MORGLA_REGISTER(CheckExitDoor)

}  // namespace morgla
