#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The look-sensitivity slider of the in-game options (10 to 600), drawn each frame while its
// object is active; its value goes to the sensitivity holder on `savedValue` at once. The slider
// is also a control named after its object.
#define SensitivitySlider_FIELDS(X)      \
    X(float, hSliderValue, 0)            \
    X(UiStyle, style, )  /* the track */ \
    X(UiStyle, style1, ) /* the thumb */ \
    X(Ref<GameObject>, savedValue, )
class SensitivitySlider : public Behaviour {
  public:
    MORGLA_FIELDS(SensitivitySlider)

    void awake() override;
    void update() override;
    // Where the slider lies on a screen of that size (pixels), and the thumb's width.
    static Rect sliderRect(Vec2 screen);
    static float thumbWidth(Vec2 screen);
};

}  // namespace morgla
