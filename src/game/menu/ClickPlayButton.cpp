#include "game/menu/ClickPlayButton.h"

#include "engine/ui.h"
#include "game/menu/ButtonClicks.h"

namespace morgla {

void ClickPlayButton::awake() {
    if (!btn1) btn1.reset(getComponent<Button>());
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void ClickPlayButton::TaskOnClick() {
    if (buttonPressed) return;
    buttonPressed = true;
    Menubackground->setActive(false);
    optionbackground->setActive(true);
    allButtons->setActive(false);
    OptionButtons->setActive(true);
    buttonClicksOn(ljudHolder).clickButton();
}

void ClickPlayButton::declare(ClassDecl<ClickPlayButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &ClickPlayButton::TaskOnClick);
}

MORGLA_REGISTER(ClickPlayButton)

}  // namespace morgla
