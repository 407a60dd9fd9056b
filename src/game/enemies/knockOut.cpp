/*
 * Picks and switches on the notice of a knock-out, and reports a running game-over sequence, which
 * `layKnockedOutBody` asks about before it does anything else.
 */
#include "game/enemies/knockOut.h"

#include "game/audio/MorglaGoneText.h"
#include "game/days/gameSettings.h"
#include "game/days/playerDead.h"
#include "game/need.h"

namespace morgla {

GameObject* goneNotice(int diffData, GameObject* normal, GameObject* easy, GameObject* hard,
                       GameObject* extreme) {
    switch (diffData) {
        case GameSettings::Normal:
            return normal;
        case GameSettings::Easy:
            return easy;
        case GameSettings::Hard:
            return hard;
        case GameSettings::Extreme:
            return extreme;
        default:
            // The null passes through `goneNoticeOf` to `showGoneNotice`, which skips it, so
            // callers need no check.
            return nullptr;
    }
}

void showGoneNotice(GameObject* notice) {
    if (notice) need<MorglaGoneText>(notice).textOnOff = true;
}

bool endSceneRunning(GameObject* gameController) {
    return need<playerDead>(gameController).endSceneRunning;
}

}  // namespace morgla
