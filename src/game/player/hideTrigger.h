#pragma once

#include "engine/scene.h"

namespace morgla {

// A hiding nook: while the player stays inside, Morgla counts him hidden (and in a hole).
#define hideTrigger_FIELDS(X) X(Ref<GameObject>, morgla, )
class hideTrigger : public Behaviour {
  public:
    MORGLA_FIELDS(hideTrigger)

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
