#include "game/menu/BackToMenu.h"

#include "game/menu/FetchAds.h"
#include "game/menu/clickOptionButtonIG.h"
#include "game/menu/closeOptionMenuIG.h"
#include "game/need.h"

namespace morgla {

void BackToMenu::awake() {
    if (!btn1) btn1.reset(getComponent<Button>());
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void BackToMenu::TaskOnClick() {
    if (buttonClicked) return;
    buttonClicked = true;
    storeSensitivity(savedValue);
    clickSoundOn(soundHolder);
    need<FetchAds>(gameController).toMainMenu();
}

void BackToMenu::declare(ClassDecl<BackToMenu>& d) {
    declareFields(d);
    d.method("TaskOnClick", &BackToMenu::TaskOnClick);
}

MORGLA_REGISTER(BackToMenu)

}  // namespace morgla
