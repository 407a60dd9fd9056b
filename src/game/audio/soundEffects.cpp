#include "game/audio/soundEffects.h"

#include "engine/audio.h"

namespace morgla {

void soundEffects::play(const SoundAsset& clip) {
    if (!clip.empty()) Audio::playClipAtPoint(clip, transform().position());
}

void soundEffects::declare(ClassDecl<soundEffects>& d) {
    using S = soundEffects;
    declareFields(d);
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
