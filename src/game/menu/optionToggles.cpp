/*
 * Keeps toggles and their stored numbers in step both ways: a listener writes each change, and
 * awake() shows what is stored. Listeners go on first, so a change made while showing the store
 * can pass through ToggleValueChanged too. ExtremeForcedToggle also reads the store again every
 * frame, while the other two read it once.
 */
#include "game/menu/optionToggles.h"

#include "engine/settings.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"

namespace morgla {

void ExtremeForcedToggle::awake() {
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
    showStored();
}

void ExtremeForcedToggle::update() {
    showStored();
}

void ExtremeForcedToggle::showStored() {
    int stored = Settings::getInt(key_);
    if (stored == 1)
        m_Toggle->setIsOn(true);
    else if (stored == 0 && Settings::getInt(GameSettings::kFogOnExtreme) == 0)
        m_Toggle->setIsOn(false);
}

void ExtremeForcedToggle::ToggleValueChanged(int on) {
    // Off is stored in any mode, on only outside Extreme. With 0 stored and "fogOnExtreme" 1,
    // turning it on leaves the 0, and once "fogOnExtreme" is 0 again the next update() shows the
    // toggle off.
    if (!on)
        Settings::setInt(key_, 0);
    else if (Settings::getInt(GameSettings::kFogOnExtreme) != 1)
        Settings::setInt(key_, 1);
}

void nightmareOnOff::awake() {
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
    m_Toggle->setIsOn(Settings::getInt(GameSettings::kNightMareOnOff) == 1);
    // Set here as well, since setIsOn may find the toggle already in that state.
    extraScaryText->setActive(m_Toggle->isOn());
}

void nightmareOnOff::ToggleValueChanged(int on) {
    Settings::setInt(GameSettings::kNightMareOnOff, on ? 1 : 0);
    extraScaryText->setActive(on != 0);
}

void nightmareOnOff::declare(ClassDecl<nightmareOnOff>& d) {
    declareFields(d);
    d.method("ToggleValueChanged", &nightmareOnOff::ToggleValueChanged);
}

void ClickOnOffMusic::awake() {
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
    int stored = Settings::getInt(GameSettings::kMusikOnOff);
    if (stored == 0 || stored == 1) m_Toggle->setIsOn(stored == 0);
}

void ClickOnOffMusic::ToggleValueChanged(int on) {
    Settings::setInt(GameSettings::kMusikOnOff, on ? 0 : 1);
}

void ClickOnOffMusic::declare(ClassDecl<ClickOnOffMusic>& d) {
    declareFields(d);
    d.method("ToggleValueChanged", &ClickOnOffMusic::ToggleValueChanged);
}

MORGLA_REGISTER(LocksOnOff)
MORGLA_REGISTER(FogOnOff)
MORGLA_REGISTER(nightmareOnOff)
MORGLA_REGISTER(ClickOnOffMusic)

}  // namespace morgla
