#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The main-menu button of the option menu: stores the look sensitivity as "slideData", clicks,
// and leaves for the main menu through `FetchAds.toMainMenu` on `gameController`. It acts once.
#define BackToMenu_FIELDS(X)                                           \
    X(Ref<GameObject>, savedValue, ) /* carries saveSensitivityData */ \
    X(Ref<GameObject>, soundHolder, )                                  \
    X(Ref<GameObject>, gameController, ) /* carries FetchAds */        \
    X(bool, buttonClicked, false)                                      \
    X(Ref<Button>, btn1, , MayBeEmpty)
class BackToMenu : public Behaviour {
  public:
    MORGLA_FIELDS(BackToMenu)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<BackToMenu>& d);
};

}  // namespace morgla
