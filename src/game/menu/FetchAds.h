#pragma once

#include "engine/scene.h"

namespace morgla {

// On "GameController": the way back to the main menu, from the pause menu and from the endings.
// `toMainMenu` lets time run, covers the screen, closes the option menu, takes both enemies out
// of the house and loads "Menu" in the background (once, however often it is called).
#define FetchAds_FIELDS(X)            \
    X(Ref<GameObject>, blackScreen, ) \
    X(Ref<GameObject>, optionMenu, )  \
    X(Ref<GameObject>, morgla, )      \
    X(Ref<GameObject>, krumlo, )      \
    X(bool, leaving, false)
class FetchAds : public Behaviour {
  public:
    MORGLA_FIELDS(FetchAds)

    void toMainMenu();
    static void declare(ClassDecl<FetchAds>& d);
};

}  // namespace morgla
