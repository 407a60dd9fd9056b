#include "game/menu/clickBeartrapMenu.h"

#include "engine/ui.h"
#include "game/menu/ButtonClicks.h"

namespace morgla {

void clickBeartrapMenu::awake() {
    if (!btn1) btn1.reset(getComponent<Button>());
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void clickBeartrapMenu::TaskOnClick() {
    if (beartrapOK) return;
    beartrapOK = true;
    beartrapClose->setActive(true);
    buttonClicksOn(SoundHolder).beartrap();
    beartrapOpen->setActive(false);
}

void clickBeartrapMenu::declare(ClassDecl<clickBeartrapMenu>& d) {
    declareFields(d);
    d.method("TaskOnClick", &clickBeartrapMenu::TaskOnClick);
}

MORGLA_REGISTER(clickBeartrapMenu)

}  // namespace morgla
