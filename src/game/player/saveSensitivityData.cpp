/*
 * Keeps both holders' objects alive across scene loads; the first also reads the stored
 * sensitivity as it wakes.
 */
#include "game/player/saveSensitivityData.h"

#include "game/days/gameSettings.h"

namespace morgla {

void saveSensitivityData::awake() {
    gameObject().dontDestroyOnLoad();
    sliderValue = GameSettings::storedSensitivity();
}

void SaveSensitivityData::awake() {
    gameObject().dontDestroyOnLoad();
}

MORGLA_REGISTER(saveSensitivityData)
MORGLA_REGISTER(SaveSensitivityData)

}  // namespace morgla
