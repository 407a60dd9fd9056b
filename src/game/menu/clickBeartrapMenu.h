#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The bear trap on the menu: the first press snaps it shut (the open picture gives way to the
// closed one, with the trap's sound); later presses do nothing.
#define clickBeartrapMenu_FIELDS(X)                            \
    X(Ref<GameObject>, beartrapOpen, )                         \
    X(Ref<GameObject>, beartrapClose, )                        \
    X(Ref<GameObject>, SoundHolder, ) /* holds ButtonClicks */ \
    X(bool, beartrapOK, false)                                 \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class clickBeartrapMenu : public Behaviour {
  public:
    MORGLA_FIELDS(clickBeartrapMenu)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<clickBeartrapMenu>& d);
};

}  // namespace morgla
