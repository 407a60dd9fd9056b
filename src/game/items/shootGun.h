#pragma once

#include "engine/scene.h"

namespace morgla {

// The shotgun's fire control, on its aiming object (`PickUp.shootRay`). Loading a shell sets
// `readyToShoot`; the shot itself (the ray, the push, the hits) comes with the weapons.
class shootGun : public Behaviour {
  public:
    Ref<GameObject> gameController;
    Ref<GameObject> SeeRay1;  // eye: origin and direction of the shot
    Ref<GameObject> Morgla, Krumlo;
    Ref<GameObject> playerShootAnim;
    bool shooting = false;  // set by the fire button
    Ref<GameObject> shootButton;
    int power = 500;
    Ref<GameObject> ammoCheckHolder;
    Ref<GameObject> shotgunAnim;
    Ref<GameObject> soundHolder;
    TemplateRef morglaHearSound;  // the noise a shot makes
    Ref<GameObject> noiceDP;      // where that noise is made
    float velocity = 0, shootTimer = 0;
    bool readyToShoot = false;  // a shell is chambered
    bool readyToShootAgain = false;
    bool shootingOnGascan = false;  // a gas can has been shot already
    Ref<GameObject> KrumloSoffa;
    TemplateRef morglaForceRagdoll;
    Ref<GameObject> morglaGoneNormalText1, morglaGoneEasyText1, morglaGoneHardText1, morglaGoneExtremeText1;
    Ref<GameObject> morglaGoneEasyShotText, morglaGoneNormalShotText, morglaGoneHardShotText,
        morglaGoneExtremeShotText;
    Ref<GameObject> burVindOpen;

    static void declare(ClassDecl<shootGun>& d);
};

}  // namespace morgla
