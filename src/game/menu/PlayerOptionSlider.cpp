/*
 * Runs one whole-number option as a slider: enabling loads the stored value, and each frame draws
 * the slider, rounds its position and stores the result if it differs. The option name is looked
 * up anew on each use, and an unknown name makes the slider do nothing.
 */
#include "game/menu/PlayerOptionSlider.h"

#include <cmath>

#include "game/menu/playerOptions.h"

namespace morgla {

void PlayerOptionSlider::onEnable() {
    if (const PlayerOptions::Row* row = PlayerOptions::row(option))
        hSliderValue = static_cast<float>(PlayerOptions::value(*row));
}

void PlayerOptionSlider::update() {
    const PlayerOptions::Row* row = PlayerOptions::row(option);
    if (!row) return;  // reported by the scene check
    const Rect r = Ui::rectOf(gameObject());
    hSliderValue = Ui::slider(r, hSliderValue, static_cast<float>(row->min), static_cast<float>(row->max),
                              std::max(12.0f, r.h * 0.9f), style, style1, gameObject().name());
    // hSliderValue keeps its fraction while the rounded number is stored: 49.6 stores 50. The
    // comparison avoids a store on every frame.
    const int whole = static_cast<int>(std::lround(hSliderValue));
    if (whole != PlayerOptions::value(*row)) PlayerOptions::store(*row, whole);
    if (Transform* shown = transform().find("Value"))
        if (auto* t = shown->gameObject().getComponent<Text>()) t->text = std::to_string(whole);
}

void PlayerOptionSlider::check(std::vector<std::string>& problems) const {
    const PlayerOptions::Row* row = PlayerOptions::row(option);
    if (!row || row->toggle)
        problems.push_back("PlayerOptionSlider.option: \"" + option + "\" is no sliding option");
}

void PlayerOptionSlider::declare(ClassDecl<PlayerOptionSlider>& d) {
    declareFields(d);
}

MORGLA_REGISTER(PlayerOptionSlider)

}  // namespace morgla
