/*
 * Undoes the pause: one press restarts time, swaps the menu for the play controls, stores the
 * sensitivity and clicks. The shared PAUSE_MENU_FIELDS give this class the member names that
 * showPlayControls needs.
 */
#include "game/menu/closeOptionMenuIG.h"

#include "engine/settings.h"
#include "engine/time.h"
#include "game/common/buttons.h"
#include "game/days/gameSettings.h"
#include "game/menu/clickOptionButtonIG.h"
#include "game/need.h"
#include "game/player/saveSensitivityData.h"

namespace morgla {

void storeSensitivity(const Ref<GameObject>& savedValue) {
    Settings::setInt(GameSettings::kSlideData,
                     static_cast<int>(need<saveSensitivityData>(savedValue).sliderValue));
}

void closeOptionMenuIG::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void closeOptionMenuIG::TaskOnClick() {
    Time::setTimeScale(1);
    optionMenu->setActive(false);
    showPlayControls(*this, true);
    storeSensitivity(savedValue);
    clickSoundOn(soundHolder);
}

void closeOptionMenuIG::declare(ClassDecl<closeOptionMenuIG>& d) {
    declareFields(d);
    d.method("TaskOnClick", &closeOptionMenuIG::TaskOnClick);
}

MORGLA_REGISTER(closeOptionMenuIG)

}  // namespace morgla
