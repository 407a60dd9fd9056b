#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// Quit on the main menu: the click, then the application ends.
#define clickQuitButton_FIELDS(X)    \
    X(Ref<GameObject>, ljudHolder, ) \
    X(bool, buttonPressed, false)    \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class clickQuitButton : public Behaviour {
  public:
    MORGLA_FIELDS(clickQuitButton)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<clickQuitButton>& d);
};

}  // namespace morgla
