#pragma once

#include "engine/scene.h"

namespace morgla {

// Wakes a Morgla whose collider and eye start switched off: the first player to enter the
// volume switches them on, and the sensor switches itself off (it acts once).
#define MorglaCloseSensor_FIELDS(X) \
    X(Ref<GameObject>, morgla, )    \
    X(Ref<GameObject>, morglaEye, )
class MorglaCloseSensor : public Behaviour {
  public:
    MORGLA_FIELDS(MorglaCloseSensor)
    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
