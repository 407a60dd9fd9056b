#pragma once

#include "engine/scene.h"

namespace morgla {

// The taser, on its aiming object (`PickUp.shootTaserRay`). After a press of its fire button it
// fires as soon as its 100 m ray from the eye meets something: the dart flies from the muzzle at
// 40 m/s, the taser is empty until the dart is picked up again.
#define ShootArrow_FIELDS(X)                                                     \
    X(Ref<GameObject>, SeeRay, )      /* eye: origin and direction of the aim */ \
    X(TemplateRef, arrow, )           /* the flying dart */                      \
    X(Ref<GameObject>, bulletSpawn, ) /* the muzzle: position and axis */        \
    X(bool, shooting, false)          /* set by the fire button */               \
    X(Ref<GameObject>, shootButton, )                                            \
    X(Ref<GameObject>, pickUpHolder, ) /* holder of PickUp */                    \
    X(Ref<GameObject>, Arrow, )        /* the dart shown in the taser */         \
    X(Ref<GameObject>, soundHolder, )                                            \
    X(float, velocity, 0) /* not read */
class ShootArrow : public Behaviour {
  public:
    MORGLA_FIELDS(ShootArrow)

    static constexpr float kAimReach = 100;
    static constexpr float kDartSpeed = 40;   // metres per second
    static constexpr float kMuzzleAhead = 2;  // metres before the aiming object the dart starts

    void update() override;
};

}  // namespace morgla
