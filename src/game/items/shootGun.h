#pragma once

#include "engine/scene.h"

namespace morgla {

// The shotgun's fire control, on its aiming object (`PickUp.shootRay`). Loading a shell sets
// `readyToShoot`; the shot itself (the ray, the push, the hits) comes with the weapons.
#define shootGun_FIELDS(X)                                                    \
    X(Ref<GameObject>, gameController, )                                      \
    X(Ref<GameObject>, SeeRay1, ) /* eye: origin and direction of the shot */ \
    X(Ref<GameObject>, Morgla, )                                              \
    X(Ref<GameObject>, Krumlo, )                                              \
    X(Ref<GameObject>, playerShootAnim, )                                     \
    X(bool, shooting, false) /* set by the fire button */                     \
    X(Ref<GameObject>, shootButton, )                                         \
    X(int, power, 500)                                                        \
    X(Ref<GameObject>, ammoCheckHolder, )                                     \
    X(Ref<GameObject>, shotgunAnim, )                                         \
    X(Ref<GameObject>, soundHolder, )                                         \
    X(TemplateRef, morglaHearSound, ) /* the noise a shot makes */            \
    X(Ref<GameObject>, noiceDP, )     /* where that noise is made */          \
    X(float, velocity, 0)                                                     \
    X(float, shootTimer, 0)                                                   \
    X(bool, readyToShoot, false) /* a shell is chambered */                   \
    X(bool, readyToShootAgain, false)                                         \
    X(bool, shootingOnGascan, false) /* a gas can has been shot already */    \
    X(Ref<GameObject>, KrumloSoffa, )                                         \
    X(TemplateRef, morglaForceRagdoll, )                                      \
    X(Ref<GameObject>, morglaGoneNormalText1, )                               \
    X(Ref<GameObject>, morglaGoneEasyText1, )                                 \
    X(Ref<GameObject>, morglaGoneHardText1, )                                 \
    X(Ref<GameObject>, morglaGoneExtremeText1, )                              \
    X(Ref<GameObject>, morglaGoneEasyShotText, )                              \
    X(Ref<GameObject>, morglaGoneNormalShotText, )                            \
    X(Ref<GameObject>, morglaGoneHardShotText, )                              \
    X(Ref<GameObject>, morglaGoneExtremeShotText, )                           \
    X(Ref<GameObject>, burVindOpen, )
class shootGun : public Behaviour {
  public:
    MORGLA_FIELDS(shootGun)
};

}  // namespace morgla
