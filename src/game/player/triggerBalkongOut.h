#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume just outside the balcony door: stepping out, the indoor ambience (`SoundOut`, the
// one that goes when the player goes out) fades down and the outdoor one (`SoundIn`) up.
#define triggerBalkongOut_FIELDS(X) \
    X(Ref<GameObject>, SoundOut, )  \
    X(Ref<GameObject>, SoundIn, )
class triggerBalkongOut : public Behaviour {
  public:
    MORGLA_FIELDS(triggerBalkongOut)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
