/*
 * Swaps the open trap picture for the closed one and plays the sound, once. The button and the
 * registered method both lead to TaskOnClick, where the beartrapOK flag turns repeats away.
 */
#include "game/menu/clickBeartrapMenu.h"

#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/menu/ButtonClicks.h"
#include "game/need.h"

namespace morgla {

void clickBeartrapMenu::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void clickBeartrapMenu::TaskOnClick() {
    if (!firstTime(beartrapOK)) return;
    beartrapClose->setActive(true);
    need<ButtonClicks>(SoundHolder).beartrap();
    beartrapOpen->setActive(false);
}

void clickBeartrapMenu::declare(ClassDecl<clickBeartrapMenu>& d) {
    declareFields(d);
    d.method("TaskOnClick", &clickBeartrapMenu::TaskOnClick);
}

MORGLA_REGISTER(clickBeartrapMenu)

}  // namespace morgla
