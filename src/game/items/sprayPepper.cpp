/*
 * Switches the spray effect and its sound on at a click and off again from a routine.
 */
#include "game/items/sprayPepper.h"

#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/items/checkSprayCounter.h"
#include "game/need.h"

namespace morgla {

void sprayPepper::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void sprayPepper::TaskOnClick() {
    checkSprayCounter& counter = need<checkSprayCounter>(checkSpray);
    // Tested before the running spray: while the last charge is being sprayed the count is already
    // 0, so a press then shows the hint.
    if (counter.sprayCounter <= 0) {
        counter.checkingSpray();
        return;
    }
    if (sprayTime) return;
    spray->setActive(true);
    soundHolder->setActive(true);
    sprayTime = true;
    counter.sprayCounter -= 1;
    startRoutine(time());
}

Routine sprayPepper::time() {
    co_await Wait(kSprayTime);
    spray->setActive(false);
    // Lets the next press spray again.
    sprayTime = false;
    soundHolder->setActive(false);
}

void sprayPepper::declare(ClassDecl<sprayPepper>& d) {
    declareFields(d);
    d.method("TaskOnClick", &sprayPepper::TaskOnClick);
}

MORGLA_REGISTER(sprayPepper)

}  // namespace morgla
