#pragma once

#include "engine/scene.h"

namespace morgla {

// A volume by the security door: an enemy leaving it closes the open security door behind
// itself; the player entering it switches `landarTrigger` off.
#define closeSecDoor_FIELDS(X)         \
    X(Ref<GameObject>, securityDoor, ) \
    X(Ref<GameObject>, landarTrigger, , MayBeEmpty)
class closeSecDoor : public Behaviour {
  public:
    MORGLA_FIELDS(closeSecDoor)
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
