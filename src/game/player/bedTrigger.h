#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume by a hiding place that shows its hide button while the player stands in it.
#define bedTrigger_FIELDS(X) X(Ref<GameObject>, button, )
class bedTrigger : public Behaviour {
  public:
    MORGLA_FIELDS(bedTrigger)

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
