/*
 * Keeps the scene's spray charges and times the empty hint, which checkingSpray starts and update
 * ends.
 */
#include "game/items/checkSprayCounter.h"

#include "engine/time.h"

namespace morgla {

void checkSprayCounter::awake() {
    // Overrides whatever value the field held before this object woke.
    sprayCounter = kCharges;
}

void checkSprayCounter::update() {
    if (!textTimerOnOff) return;
    textTimer += Time::deltaTime();
    if (textTimer > 3) {
        sprayEmptyText->setActive(false);
        textTimerOnOff = false;
    }
}

void checkSprayCounter::checkingSpray() {
    textTimer = 0;
    sprayEmptyText->setActive(true);
    textTimerOnOff = true;
}

MORGLA_REGISTER(checkSprayCounter)

}  // namespace morgla
