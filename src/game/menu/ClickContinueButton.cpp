/*
 * Starts the game scene's load and covers the menu while it runs.
 */
#include "game/menu/ClickContinueButton.h"

#include "engine/scenes.h"
#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/menu/ButtonClicks.h"
#include "game/need.h"

namespace morgla {

void ClickContinueButton::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void ClickContinueButton::TaskOnClick() {
    if (!firstTime(buttonPressed)) return;
    // The load is asynchronous, so the lines below still run and the loading screen can show. The
    // button is hidden last, after its sound has been started.
    Scenes::loadAsync("Scene");
    LoadingScreen->setActive(true);
    need<ButtonClicks>(ljudHolder).clickButton();
    button->setActive(false);
}

void ClickContinueButton::declare(ClassDecl<ClickContinueButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &ClickContinueButton::TaskOnClick);
}

MORGLA_REGISTER(ClickContinueButton)

}  // namespace morgla
