#pragma once

#include <string>

#include "engine/scene.h"

namespace morgla {

class Toggle;

// An on/off option of the player's (a row of PLAYER_OPTIONS, by `option`): the toggle shows the
// stored value when it is created and stores it as soon as the player changes it.
#define PlayerOptionToggle_FIELDS(X) \
    X(std::string, option, )         \
    X(Ref<Toggle>, m_Toggle, )
class PlayerOptionToggle : public Behaviour {
  public:
    MORGLA_FIELDS(PlayerOptionToggle)

    void awake() override;
    void ToggleValueChanged(int on);
    void check(std::vector<std::string>& problems) const override;

    static void declare(ClassDecl<PlayerOptionToggle>& d);
};

}  // namespace morgla
