/*
 * Gives the seconds a knocked-out enemy stays away, by mode and kind of body.
 */
#include "game/enemies/enemyRestart.h"

#include "game/days/gameSettings.h"

namespace morgla {

float returnTime(int diffData, bool shot, float current) {
    switch (diffData) {
        case GameSettings::Normal:
            return shot ? 60 : 30;
        case GameSettings::Easy:
            return shot ? 120 : 90;
        case GameSettings::Hard:
            // From 0, the first frame with a positive delta time ends the countdown.
            return shot ? 30 : 0;
        case GameSettings::Extreme:
            return shot ? 15 : 0;
        default:
            return current;
    }
}

}  // namespace morgla
