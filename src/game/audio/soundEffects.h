#pragma once

#include "engine/scene.h"

namespace morgla {

// The shared one-shot sounds of the game. Each operation plays its clip once, heard from the
// sound holder's position, and returns at once; other behaviours and animation events call them
// by name.
class soundEffects : public Behaviour {
  public:
    SoundAsset PCaught;
    SoundAsset PCaughtNightmare;
    SoundAsset exitDoorOpen;
    SoundAsset playerHit;
    SoundAsset hukaSig;
    SoundAsset stand;
    SoundAsset bedNer;
    SoundAsset bedUpp;
    SoundAsset manakin;
    SoundAsset taserGunShoot;
    SoundAsset taserGunLoad;
    SoundAsset inCoffin;
    SoundAsset OutCoffin;
    SoundAsset landSound;
    SoundAsset landBRSound;
    SoundAsset fallFloor;
    SoundAsset gunShot;
    SoundAsset gunShotOpen;
    SoundAsset shotgunLoad;
    SoundAsset shotgunEmpty;
    SoundAsset pickUpLoaded;
    SoundAsset ClickStartButton;
    SoundAsset plaskljud;
    SoundAsset turnOnCameras;
    SoundAsset switchCam;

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
