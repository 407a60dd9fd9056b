/*
 * Plays the click and then asks the application to quit. The button and the registered method
 * share TaskOnClick, where the buttonPressed flag keeps a second press from repeating either step.
 */
#include "game/menu/clickQuitButton.h"

#include "engine/application.h"
#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/menu/ButtonClicks.h"
#include "game/need.h"

namespace morgla {

void clickQuitButton::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void clickQuitButton::TaskOnClick() {
    if (!firstTime(buttonPressed)) return;
    need<ButtonClicks>(ljudHolder).clickButton();
    Application::quit();
}

void clickQuitButton::declare(ClassDecl<clickQuitButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &clickQuitButton::TaskOnClick);
}

MORGLA_REGISTER(clickQuitButton)

}  // namespace morgla
