#pragma once

#include "engine/scene.h"

namespace morgla {

// The shared one-shot sounds of the game, one row each: the clip field (set to the game's sound
// of the same name) and the operation that plays it; an OVER row's operation starts the clip
// together with another one. The behaviour, the house generator (tools/housegen/tables.py) and
// the tests read these rows; keep one a line.
#define SOUND_EFFECTS(ONE, OVER, X)                           \
    ONE(X, PCaught, playerCaught)                             \
    OVER(X, PCaughtNightmare, playerCaughtNightmare, PCaught) \
    ONE(X, exitDoorOpen, openExitDoor)                        \
    ONE(X, playerHit, playerGetHit)                           \
    ONE(X, hukaSig, hukarSig)                                 \
    ONE(X, stand, standUp)                                    \
    ONE(X, bedNer, underBed)                                  \
    ONE(X, bedUpp, fromBed)                                   \
    ONE(X, manakin, manakinLook)                              \
    ONE(X, taserGunShoot, CrossbowShoot)                      \
    ONE(X, taserGunLoad, CrossbowLoad)                        \
    ONE(X, inCoffin, CoffinIn)                                \
    ONE(X, OutCoffin, CoffinUt)                               \
    ONE(X, landSound, playerLandSound)                        \
    ONE(X, landBRSound, playerLandBRSound)                    \
    ONE(X, fallFloor, playerFallFloor)                        \
    ONE(X, gunShot, GunShoot)                                 \
    ONE(X, gunShotOpen, GunShootOpen)                         \
    ONE(X, shotgunLoad, loadShotgun)                          \
    ONE(X, shotgunEmpty, emptyShotgun)                        \
    ONE(X, pickUpLoaded, loadedPickup)                        \
    ONE(X, ClickStartButton, clickStartButton)                \
    ONE(X, plaskljud, landInWater)                            \
    ONE(X, turnOnCameras, TurnOnCam)                          \
    ONE(X, switchCam, SwitchCam)

// What a caption says of each sound that carries meaning, by clip; a clip numbered 1, 2 ... takes
// the row of its name without the number (footstepMorgla3: footstepMorgla). Every clip of the
// table above has a row; an empty caption is heard but not captioned (the player's own moves).
// A sound without a row is not captioned. A new sound gets its caption by a row here; keep one a
// line.
#define SOUND_CAPTIONS(X)                                 \
    X(footstepMorgla, "Morgla's footsteps")               \
    X(footstepGrusMorgla, "Morgla's footsteps on gravel") \
    X(footstepNightmare, "Heavy footsteps")               \
    X(footstepKrumlo, "Krumlo's footsteps")               \
    X(footstepGrusKrumlo, "Krumlo's footsteps on gravel") \
    X(morglaTalk, "Morgla mutters")                       \
    X(morglaSee, "Morgla shrieks: she has seen you")      \
    X(morglaLaughSound, "Morgla laughs")                  \
    X(krumloTalk, "Krumlo mutters")                       \
    X(krumloSee, "Krumlo roars: he has seen you")         \
    X(krumloLaugh, "Krumlo laughs")                       \
    X(krumloAttack, "Krumlo strikes")                     \
    X(monsterAttackSound, "Something attacks")            \
    X(monsterCall, "A call from the water")               \
    X(monsterSound, "Something moves in the water")       \
    X(kliverUrBedLjud, "Someone climbs out of bed")       \
    X(snarkSound, "Snoring")                              \
    X(morglaHuntMusic, "Chase music")                     \
    X(teddyMusic, "Music box tune")                       \
    X(escapeMusic, "Escape music")                        \
    X(escapeBoatMusic, "Escape music")                    \
    X(creakingFloor, "A floorboard creaks")               \
    X(itemDrop, "Something drops")                        \
    X(dartFall, "A dart drops")                           \
    X(objectFallFloor, "Something falls to the floor")    \
    X(paintingFall, "A painting falls")                   \
    X(planksFall, "Planks fall")                          \
    X(candlestickFall, "A candlestick falls")             \
    X(skullFall, "A skull falls")                         \
    X(kartongFall, "A box falls")                         \
    X(BokhyllaSound, "A bookcase scrapes")                \
    X(crashSound, "A crash")                              \
    X(crashLjud, "A crash")                               \
    X(doorOpen, "A door opens")                           \
    X(doorClose, "A door closes")                         \
    X(doorLockedLjud, "A door rattles: locked")           \
    X(doorUnLockedLjud, "A door is unlocked")             \
    X(unlockLjud, "A lock clicks open")                   \
    X(lockSound, "A lock turns")                          \
    X(smallDoorOpen, "A small door opens")                \
    X(smallDoorClose, "A small door closes")              \
    X(glassDoor, "A glass door slides")                   \
    X(prisonDoorOpen, "A cell door opens")                \
    X(prisonDoorClose, "A cell door slams")               \
    X(prisonDoorLocked, "A cell door rattles: locked")    \
    X(windowOpenClose, "A window moves")                  \
    X(klockljud, "A clock ticks")                         \
    X(clockLjud, "The clock chimes")                      \
    X(klockSignal, "The clock strikes")                   \
    X(pianoSound, "Piano notes")                          \
    X(chainRattle, "Chains rattle")                       \
    X(beartrapSnap, "A bear trap snaps")                  \
    X(electricShock, "An electric shock")                 \
    X(electricityBuzz, "Electricity buzzes")              \
    X(explosion, "An explosion")                          \
    X(gasHiss, "Gas hisses")                              \
    X(freezeSound, "Ice crackles")                        \
    X(iceBreak, "Ice breaks")                             \
    X(ironMaidenSlam, "The iron maiden slams shut")       \
    X(varningLjud, "An alarm")                            \
    X(PCaught, "You are caught")                          \
    X(PCaughtNightmare, "A scream")                       \
    X(exitDoorOpen, "The front door opens")               \
    X(playerHit, "A blow")                                \
    X(hukaSig, "")                                        \
    X(stand, "")                                          \
    X(bedNer, "")                                         \
    X(bedUpp, "")                                         \
    X(manakin, "The mannequin turns")                     \
    X(taserGunShoot, "The dart gun fires")                \
    X(taserGunLoad, "")                                   \
    X(inCoffin, "")                                       \
    X(OutCoffin, "")                                      \
    X(landSound, "")                                      \
    X(landBRSound, "")                                    \
    X(fallFloor, "A heavy fall")                          \
    X(gunShot, "A shotgun blast")                         \
    X(gunShotOpen, "A shotgun blast")                     \
    X(shotgunLoad, "")                                    \
    X(shotgunEmpty, "Click: the shotgun is empty")        \
    X(pickUpLoaded, "")                                   \
    X(ClickStartButton, "")                               \
    X(plaskljud, "A splash")                              \
    X(turnOnCameras, "The cameras switch on")             \
    X(switchCam, "")

// Each operation plays its clip once, heard from the sound holder's position, and returns at
// once; other behaviours and animation events call them by name.
#define SOUND_EFFECT_FIELD(X, clip, operation, ...) X(SoundAsset, clip, )
#define soundEffects_FIELDS(X) SOUND_EFFECTS(SOUND_EFFECT_FIELD, SOUND_EFFECT_FIELD, X)
class soundEffects : public Behaviour {
  public:
    MORGLA_FIELDS(soundEffects)

#define SOUND_EFFECT_ONE(X, clip, operation) \
    void operation() {                       \
        play(clip);                          \
    }
#define SOUND_EFFECT_OVER(X, clip, operation, under) \
    void operation() {                               \
        play(under);                                 \
        play(clip);                                  \
    }
    SOUND_EFFECTS(SOUND_EFFECT_ONE, SOUND_EFFECT_OVER, )
#undef SOUND_EFFECT_ONE
#undef SOUND_EFFECT_OVER

    static void declare(ClassDecl<soundEffects>& d);

  private:
    void play(const SoundAsset& clip);
};

}  // namespace morgla
