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
    d.field("allButtons", &ClickPlayButton::allButtons);
    d.field("ljudHolder", &ClickPlayButton::ljudHolder);
    d.field("OptionButtons", &ClickPlayButton::OptionButtons);
    d.field("Menubackground", &ClickPlayButton::Menubackground);
    d.field("optionbackground", &ClickPlayButton::optionbackground);
    d.field("buttonPressed", &ClickPlayButton::buttonPressed);
    d.field("buttonsounds", &ClickPlayButton::buttonsounds);
    d.field("btn1", &ClickPlayButton::btn1, MayBeEmpty);
    d.method("TaskOnClick", &ClickPlayButton::TaskOnClick);
}

MORGLA_REGISTER(ClickPlayButton)

}  // namespace morgla
