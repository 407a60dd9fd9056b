#include "game/menu/ClickContinueButton.h"

#include "engine/scenes.h"
#include "engine/ui.h"
#include "game/menu/ButtonClicks.h"

namespace morgla {

void ClickContinueButton::awake() {
    if (!btn1) btn1.reset(getComponent<Button>());
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void ClickContinueButton::TaskOnClick() {
    if (buttonPressed) return;
    buttonPressed = true;
    Scenes::loadAsync("Scene");
    LoadingScreen->setActive(true);
    buttonClicksOn(ljudHolder).clickButton();
    button->setActive(false);
}

void ClickContinueButton::declare(ClassDecl<ClickContinueButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &ClickContinueButton::TaskOnClick);
}

MORGLA_REGISTER(ClickContinueButton)

}  // namespace morgla
