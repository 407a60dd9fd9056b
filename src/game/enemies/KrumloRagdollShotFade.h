#pragma once

#include "game/enemies/fadingBody.h"

namespace morgla {

// Krumlo's shot body (see fadingBody.h); it carries his security key unless the player has it.
#define KrumloRagdollShotFade_FIELDS(X) \
    FADING_BODY_HEAD_FIELDS(X)          \
    FADING_BODY_TAIL_FIELDS(X)          \
    X(Ref<GameObject>, SecurityKey, , MayBeEmpty)
class KrumloRagdollShotFade : public Behaviour {
  public:
    MORGLA_FIELDS(KrumloRagdollShotFade)

    void start() override;
    void onEnable() override;
    void update() override;
};

}  // namespace morgla
