#include "game/menu/clickQuitButton.h"

#include "engine/application.h"
#include "engine/ui.h"
#include "game/menu/ButtonClicks.h"

namespace morgla {

void clickQuitButton::awake() {
    if (!btn1) btn1.reset(getComponent<Button>());
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void clickQuitButton::TaskOnClick() {
    if (buttonPressed) return;
    buttonPressed = true;
    buttonClicksOn(ljudHolder).clickButton();
    Application::quit();
}

void clickQuitButton::declare(ClassDecl<clickQuitButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &clickQuitButton::TaskOnClick);
}

MORGLA_REGISTER(clickQuitButton)

}  // namespace morgla
