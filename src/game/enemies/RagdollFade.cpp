/*
 * Runs Morgla's body through the shared fadingBody code with morglaRestart as its countdown,
 * adding one callback that hides parts outright and one that fades the hair by the given time
 * step.
 */
#include "game/enemies/RagdollFade.h"

#include "game/enemies/morglaRestart.h"

namespace morgla {

template <bool Shot>
void RagdollFadeOf<Shot>::start() {
    this->gameController.reset(find("GameController"));
    this->shader1 = this->rend->shader;
    this->startRoutine(fadingBody::lie(*this));
}

template <bool Shot>
void RagdollFadeOf<Shot>::update() {
    fadingBody::update<morglaRestart>(
        *this, Shot,
        [this] {
            for (auto* part : {&Eyes, &Tand, &leg1Texture, &leg2Texture}) fadingBody::hide(*part);
        },
        [this](float dt) {
            // Hair may be empty, so it is checked before its renderer is fetched.
            if (Hair) fadingBody::fadeOut(Hair->getComponent<MeshRenderer>(), dt);
        });
}

template class RagdollFadeOf<false>;
template class RagdollFadeOf<true>;

MORGLA_REGISTER(RagdollFade)
MORGLA_REGISTER(RagdollShotFade)

}  // namespace morgla
