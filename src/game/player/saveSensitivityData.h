#pragma once

#include "engine/scene.h"

namespace morgla {

// The look-sensitivity holder. Its object (a root) survives scene loads; its value comes from the
// store ("slideData", 150 when none) when it is created and again at the start of day 1.
#define saveSensitivityData_FIELDS(X) X(float, sliderValue, 150)
class saveSensitivityData : public Behaviour {
  public:
    MORGLA_FIELDS(saveSensitivityData)

    void awake() override;
};

// Keeps its own object (a root) across scene loads.
class SaveSensitivityData : public Behaviour {
  public:
    void awake() override;
    static void declare(ClassDecl<SaveSensitivityData>&) {}
};

}  // namespace morgla
