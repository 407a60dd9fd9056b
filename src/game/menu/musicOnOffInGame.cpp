/*
 * Ties a toggle to a stored number that runs the other way round, 0 for on and 1 for off, and
 * switches an object along with each change.
 */
#include "game/menu/musicOnOffInGame.h"

#include "engine/settings.h"
#include "game/days/gameSettings.h"

namespace morgla {

void musicOnOffInGame::awake() {
    if (!m_Toggle) m_Toggle.reset(getComponent<Toggle>());
    const int stored = Settings::getInt(GameSettings::kMusikOnOff);
    // Set without notifying, so showing the stored state neither writes it back nor touches
    // `musicHolder`.
    if (stored == 0) m_Toggle->setIsOnWithoutNotify(true);
    if (stored == 1) m_Toggle->setIsOnWithoutNotify(false);
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
}

void musicOnOffInGame::ToggleValueChanged(int on) {
    Settings::setInt(GameSettings::kMusikOnOff, on != 0 ? 0 : 1);
    musicHolder->setActive(on != 0);
}

void musicOnOffInGame::declare(ClassDecl<musicOnOffInGame>& d) {
    declareFields(d);
    d.method("ToggleValueChanged", &musicOnOffInGame::ToggleValueChanged);
}

MORGLA_REGISTER(musicOnOffInGame)

}  // namespace morgla
