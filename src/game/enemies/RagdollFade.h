#pragma once

#include "game/enemies/fadingBody.h"

namespace morgla {

// Morgla's falling body (see fadingBody.h); her eyes, teeth and legs go at once when it fades.
#define RagdollFade_FIELDS(X)                     \
    FADING_BODY_HEAD_FIELDS(X)                    \
    X(Ref<GameObject>, leg1Texture, , MayBeEmpty) \
    X(Ref<GameObject>, leg2Texture, , MayBeEmpty) \
    X(Ref<GameObject>, Hair, , MayBeEmpty)        \
    X(Ref<GameObject>, Eyes, , MayBeEmpty)        \
    X(Ref<GameObject>, Tand, , MayBeEmpty)        \
    FADING_BODY_TAIL_FIELDS(X)
class RagdollFade : public Behaviour {
  public:
    MORGLA_FIELDS(RagdollFade)

    void start() override;
    void update() override;
};

}  // namespace morgla
