#pragma once

#include <string>

#include "engine/scene.h"

namespace morgla {

class Button;

// More games on the main menu: opens the maker's store page in the system browser. The address
// is fixed when the game is built (the CMake cache variable MORGLA_MORE_GAMES_URL); a build
// without one hides the button.
#define ClickMoregamesButton_FIELDS(X) \
    X(Ref<GameObject>, ljudHolder, )   \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class ClickMoregamesButton : public Behaviour {
  public:
    MORGLA_FIELDS(ClickMoregamesButton)

    // The store page this build opens; empty if none was configured.
    static std::string storeAddress();

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<ClickMoregamesButton>& d);
};

}  // namespace morgla
