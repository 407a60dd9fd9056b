#pragma once

#include "engine/physics.h"
#include "engine/scene.h"
#include "game/enemies/enemyFields.h"

namespace morgla {

// The shotgun, on its aiming object (`PickUp.shootRay`). Loading a shell sets `readyToShoot`; a
// press of the fire button sets `shooting`, and the next frame fires: recoil, a shell spent, the
// bang the enemies hear, and a 13 m ray from the eye that pushes what it hits and knocks out an
// enemy or springs a trap.
#define shootGun_FIELDS(X)                                                    \
    X(Ref<GameObject>, gameController, )                                      \
    X(Ref<GameObject>, SeeRay1, ) /* eye: origin and direction of the shot */ \
    X(Ref<GameObject>, Morgla, )                                              \
    X(Ref<GameObject>, Krumlo, )                                              \
    X(Ref<GameObject>, playerShootAnim, , MayBeEmpty)                         \
    X(bool, shooting, false) /* set by the fire button */                     \
    X(Ref<GameObject>, shootButton, )                                         \
    X(int, power, 500)                                                        \
    X(Ref<GameObject>, ammoCheckHolder, , MayBeEmpty) /* not read */          \
    X(Ref<GameObject>, shotgunAnim, )                                         \
    X(Ref<GameObject>, soundHolder, )                                         \
    X(TemplateRef, morglaHearSound, ) /* the noise a shot makes */            \
    X(Ref<GameObject>, noiceDP, )     /* where that noise is made */          \
    X(float, velocity, 0)             /* not read */                          \
    X(float, shootTimer, 0)           /* not read */                          \
    X(bool, readyToShoot, false)      /* a shell is chambered */              \
    X(bool, readyToShootAgain, false)                                         \
    X(bool, shootingOnGascan, false) /* a gas can has been shot already */    \
    X(Ref<GameObject>, KrumloSoffa, )                                         \
    X(TemplateRef, morglaForceRagdoll, )                                      \
    KNOCK_OUT_NOTICE_FIELDS(X)                                                \
    X(Ref<GameObject>, morglaGoneEasyShotText, )                              \
    X(Ref<GameObject>, morglaGoneNormalShotText, )                            \
    X(Ref<GameObject>, morglaGoneHardShotText, )                              \
    X(Ref<GameObject>, morglaGoneExtremeShotText, )                           \
    X(Ref<GameObject>, burVindOpen, )
class shootGun : public Behaviour {
  public:
    MORGLA_FIELDS(shootGun)

    // The ray's reach, metres.
    static constexpr float kReach = 13;

    void update() override;
    // The sleeping Krumlo was shot: a shot body where he lay, and the notice of the mode.
    void morglaHitByGun();

    static void declare(ClassDecl<shootGun>& d);

    // A ray from the eye that passes through the player's own body (the taser aims with it too).
    static bool rayPastPlayer(Vec3 origin, Vec3 direction, float reach, Physics::RaycastHit& hit);
};

}  // namespace morgla
