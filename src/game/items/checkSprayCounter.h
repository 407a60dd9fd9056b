#pragma once

#include "engine/scene.h"

namespace morgla {

// The pepper spray's charges for the whole scene (five), and the "empty" hint, shown for 3 s.
#define checkSprayCounter_FIELDS(X)      \
    X(Ref<GameObject>, sprayEmptyText, ) \
    X(float, sprayCounter, 5)            \
    X(bool, textTimerOnOff, false)       \
    X(float, textTimer, 0)
class checkSprayCounter : public Behaviour {
  public:
    MORGLA_FIELDS(checkSprayCounter)

    static constexpr float kCharges = 5;

    void awake() override;
    void update() override;
    // Shows the empty hint (again from the start).
    void checkingSpray();
};

}  // namespace morgla
