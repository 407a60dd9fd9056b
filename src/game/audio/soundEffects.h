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
