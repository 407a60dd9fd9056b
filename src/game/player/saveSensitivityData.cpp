#include "game/player/saveSensitivityData.h"

#include "game/days/gameSettings.h"

namespace morgla {

void saveSensitivityData::awake() {
    gameObject().dontDestroyOnLoad();
    sliderValue = GameSettings::storedSensitivity();
}

void saveSensitivityData::declare(ClassDecl<saveSensitivityData>& d) {
    d.field("sliderValue", &saveSensitivityData::sliderValue);
}

void SaveSensitivityData::awake() {
    gameObject().dontDestroyOnLoad();
}

MORGLA_REGISTER(saveSensitivityData)
MORGLA_REGISTER(SaveSensitivityData)

}  // namespace morgla
