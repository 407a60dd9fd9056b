/*
 * Turns the stored graphics setting into an engine quality level, once, at scene start.
 */
#include "game/days/setGameQuality.h"

#include "engine/application.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"

namespace morgla {

int setGameQuality::levelFor(int graphSettings) {
    switch (graphSettings) {
        case 0:
            return 1;
        case 1:
            return 0;
        case 2:
            return 2;
        default:
            // No valid level is negative, so -1 tells start() to keep the current one.
            return -1;
    }
}

void setGameQuality::start() {
    int level = levelFor(Settings::getInt(GameSettings::kGraphSettings));
    if (level >= 0) Application::setQualityLevel(level, true);
}

MORGLA_REGISTER(setGameQuality)

}  // namespace morgla
