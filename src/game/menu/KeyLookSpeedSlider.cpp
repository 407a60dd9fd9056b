/*
 * Edits the look speed on a private copy: enabling reads it from the bindings, each frame draws
 * the slider and keeps the value it returns, and disabling writes it back. Until then the bindings
 * keep the old speed.
 */
#include "game/menu/KeyLookSpeedSlider.h"

#include "engine/input.h"
#include "game/player/SensitivitySlider.h"

namespace morgla {

void KeyLookSpeedSlider::onEnable() {
    hSliderValue = Input::bindings().lookSpeed();
}

Rect KeyLookSpeedSlider::sliderRect(Vec2 screen) {
    Rect r = SensitivitySlider::sliderRect(screen);
    // Moves down by 15% of the screen height: 162 pixels on a screen 1080 high.
    r.y += 0.15f * screen.y;
    return r;
}

void KeyLookSpeedSlider::update() {
    const Vec2 screen = Ui::screenSize();
    hSliderValue =
        Ui::slider(sliderRect(screen), hSliderValue, Bindings::kMinLookSpeed, Bindings::kMaxLookSpeed,
                   SensitivitySlider::thumbWidth(screen), style, style1, gameObject().name());
}

void KeyLookSpeedSlider::onDisable() {
    Input::bindings().setLookSpeed(hSliderValue);
}

void KeyLookSpeedSlider::declare(ClassDecl<KeyLookSpeedSlider>& d) {
    declareFields(d);
}

MORGLA_REGISTER(KeyLookSpeedSlider)

}  // namespace morgla
