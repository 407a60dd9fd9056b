/*
 * Carries out Morgla's own part at the moments the shared core hands over to her: a knock-out, the
 * end of a routine, a heard noise, an arrival, a catch. Movement and clips go through the
 * EnemyBody, while the flags Krumlo must know about are written straight into his object. start()
 * has to run before a catch, because it finds the player object that takePlayer() needs. The catch
 * and the tidying are routines, so other steps run during their waits.
 */
#include "game/enemies/EnemyAIMorgla.h"

#include <string>

#include "engine/settings.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/days/furnitureControlls.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/knockOut.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

using Core = EnemyCore<EnemyAIMorgla>;

EnemyAIKrumlo* EnemyAIMorgla::other() const {
    return &need<EnemyAIKrumlo>(krumlo);
}

// ---- Creation ---------------------------------------------------------------------------------------

void EnemyAIMorgla::start() {
    if (morglaLock) morglaLock->setActive(false);
    // Looked up before startCore(), since chaseTarget() hands this field to the core.
    player.reset(find("Player"));
    startCore();
}

// playerCaughtLastTime is not cleared here, so the choice between the quiet catch and the blow
// survives this reset.
void EnemyAIMorgla::resetOwnFlags() {
    playerFallDeath = false;
    playerHaveTeddy = false;
    droppingBeartrap = false;
}

// ---- Her ways -----------------------------------------------------------------------------------

void EnemyAIMorgla::knockOutReaction(EnemyBody& b) {
    // Stands before the ragdollSpawn test, so the music is told on every call, while the rest runs
    // once until ragdollSpawn is cleared.
    if (MorglaHuntMusicHolder)
        if (auto* music = MorglaHuntMusicHolder->getComponent<fadeUpDownMorglaHunt>())
            music->morglaDead = true;
    if (ragdollSpawn) return;
    ragdollSpawn = true;
    // The first flag in the order dart, shot, iron maiden decides.
    b.setSpeed(0);
    // With both a dart and a shot set, the dart wins here; Krumlo's version tests the shot first.
    if (hitByArrow) {
        gameObject().setTag("Untagged");  // she stays so after her return
        b.clip("arrowHit");
        b.clipRate("arrowHit", 0.8f);
        b.setActive(pianoSound.get(), false);
        b.stopClip("spelarPiano");
        b.startRoutine(morglaHitByArrow());
    } else if (hitByGun) {
        b.setActive(pianoSound.get(), false);
        b.stopClip("spelarPiano");
        morglaHitByGun();
    } else {
        morglaHitByIronLady();
    }
    // After a dart this does not wait for the routine: the hunt ends now and the body falls 3 s
    // later.
    huntPlayer = false;
}

void EnemyAIMorgla::routinesEnd(EnemyBody& b) {
    morglaDiskar = morglaPlayPiano = tempRotate = false;
    morglaDiskarTimer = pianoTimer = 0;
    b.setActive(pianoSound.get(), false);
}

// Silences the piano and the steam but leaves the routine flags and timers alone; routinesEnd() is
// what clears those.
void EnemyAIMorgla::hearingStarts(EnemyBody& b) {
    droppingBeartrap = false;
    b.setActive(pianoSound.get(), false);
    b.setActive(diskSteam.get(), false);
}

Routine EnemyAIMorgla::cleaning() {
    co_await Wait(15.0f);
    // Tested after the wait, because the reference may have changed during the 15 s. The clean-up
    // then runs as a routine of its own and is not awaited.
    if (!gameController) co_return;
    if (auto* furniture = gameController->getComponent<furnitureControlls>())
        startRoutine(furniture->cleanUp());
}

bool EnemyAIMorgla::arriveAtSpecialPlace(EnemyBody& b) {
    // The dishes and the piano come with the house routines; until then she moves on from the sink
    // and the piano as she does in Practice.
    if (target == nav1) {
        morglaHearObject = false;
        // The lower bound 3 leaves out 1 and 2 of her full range from 1 to 33; leaving nav7 starts
        // at 15 instead. The true result tells the caller that the arrival has been dealt with.
        Core::newWayPoint(*this, b, 3, 33);
        return true;
    }
    if (target == nav7) {
        morglaHearObject = false;
        Core::newWayPoint(*this, b, 15, 33);
        return true;
    }
    return false;
}

void EnemyAIMorgla::tellOtherCaught() {
    other()->playerGetCaught = true;
}

void EnemyAIMorgla::bedCatchFlags(EnemyBody&) {
    EnemyAIKrumlo& k = *other();
    k.morglaGetPlayer = true;
    k.playerGetCaught = true;
}

void EnemyAIMorgla::bedEyesLookAtMe(GameObject* bedCam) {
    if (bedCam) setFieldOfAny(*bedCam, "lookAtMorgla", true);
}

// ---- The catch ----------------------------------------------------------------------------------

// Hands the player to the capture presentation on the player's object.
void EnemyAIMorgla::takePlayer() {
    // Reached when start() found no "Player" or has not run; the message names the cause before
    // the fields are written.
    if (!player) throw NullReferenceError("EnemyAIMorgla found no \"Player\" at creation");
    setFieldOf(*player, "playerCaught", "startFOV", true);
    setFieldOf(*player, "playerCaught", "morglaTakePlayer", true);
}

Routine EnemyAIMorgla::Playercaught() {
    EnemyBody& b = body();
    // Krumlo having the player is not enough to stop her: krumloGetPlayer and monsterGetPlayer
    // must both be set.
    if ((krumloGetPlayer && monsterGetPlayer) || Core::knockedOut(*this) || playerInHole) co_return;
    if (playerHidingUnderBed) {
        b.setSpeed(0);
        co_return;
    }
    // This branch ends before dontHitPlayer is looked at and draws no new way point.
    if (!playerCaughtLastTime) {
        // The quiet variant: the capture presentation takes over.
        need<playerCrawl>(playerHukaKnapp).standUp();
        b.setActive(playerHukaKnappParent.get(), false);
        if (!b.moving()) b.clip(kIdle);
        takePlayer();
        MorglaGonnaSmack = false;
        b.setSpeed(0);
        co_return;
    }
    // The blow variant.
    playerNearMorgla = MorglaGonnaSmack = false;
    b.setSpeed(0);
    if (dontHitPlayer) {
        b.clip(kIdle);
        b.setSpeed(0);
        co_return;
    }
    // Set before the first wait, so Krumlo's flag is already up while her blow is playing.
    other()->morglaGetPlayer = true;
    need<playerCrawl>(playerHukaKnapp).standUp();
    b.setActive(playerHukaKnappParent.get(), false);
    b.clip("Hit");
    takePlayer();
    b.setActive(diskSteam.get(), false);
    b.setActive(pianoSound.get(), false);
    // need() is used here without a test of the holder first, so a nightmare requires
    // MorglaHuntMusicHolder to carry the music component.
    if (b.nightmare()) {
        fadeUpDownMorglaHunt& music = need<fadeUpDownMorglaHunt>(MorglaHuntMusicHolder);
        music.morglaSmackPlayer = true;
        music.playerCaught = true;
    }
    co_await Wait(0.6f);
    need<soundEffects>(playerSounds).playerGetHit();
    co_await Wait(0.3f);
    callOf(*gameController, "playerInBeartrap", "playerHit");  // the blood overlay
    Core::newWayPoint(*this, b, 1, 19);
    morglaIsFollow = false;
    // Comes after newWayPoint() so that she ends the catch standing still, with her next target
    // already chosen.
    b.setSpeed(0);
}

// ---- Calls from elsewhere -----------------------------------------------------------------------

void EnemyAIMorgla::morglaHitByPepper() {
    // Nothing in this method sets her moving again; pepperAnimDone() does that by choosing a new
    // way point, so the two calls belong together.
    body().setSpeed(0);
    body().clip("pepperHit");
}

void EnemyAIMorgla::pepperAnimDone() {
    newNav();
}

void EnemyAIMorgla::declare(ClassDecl<EnemyAIMorgla>& d) {
    declareFields(d);
    // The strings are the names under which these methods are registered, so renaming a C++ method
    // must leave them unchanged for callers that use the name.
    d.method("morglaHitByPepper", &EnemyAIMorgla::morglaHitByPepper);
    d.method("pepperAnimDone", &EnemyAIMorgla::pepperAnimDone);
    d.method("newNav", &EnemyAIMorgla::newNav);
}

MORGLA_REGISTER(EnemyAIMorgla)

}  // namespace morgla
