#include "game/audio/soundEffects.h"

#include "engine/audio.h"

namespace morgla {

void soundEffects::play(const SoundAsset& clip) {
    if (!clip.empty()) Audio::playClipAtPoint(clip, transform().position());
}

void soundEffects::declare(ClassDecl<soundEffects>& d) {
    using S = soundEffects;
    d.field("PCaught", &S::PCaught);
    d.field("PCaughtNightmare", &S::PCaughtNightmare);
    d.field("exitDoorOpen", &S::exitDoorOpen);
    d.field("playerHit", &S::playerHit);
    d.field("hukaSig", &S::hukaSig);
    d.field("stand", &S::stand);
    d.field("bedNer", &S::bedNer);
    d.field("bedUpp", &S::bedUpp);
    d.field("manakin", &S::manakin);
    d.field("taserGunShoot", &S::taserGunShoot);
    d.field("taserGunLoad", &S::taserGunLoad);
    d.field("inCoffin", &S::inCoffin);
    d.field("OutCoffin", &S::OutCoffin);
    d.field("landSound", &S::landSound);
    d.field("landBRSound", &S::landBRSound);
    d.field("fallFloor", &S::fallFloor);
    d.field("gunShot", &S::gunShot);
    d.field("gunShotOpen", &S::gunShotOpen);
    d.field("shotgunLoad", &S::shotgunLoad);
    d.field("shotgunEmpty", &S::shotgunEmpty);
    d.field("pickUpLoaded", &S::pickUpLoaded);
    d.field("ClickStartButton", &S::ClickStartButton);
    d.field("plaskljud", &S::plaskljud);
    d.field("turnOnCameras", &S::turnOnCameras);
    d.field("switchCam", &S::switchCam);

    d.method("playerCaught", &S::playerCaught);
    d.method("playerCaughtNightmare", &S::playerCaughtNightmare);
    d.method("openExitDoor", &S::openExitDoor);
    d.method("playerGetHit", &S::playerGetHit);
    d.method("hukarSig", &S::hukarSig);
    d.method("standUp", &S::standUp);
    d.method("underBed", &S::underBed);
    d.method("fromBed", &S::fromBed);
    d.method("manakinLook", &S::manakinLook);
    d.method("CrossbowShoot", &S::CrossbowShoot);
    d.method("CrossbowLoad", &S::CrossbowLoad);
    d.method("CoffinIn", &S::CoffinIn);
    d.method("CoffinUt", &S::CoffinUt);
    d.method("playerLandSound", &S::playerLandSound);
    d.method("playerLandBRSound", &S::playerLandBRSound);
    d.method("playerFallFloor", &S::playerFallFloor);
    d.method("GunShoot", &S::GunShoot);
    d.method("GunShootOpen", &S::GunShootOpen);
    d.method("loadShotgun", &S::loadShotgun);
    d.method("emptyShotgun", &S::emptyShotgun);
    d.method("loadedPickup", &S::loadedPickup);
    d.method("clickStartButton", &S::clickStartButton);
    d.method("landInWater", &S::landInWater);
    d.method("TurnOnCam", &S::TurnOnCam);
    d.method("SwitchCam", &S::SwitchCam);
}

MORGLA_REGISTER(soundEffects)

}  // namespace morgla
