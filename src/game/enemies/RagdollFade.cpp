#include "game/enemies/RagdollFade.h"

#include "game/enemies/morglaRestart.h"

namespace morgla {

void RagdollFade::start() {
    gameController.reset(find("GameController"));
    shader1 = rend->shader;
    startRoutine(fadingBody::lie(*this));
}

void RagdollFade::update() {
    fadingBody::update<morglaRestart>(
        *this, false,
        [this] {
            for (auto* part : {&Eyes, &Tand, &leg1Texture, &leg2Texture}) fadingBody::hide(*part);
        },
        [this](float dt) {
            if (Hair) fadingBody::fadeOut(Hair->getComponent<MeshRenderer>(), dt);
        });
}

MORGLA_REGISTER(RagdollFade)

}  // namespace morgla
