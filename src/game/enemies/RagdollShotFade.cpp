/*
 * Runs the shot body through the shared fadingBody code: start finds the controller and keeps the
 * shader before the lying routine begins, and update passes true for the shot case.
 */
#include "game/enemies/RagdollShotFade.h"

#include "game/enemies/morglaRestart.h"

namespace morgla {

void RagdollShotFade::start() {
    gameController.reset(find("GameController"));
    shader1 = rend->shader;
    startRoutine(fadingBody::lie(*this));
}

void RagdollShotFade::update() {
    fadingBody::update<morglaRestart>(
        *this, true,
        [this] {
            for (auto* part : {&Eyes, &Tand, &leg1Texture, &leg2Texture}) fadingBody::hide(*part);
        },
        [this](float dt) {
            if (Hair) fadingBody::fadeOut(Hair->getComponent<MeshRenderer>(), dt);
        });
}

MORGLA_REGISTER(RagdollShotFade)

}  // namespace morgla
