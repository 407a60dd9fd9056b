#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume just inside the balcony door: while the player is in it, the outdoor ambience
// (`SoundIn`) fades down and the indoor one (`SoundOut`) up.
#define triggerBalkongIn_FIELDS(X) \
    X(Ref<GameObject>, SoundOut, ) \
    X(Ref<GameObject>, SoundIn, )
class triggerBalkongIn : public Behaviour {
  public:
    MORGLA_FIELDS(triggerBalkongIn)

    void onTriggerStay(Collider& other) override;
};

}  // namespace morgla
