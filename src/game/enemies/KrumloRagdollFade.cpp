#include "game/enemies/KrumloRagdollFade.h"

#include "game/enemies/krumloRestart.h"

namespace morgla {

void KrumloRagdollFade::start() {
    shader1 = rend->shader;
    startRoutine(fadingBody::lie(*this));
}

void KrumloRagdollFade::onEnable() {
    gameController.reset(find("GameController"));
    if (SecurityKey && gameController && need<krumloRestart>(gameController).SecurityKeyGone)
        SecurityKey->setActive(false);
}

void KrumloRagdollFade::update() {
    fadingBody::update<krumloRestart>(
        *this, false, [] {}, [](float) {});
}

MORGLA_REGISTER(KrumloRagdollFade)

}  // namespace morgla
