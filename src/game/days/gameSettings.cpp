/*
 * Reads the difficulty, the nightmare switch and the look sensitivity from the settings store on
 * each call.
 */
#include "game/days/gameSettings.h"

#include "engine/settings.h"

namespace morgla::GameSettings {

int difficulty() {
    return Settings::getInt(kDiffData);
}

bool nightmare() {
    return Settings::getInt(kNightMareOnOff) == 1;
}

float storedSensitivity() {
    int stored = Settings::getInt(kSlideData);
    // A stored 80 gives 80.0.
    return stored == 0 ? kDefaultSensitivity : static_cast<float>(stored);
}

}  // namespace morgla::GameSettings
