#pragma once

#include "engine/scene.h"

namespace morgla {

// The shared one-shot sounds of the game. Each operation plays its clip once, heard from the
// sound holder's position, and returns at once; other behaviours and animation events call them
// by name.
#define soundEffects_FIELDS(X)        \
    X(SoundAsset, PCaught, )          \
    X(SoundAsset, PCaughtNightmare, ) \
    X(SoundAsset, exitDoorOpen, )     \
    X(SoundAsset, playerHit, )        \
    X(SoundAsset, hukaSig, )          \
    X(SoundAsset, stand, )            \
    X(SoundAsset, bedNer, )           \
    X(SoundAsset, bedUpp, )           \
    X(SoundAsset, manakin, )          \
    X(SoundAsset, taserGunShoot, )    \
    X(SoundAsset, taserGunLoad, )     \
    X(SoundAsset, inCoffin, )         \
    X(SoundAsset, OutCoffin, )        \
    X(SoundAsset, landSound, )        \
    X(SoundAsset, landBRSound, )      \
    X(SoundAsset, fallFloor, )        \
    X(SoundAsset, gunShot, )          \
    X(SoundAsset, gunShotOpen, )      \
    X(SoundAsset, shotgunLoad, )      \
    X(SoundAsset, shotgunEmpty, )     \
    X(SoundAsset, pickUpLoaded, )     \
    X(SoundAsset, ClickStartButton, ) \
    X(SoundAsset, plaskljud, )        \
    X(SoundAsset, turnOnCameras, )    \
    X(SoundAsset, switchCam, )
class soundEffects : public Behaviour {
  public:
    MORGLA_FIELDS(soundEffects)

    void playerCaught() { play(PCaught); }
    // The nightmare capture: both clips start together.
    void playerCaughtNightmare() {
        play(PCaught);
        play(PCaughtNightmare);
    }
    void openExitDoor() { play(exitDoorOpen); }
    void playerGetHit() { play(playerHit); }
    void hukarSig() { play(hukaSig); }
    void standUp() { play(stand); }
    void underBed() { play(bedNer); }
    void fromBed() { play(bedUpp); }
    void manakinLook() { play(manakin); }
    void CrossbowShoot() { play(taserGunShoot); }
    void CrossbowLoad() { play(taserGunLoad); }
    void CoffinIn() { play(inCoffin); }
    void CoffinUt() { play(OutCoffin); }
    void playerLandSound() { play(landSound); }
    void playerLandBRSound() { play(landBRSound); }
    void playerFallFloor() { play(fallFloor); }
    void GunShoot() { play(gunShot); }
    void GunShootOpen() { play(gunShotOpen); }
    void loadShotgun() { play(shotgunLoad); }
    void emptyShotgun() { play(shotgunEmpty); }
    void loadedPickup() { play(pickUpLoaded); }
    void clickStartButton() { play(ClickStartButton); }
    void landInWater() { play(plaskljud); }
    void TurnOnCam() { play(turnOnCameras); }
    void SwitchCam() { play(switchCam); }

    static void declare(ClassDecl<soundEffects>& d);

  private:
    void play(const SoundAsset& clip);
};

}  // namespace morgla
