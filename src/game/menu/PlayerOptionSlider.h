#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// A sliding option of the player's (a row of PLAYER_OPTIONS, by `option`): drawn over its own
// object's rectangle while that is active, it shows the stored value and stores each whole-number
// change at once, so the picture, the view and the sound follow the thumb. It is a control named
// after its object (the input script's `value` verb sets it). A "Value" child text, if any, shows
// the number.
#define PlayerOptionSlider_FIELDS(X) \
    X(std::string, option, )         \
    X(float, hSliderValue, 0)        \
    X(UiStyle, style, )              \
    X(UiStyle, style1, )
class PlayerOptionSlider : public Behaviour {
  public:
    MORGLA_FIELDS(PlayerOptionSlider)

    void onEnable() override;
    void update() override;
    void check(std::vector<std::string>& problems) const override;

    static void declare(ClassDecl<PlayerOptionSlider>& d);
};

}  // namespace morgla
