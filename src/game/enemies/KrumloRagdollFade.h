#pragma once

#include "game/enemies/fadingBody.h"

namespace morgla {

// Krumlo's bodies (see fadingBody.h), the falling one and the shot one, which differ only in the
// restart countdown they start when faded; each carries his security key unless the player has it.
#define KrumloRagdollFade_FIELDS(X) \
    FADING_BODY_HEAD_FIELDS(X)      \
    FADING_BODY_TAIL_FIELDS(X)      \
    X(Ref<GameObject>, SecurityKey, , MayBeEmpty)
template <bool Shot>
class KrumloRagdollFadeOf : public Behaviour {
  public:
    // Both share one field list (MORGLA_FIELDS names the list after the class).
    KrumloRagdollFade_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = KrumloRagdollFadeOf>
    static void declareFields(ClassDecl<Self>& d) {
        KrumloRagdollFade_FIELDS(MORGLA_FIELD_DECL_)
    }

    void start() override;
    void onEnable() override;
    void update() override;
};

using KrumloRagdollFade = KrumloRagdollFadeOf<false>;
using KrumloRagdollShotFade = KrumloRagdollFadeOf<true>;

}  // namespace morgla
