/*
 * Ties a dropdown to the stored enemy choice in both directions: creation copies the setting into
 * the list, and each later change goes back through DropdownValueChanged. Both ways accept only 0
 * to 2.
 */
#include "game/menu/PlayWithMorglaKrumloOrBoth.h"

#include "engine/settings.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"

namespace morgla {

void PlayWithMorglaKrumloOrBoth::awake() {
    dropdownOptions->onValueChanged.addListener(*this, [this](int entry) { DropdownValueChanged(entry); });
    int stored = Settings::getInt(GameSettings::kMorglaKrumloBoth);
    // With any other stored number the dropdown keeps the entry it already has.
    if (stored >= 0 && stored <= 2) dropdownOptions->setValue(stored);
}

void PlayWithMorglaKrumloOrBoth::DropdownValueChanged(int entry) {
    if (entry >= 0 && entry <= 2) Settings::setInt(GameSettings::kMorglaKrumloBoth, entry);
}

void PlayWithMorglaKrumloOrBoth::declare(ClassDecl<PlayWithMorglaKrumloOrBoth>& d) {
    declareFields(d);
    d.method("DropdownValueChanged", &PlayWithMorglaKrumloOrBoth::DropdownValueChanged);
}

MORGLA_REGISTER(PlayWithMorglaKrumloOrBoth)

}  // namespace morgla
