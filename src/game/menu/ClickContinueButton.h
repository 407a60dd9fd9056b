#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// Continue on the options panel: starts loading the game scene "Scene" behind the loading
// screen. It acts once, however often it is pressed.
#define ClickContinueButton_FIELDS(X)   \
    X(Ref<GameObject>, LoadingScreen, ) \
    X(Ref<GameObject>, ljudHolder, )    \
    X(Ref<GameObject>, button, )        \
    X(bool, buttonPressed, false)       \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class ClickContinueButton : public Behaviour {
  public:
    MORGLA_FIELDS(ClickContinueButton)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<ClickContinueButton>& d);
};

}  // namespace morgla
