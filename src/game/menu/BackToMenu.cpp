/*
 * Runs the steps of leaving for the main menu, in order, on the first click.
 */
#include "game/menu/BackToMenu.h"

#include "game/common/buttons.h"
#include "game/menu/FetchAds.h"
#include "game/menu/clickOptionButtonIG.h"
#include "game/menu/closeOptionMenuIG.h"
#include "game/need.h"

namespace morgla {

void BackToMenu::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void BackToMenu::TaskOnClick() {
    if (!firstTime(buttonClicked)) return;
    // Stored before leaving is asked for, so it does not depend on what toMainMenu does with the
    // scene.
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
