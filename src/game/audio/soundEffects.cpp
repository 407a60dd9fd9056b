#include "game/audio/soundEffects.h"

#include "engine/audio.h"

namespace morgla {

void soundEffects::play(const SoundAsset& clip) {
    Audio::playClipAtPoint(clip, transform().position());
}

void soundEffects::declare(ClassDecl<soundEffects>& d) {
    d.field("PCaught", &soundEffects::PCaught);
    d.field("PCaughtNightmare", &soundEffects::PCaughtNightmare);
    d.field("exitDoorOpen", &soundEffects::exitDoorOpen);
    d.field("playerHit", &soundEffects::playerHit);
    d.field("hukaSig", &soundEffects::hukaSig);
    d.field("stand", &soundEffects::stand);
    d.field("bedNer", &soundEffects::bedNer);
    d.field("bedUpp", &soundEffects::bedUpp);
    d.field("manakin", &soundEffects::manakin);
    d.field("taserGunShoot", &soundEffects::taserGunShoot);
    d.field("taserGunLoad", &soundEffects::taserGunLoad);
    d.field("inCoffin", &soundEffects::inCoffin);
    d.field("OutCoffin", &soundEffects::OutCoffin);
    d.field("landSound", &soundEffects::landSound);
    d.field("landBRSound", &soundEffects::landBRSound);
    d.field("fallFloor", &soundEffects::fallFloor);
    d.field("gunShot", &soundEffects::gunShot);
    d.field("gunShotOpen", &soundEffects::gunShotOpen);
    d.field("shotgunLoad", &soundEffects::shotgunLoad);
    d.field("shotgunEmpty", &soundEffects::shotgunEmpty);
    d.field("pickUpLoaded", &soundEffects::pickUpLoaded);
    d.field("ClickStartButton", &soundEffects::ClickStartButton);
    d.field("plaskljud", &soundEffects::plaskljud);
    d.field("turnOnCameras", &soundEffects::turnOnCameras);
    d.field("switchCam", &soundEffects::switchCam);
    d.method("playerCaught", &soundEffects::playerCaught);
    d.method("playerCaughtNightmare", &soundEffects::playerCaughtNightmare);
    d.method("openExitDoor", &soundEffects::openExitDoor);
    d.method("playerGetHit", &soundEffects::playerGetHit);
    d.method("hukarSig", &soundEffects::hukarSig);
    d.method("standUp", &soundEffects::standUp);
    d.method("underBed", &soundEffects::underBed);
    d.method("fromBed", &soundEffects::fromBed);
    d.method("manakinLook", &soundEffects::manakinLook);
    d.method("CrossbowShoot", &soundEffects::CrossbowShoot);
    d.method("CrossbowLoad", &soundEffects::CrossbowLoad);
    d.method("CoffinIn", &soundEffects::CoffinIn);
    d.method("CoffinUt", &soundEffects::CoffinUt);
    d.method("playerLandSound", &soundEffects::playerLandSound);
    d.method("playerLandBRSound", &soundEffects::playerLandBRSound);
    d.method("playerFallFloor", &soundEffects::playerFallFloor);
    d.method("GunShoot", &soundEffects::GunShoot);
    d.method("GunShootOpen", &soundEffects::GunShootOpen);
    d.method("loadShotgun", &soundEffects::loadShotgun);
    d.method("emptyShotgun", &soundEffects::emptyShotgun);
    d.method("loadedPickup", &soundEffects::loadedPickup);
    d.method("clickStartButton", &soundEffects::clickStartButton);
    d.method("landInWater", &soundEffects::landInWater);
    d.method("TurnOnCam", &soundEffects::TurnOnCam);
    d.method("SwitchCam", &soundEffects::SwitchCam);
}

MORGLA_REGISTER(soundEffects)

}  // namespace morgla
