/*
 * Loads the stored sensitivity at creation, then hands the value to the holder and draws the
 * slider on each update. The holder is written before the slider is read, so a drag reaches it one
 * update later. Only the default is written to the settings here.
 */
#include "game/player/SensitivitySlider.h"

#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/need.h"
#include "game/player/saveSensitivityData.h"

namespace morgla {

void SensitivitySlider::awake() {
    // A first run stores the default at once, so every later reader finds it.
    if (Settings::getInt(GameSettings::kSlideData) == 0)
        Settings::setInt(GameSettings::kSlideData, static_cast<int>(GameSettings::kDefaultSensitivity));
    hSliderValue = GameSettings::storedSensitivity();
}

Rect SensitivitySlider::sliderRect(Vec2 screen) {
    // Halves are cut to whole pixels: 1920 x 1080 gives w 960 and h 540, so the slider starts at
    // (662.4, 540) and is about 583 wide and 55 high.
    const float w = static_cast<float>(static_cast<int>(screen.x) / 2);
    const float h = static_cast<float>(static_cast<int>(screen.y) / 2);
    return Rect{0.69f * w, h, 0.6073298f * w, 0.1024096f * h};
}

float SensitivitySlider::thumbWidth(Vec2 screen) {
    return 0.06f * static_cast<float>(static_cast<int>(screen.x) / 2);
}

void SensitivitySlider::update() {
    need<saveSensitivityData>(savedValue).sliderValue = hSliderValue;
    const Vec2 screen = Ui::screenSize();
    hSliderValue = Ui::slider(sliderRect(screen), hSliderValue, 10, 600, thumbWidth(screen), style, style1,
                              gameObject().name());
}

MORGLA_REGISTER(SensitivitySlider)

}  // namespace morgla
