/*
 * Turns a waiting press into one shot: empties the taser, both the dart shown and the flag in
 * PickUp, then launches a new dart.
 */
#include "game/items/ShootArrow.h"

#include "engine/physics.h"
#include "game/audio/soundEffects.h"
#include "game/items/PickUp.h"
#include "game/items/shootGun.h"
#include "game/need.h"

namespace morgla {

void ShootArrow::update() {
    const Transform& eye = SeeRay->transform();
    // Aimed at the open sky, a press waits: the taser fires once the aim meets something.
    Physics::RaycastHit aim;
    // `shooting` is tested first, so frames without a press cast no ray.
    if (!shooting || !shootGun::rayPastPlayer(eye.position(), eye.forward(), kAimReach, aim)) return;
    shooting = false;
    shootButton->setActive(false);
    Arrow->setActive(false);
    need<PickUp>(pickUpHolder).havetaserGunArrow = false;

    const Transform& muzzle = bulletSpawn->transform();
    GameObject* dart = instantiate(arrow, muzzle.position(), muzzle.rotation());
    dart->transform().setPosition(transform().position() + muzzle.forward() * kMuzzleAhead);
    // The dart follows the muzzle's axis; the point in `aim` only permits the shot and does not
    // steer it.
    need<Rigidbody>(dart).setVelocity(muzzle.forward() * kDartSpeed);

    need<soundEffects>(soundHolder).CrossbowShoot();
}

MORGLA_REGISTER(ShootArrow)

}  // namespace morgla
