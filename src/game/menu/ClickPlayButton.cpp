/*
 * Swaps the main screen for the options panel on the first click.
 */
#include "game/menu/ClickPlayButton.h"

#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/menu/ButtonClicks.h"
#include "game/need.h"

namespace morgla {

void ClickPlayButton::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void ClickPlayButton::TaskOnClick() {
    if (!firstTime(buttonPressed)) return;
    // Backgrounds and button groups are separate objects, so both pairs have to be switched;
    // leaving one out would mix the two screens.
    Menubackground->setActive(false);
    optionbackground->setActive(true);
    allButtons->setActive(false);
    OptionButtons->setActive(true);
    need<ButtonClicks>(ljudHolder).clickButton();
}

void ClickPlayButton::declare(ClassDecl<ClickPlayButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &ClickPlayButton::TaskOnClick);
}

MORGLA_REGISTER(ClickPlayButton)

}  // namespace morgla
