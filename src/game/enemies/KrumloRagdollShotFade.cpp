/*
 * Drives a shot body through the shared fadingBody code: start launches the lying routine, and
 * update passes true to select the shot case with krumloRestart.
 */
#include "game/enemies/KrumloRagdollShotFade.h"

#include "game/enemies/krumloRestart.h"

namespace morgla {

void KrumloRagdollShotFade::start() {
    shader1 = rend->shader;
    startRoutine(fadingBody::lie(*this));
}

void KrumloRagdollShotFade::onEnable() {
    gameController.reset(find("GameController"));
    // The controller is looked up first because its krumloRestart holds the key's state.
    if (SecurityKey && gameController && need<krumloRestart>(gameController).SecurityKeyGone)
        SecurityKey->setActive(false);
}

void KrumloRagdollShotFade::update() {
    fadingBody::update<krumloRestart>(
        *this, true, [] {}, [](float) {});
}

MORGLA_REGISTER(KrumloRagdollShotFade)

}  // namespace morgla
