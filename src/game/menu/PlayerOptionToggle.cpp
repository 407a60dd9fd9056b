/*
 * Links a toggle to one on/off option: the stored value sets the toggle at creation, and later
 * changes are stored through ToggleValueChanged. An unknown option name leaves the toggle
 * unconnected.
 */
#include "game/menu/PlayerOptionToggle.h"

#include "engine/ui.h"
#include "game/menu/playerOptions.h"

namespace morgla {

void PlayerOptionToggle::awake() {
    const PlayerOptions::Row* row = PlayerOptions::row(option);
    if (!row) return;  // reported by the scene check
    m_Toggle->setIsOn(PlayerOptions::value(*row) == 1);
    // Added after setIsOn, so showing the stored value does not store it again.
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
}

void PlayerOptionToggle::ToggleValueChanged(int on) {
    // Any nonzero argument is stored as 1, the value awake compares with.
    if (const PlayerOptions::Row* row = PlayerOptions::row(option)) PlayerOptions::store(*row, on ? 1 : 0);
}

void PlayerOptionToggle::check(std::vector<std::string>& problems) const {
    const PlayerOptions::Row* row = PlayerOptions::row(option);
    if (!row || !row->toggle)
        problems.push_back("PlayerOptionToggle.option: \"" + option + "\" is no on/off option");
}

void PlayerOptionToggle::declare(ClassDecl<PlayerOptionToggle>& d) {
    declareFields(d);
    d.method("ToggleValueChanged", &PlayerOptionToggle::ToggleValueChanged);
}

MORGLA_REGISTER(PlayerOptionToggle)

}  // namespace morgla
