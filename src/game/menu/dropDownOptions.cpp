/*
 * Translates between the order of the difficulty list and the numbers stored for it, and keeps one
 * flag per mode in step. A choice made in the list is stored together with the fog setting; at
 * creation the stored number picks the entry.
 */
#include "game/menu/dropDownOptions.h"

#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"

namespace morgla {

namespace {
// Indexed by list entry: entry 0 (extreme) stores 3, entry 3 (easy) stores 1. Keep the numbers
// distinct, since entryFor searches this table backwards.
constexpr int kDiffData[dropDownOptions::kEntries] = {3, 2, 0, 1, 4};
}

int dropDownOptions::diffDataFor(int entry) {
    return entry >= 0 && entry < kEntries ? kDiffData[entry] : -1;
}

int dropDownOptions::entryFor(int diffData) {
    for (int e = 0; e < kEntries; ++e)
        if (kDiffData[e] == diffData) return e;
    return -1;
}

void dropDownOptions::awake() {
    Time::setTimeScale(1);
    // Must be added before setValue below, because on that path only the handler sets the flags.
    dropdownOptions->onValueChanged.addListener(*this, [this](int entry) { DropdownValueChanged(entry); });
    int entry = entryFor(GameSettings::difficulty());
    if (entry < 0) return;
    if (dropdownOptions->value() != entry)
        dropdownOptions->setValue(entry);  // the handler writes the settings again
    else
        setFlags(entry);  // already showing it: nothing to write
}

void dropDownOptions::setFlags(int entry) {
    extremeModeOn = entry == 0;
    hardModeOn = entry == 1;
    normalModeOn = entry == 2;
    easyModeOn = entry == 3;
    practiseModeOn = entry == 4;
}

void dropDownOptions::DropdownValueChanged(int entry) {
    int diffData = diffDataFor(entry);
    // An entry outside the list leaves both settings and all flags as they were.
    if (diffData < 0) return;
    Settings::setInt(GameSettings::kDiffData, diffData);
    Settings::setInt(GameSettings::kFogOnExtreme, entry == 0 ? 1 : 0);
    setFlags(entry);
}

void dropDownOptions::declare(ClassDecl<dropDownOptions>& d) {
    declareFields(d);
    d.method("DropdownValueChanged", &dropDownOptions::DropdownValueChanged);
}

MORGLA_REGISTER(dropDownOptions)

}  // namespace morgla
