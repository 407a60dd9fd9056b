#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The option menu's second slider, for a desktop: how fast the arrow keys and a gamepad stick turn
// the view, as a share of the look pad's full rate (the key bindings' look speed, kept beside them
// in bindings.json). It is drawn under the look-sensitivity slider, as wide, while its object is
// active, and stores the share when the menu closes. It is a control named after its object.
#define KeyLookSpeedSlider_FIELDS(X) \
    X(float, hSliderValue, 0.2f)     \
    X(UiStyle, style, )              \
    X(UiStyle, style1, )
class KeyLookSpeedSlider : public Behaviour {
  public:
    MORGLA_FIELDS(KeyLookSpeedSlider)

    void onEnable() override;
    void update() override;
    void onDisable() override;
    // Where the slider lies on a screen of that size (pixels).
    static Rect sliderRect(Vec2 screen);
    static void declare(ClassDecl<KeyLookSpeedSlider>& d);
};

}  // namespace morgla
