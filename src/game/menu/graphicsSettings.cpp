/*
 * Keeps a dropdown, the engine's quality level and one stored number in step. A choice runs from
 * the list through its listener to the level and the warnings, then to the store. On creation the
 * stored number is turned back into an entry and sent the same way.
 */
#include "game/menu/graphicsSettings.h"

#include "engine/application.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"

namespace morgla {

namespace {
// Entries 0 and 1 swap and 2 stays, so stored 1 gives entry 0 and stored 0 gives entry 1.
constexpr int kStored[3] = {1, 0, 2};  // by list entry
}

int graphicsSettings::storedFor(int entry) {
    return entry >= 0 && entry < 3 ? kStored[entry] : -1;
}

int graphicsSettings::entryFor(int graphSettings) {
    for (int e = 0; e < 3; ++e)
        if (kStored[e] == graphSettings) return e;
    return -1;
}

void graphicsSettings::awake() {
    // Added before the value is set below, so that setValue can reach it; the else branch applies
    // the level itself because the list does not change there.
    dropdownOptions->onValueChanged.addListener(*this, [this](int entry) { DropdownValueChanged(entry); });
    int entry = entryFor(Settings::getInt(GameSettings::kGraphSettings));
    if (entry < 0) return;
    if (dropdownOptions->value() != entry)
        dropdownOptions->setValue(entry);
    else
        apply(entry);  // already showing it: nothing to write
}

void graphicsSettings::apply(int entry) {
    Application::setQualityLevel(entry, true);
    varningTextMedium->setActive(entry == 1);
    varningTextHigh->setActive(entry == 2);
}

void graphicsSettings::DropdownValueChanged(int entry) {
    if (storedFor(entry) < 0) return;
    apply(entry);
    Settings::setInt(GameSettings::kGraphSettings, storedFor(entry));
}

void graphicsSettings::declare(ClassDecl<graphicsSettings>& d) {
    declareFields(d);
    d.method("DropdownValueChanged", &graphicsSettings::DropdownValueChanged);
}

MORGLA_REGISTER(graphicsSettings)

}  // namespace morgla
