#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// Play on the main menu: swaps the main screen for the options panel, from which the game starts.
#define ClickPlayButton_FIELDS(X)          \
    X(Ref<GameObject>, allButtons, )       \
    X(Ref<GameObject>, ljudHolder, )       \
    X(Ref<GameObject>, OptionButtons, )    \
    X(Ref<GameObject>, Menubackground, )   \
    X(Ref<GameObject>, optionbackground, ) \
    X(bool, buttonPressed, false)          \
    X(bool, buttonsounds, false)           \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class ClickPlayButton : public Behaviour {
  public:
    MORGLA_FIELDS(ClickPlayButton)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<ClickPlayButton>& d);
};

}  // namespace morgla
