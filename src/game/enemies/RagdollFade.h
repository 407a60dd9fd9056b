#pragma once

#include "game/enemies/fadingBody.h"

namespace morgla {

// Morgla's bodies (see fadingBody.h), the falling one and the shot one, which differ only in the
// restart countdown they start when faded; her eyes, teeth and legs go at once when it fades.
#define RagdollFade_FIELDS(X)                     \
    FADING_BODY_HEAD_FIELDS(X)                    \
    X(Ref<GameObject>, leg1Texture, , MayBeEmpty) \
    X(Ref<GameObject>, leg2Texture, , MayBeEmpty) \
    X(Ref<GameObject>, Hair, , MayBeEmpty)        \
    X(Ref<GameObject>, Eyes, , MayBeEmpty)        \
    X(Ref<GameObject>, Tand, , MayBeEmpty)        \
    FADING_BODY_TAIL_FIELDS(X)
template <bool Shot>
class RagdollFadeOf : public Behaviour {
  public:
    // Both share one field list (MORGLA_FIELDS names the list after the class).
    RagdollFade_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = RagdollFadeOf>
    static void declareFields(ClassDecl<Self>& d) {
        RagdollFade_FIELDS(MORGLA_FIELD_DECL_)
    }

    void start() override;
    void update() override;
};

using RagdollFade = RagdollFadeOf<false>;
using RagdollShotFade = RagdollFadeOf<true>;

}  // namespace morgla
