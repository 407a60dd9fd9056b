/*
 * Hands Krumlo's body to the shared fadingBody code: start keeps the shader and launches the lying
 * routine, then update runs the fade with krumloRestart, and Shot matters only there.
 */
#include "game/enemies/KrumloRagdollFade.h"

#include "game/enemies/krumloRestart.h"

namespace morgla {

template <bool Shot>
void KrumloRagdollFadeOf<Shot>::start() {
    this->shader1 = this->rend->shader;
    this->startRoutine(fadingBody::lie(*this));
}

template <bool Shot>
void KrumloRagdollFadeOf<Shot>::onEnable() {
    this->gameController.reset(find("GameController"));
    // Checked on enabling, so a key already taken is not shown again.
    if (SecurityKey && this->gameController && need<krumloRestart>(this->gameController).SecurityKeyGone)
        SecurityKey->setActive(false);
}

template <bool Shot>
void KrumloRagdollFadeOf<Shot>::update() {
    fadingBody::update<krumloRestart>(
        *this, Shot, [] {}, [](float) {});
}

// The member bodies live in this source file, so both variants are instantiated here.
template class KrumloRagdollFadeOf<false>;
template class KrumloRagdollFadeOf<true>;

MORGLA_REGISTER(KrumloRagdollFade)
MORGLA_REGISTER(KrumloRagdollShotFade)

}  // namespace morgla
