#include "game/menu/FetchAds.h"

#include "engine/scenes.h"
#include "engine/time.h"

namespace morgla {

void FetchAds::toMainMenu() {
    Time::setTimeScale(1);
    blackScreen->setActive(true);
    optionMenu->setActive(false);
    morgla->setActive(false);
    krumlo->setActive(false);
    if (leaving) return;  // a second call (a double press, an ending during the fade) loads nothing more
    leaving = true;
    Scenes::loadAsync("Menu");
}

void FetchAds::declare(ClassDecl<FetchAds>& d) {
    declareFields(d);
    d.method("toMainMenu", &FetchAds::toMainMenu);
}

MORGLA_REGISTER(FetchAds)

}  // namespace morgla
