/*
 * Turns a press of the fire button into a shot and deals out what it hits. The button only sets a
 * flag; update takes it, spends a shell in the checkShotgun on the game controller, makes the
 * noise and casts a ray from the eye. The tag of the object hit then picks the effect. Enemies are
 * mostly told through flags on their own components, while a hit on the sleeping Krumlo also swaps
 * him for a ragdoll here.
 */
#include "game/items/shootGun.h"

#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/knockOut.h"
#include "game/items/checkShotgun.h"
#include "game/need.h"
#include "game/traps/tortyrtub.h"

namespace morgla {

// Casts up to three times, each time restarting just beyond the player's collider. With reach 13
// and the player hit at 0.2, the next ray starts 0.21 further on and has 12.79 left. The distance
// in `hit` counts from the last start, not from the eye, and `hit` means nothing when the result
// is false.
bool shootGun::rayPastPlayer(Vec3 origin, Vec3 direction, float reach, Physics::RaycastHit& hit) {
    // The eye sits above the top of the player's own capsule: aimed down, a ray would stop on it.
    for (int tries = 0; tries < 3; ++tries) {
        if (!Physics::raycast(origin, direction, hit, reach)) return false;
        if (!hit.object->compareTag("Player")) return true;
        const float past = hit.distance + 0.01f;
        origin += glm::normalize(direction) * past;
        reach -= past;
        if (reach <= 0) return false;
    }
    return false;
}

void shootGun::update() {
    readyToShootAgain = false;
    if (!shooting) return;
    // Cleared before the readiness test, so a press on an empty gun is not kept and fired once a
    // shell is loaded.
    shooting = false;
    if (!readyToShoot) return;  // a press on an empty gun does nothing

    need<Animation>(shotgunAnim).play("Shoot");
    if (playerShootAnim) need<Animation>(playerShootAnim).play("shootGun");

    checkShotgun& gun = need<checkShotgun>(gameController);
    soundEffects& bank = need<soundEffects>(soundHolder);
    gun.HowMuchAmmo -= 1;
    // From two shells the count falls to 1 and the gun stays ready; from one it falls to 0, and
    // the gun is disarmed until it is loaded again.
    if (gun.HowMuchAmmo < 1) {
        shootButton->setActive(false);
        readyToShoot = false;
        gun.Loaded = false;
        need<Animation>(shotgunAnim).play("ShootEmpty");
        bank.GunShootOpen();
    } else {
        bank.GunShoot();
    }

    // The enemies hear the shot.
    instantiate(morglaHearSound, noiceDP->transform().position(), noiceDP->transform().rotation());

    const Transform& eye = SeeRay1->transform();
    Physics::RaycastHit h;
    if (!rayPastPlayer(eye.position(), eye.forward(), kReach, h)) return;
    // Anything with a rigid body is pushed, whatever its tag; fixed scenery has none.
    if (h.rigidbody) h.rigidbody->addForceAtPosition(eye.forward() * static_cast<float>(power), h.point);

    GameObject& o = *h.object;
    if (o.compareTag("morgla")) {
        EnemyAIMorgla& m = need<EnemyAIMorgla>(Morgla);
        m.hitByGun = true;
        m.playerHaveTeddy = false;
    } else if (o.compareTag("krumlo")) {
        need<EnemyAIKrumlo>(Krumlo).hitByGun = true;
    } else if (o.compareTag("krumlosoffa")) {
        need<EnemyAIKrumlo>(Krumlo).hitByGun = true;
        morglaHitByGun();
    } else if (o.compareTag("shootbutton")) {
        need<Animation>(burVindOpen).play("GallerVindOpen");
        // The target goes with the first hit, so it cannot be shot twice.
        destroy(&o);
    } else if (o.compareTag("beartrap")) {
        setFieldOf(o, "BearTrap", "beartrapShot", true);
    } else if (o.compareTag("gascan")) {
        // Only the first can shot explodes through the gun.
        if (!shootingOnGascan) {
            shootingOnGascan = true;
            callOf(o, "explode", "explodeNow");
        }
    } else if (o.compareTag("tortyrspak")) {
        need<tortyrtub>(gameController).shootSpak();
    }
}

void shootGun::morglaHitByGun() {
    // Once the end scene runs, the sleeper is left alone and no notice appears.
    if (endSceneRunning(gameController.get())) return;
    instantiate(morglaForceRagdoll, KrumloSoffa->transform().position(), KrumloSoffa->transform().rotation());
    KrumloSoffa->setActive(false);
    const int mode = Settings::getInt(GameSettings::kDiffData);
    // Here a stored 5 counts as Extreme too.
    showGoneNotice(goneNotice(mode == 5 ? GameSettings::Extreme : mode, morglaGoneNormalShotText.get(),
                              morglaGoneEasyShotText.get(), morglaGoneHardShotText.get(),
                              morglaGoneExtremeShotText.get()));
}

void shootGun::declare(ClassDecl<shootGun>& d) {
    declareFields(d);
    d.method("morglaHitByGun", &shootGun::morglaHitByGun);
}

MORGLA_REGISTER(shootGun)

}  // namespace morgla
