#include "game/items/shootGun.h"

namespace morgla {

void shootGun::declare(ClassDecl<shootGun>& d) {
    d.field("gameController", &shootGun::gameController);
    d.field("SeeRay1", &shootGun::SeeRay1);
    d.field("Morgla", &shootGun::Morgla);
    d.field("Krumlo", &shootGun::Krumlo);
    d.field("playerShootAnim", &shootGun::playerShootAnim);
    d.field("shooting", &shootGun::shooting);
    d.field("shootButton", &shootGun::shootButton);
    d.field("power", &shootGun::power);
    d.field("ammoCheckHolder", &shootGun::ammoCheckHolder);
    d.field("shotgunAnim", &shootGun::shotgunAnim);
    d.field("soundHolder", &shootGun::soundHolder);
    d.field("morglaHearSound", &shootGun::morglaHearSound);
    d.field("noiceDP", &shootGun::noiceDP);
    d.field("velocity", &shootGun::velocity);
    d.field("shootTimer", &shootGun::shootTimer);
    d.field("readyToShoot", &shootGun::readyToShoot);
    d.field("readyToShootAgain", &shootGun::readyToShootAgain);
    d.field("shootingOnGascan", &shootGun::shootingOnGascan);
    d.field("KrumloSoffa", &shootGun::KrumloSoffa);
    d.field("morglaForceRagdoll", &shootGun::morglaForceRagdoll);
    d.field("morglaGoneNormalText1", &shootGun::morglaGoneNormalText1);
    d.field("morglaGoneEasyText1", &shootGun::morglaGoneEasyText1);
    d.field("morglaGoneHardText1", &shootGun::morglaGoneHardText1);
    d.field("morglaGoneExtremeText1", &shootGun::morglaGoneExtremeText1);
    d.field("morglaGoneEasyShotText", &shootGun::morglaGoneEasyShotText);
    d.field("morglaGoneNormalShotText", &shootGun::morglaGoneNormalShotText);
    d.field("morglaGoneHardShotText", &shootGun::morglaGoneHardShotText);
    d.field("morglaGoneExtremeShotText", &shootGun::morglaGoneExtremeShotText);
    d.field("burVindOpen", &shootGun::burVindOpen);
}

// The shot comes with the weapons; until then its references may stay empty in scenes.
MORGLA_REGISTER_DECLARED(shootGun)

}  // namespace morgla
