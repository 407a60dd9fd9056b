#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// A button that turns from one page of options to another: it shows `showPage` and hides
// `hidePage` (the option menu and its second page take each other's place, so the sliders of
// the one hidden are not drawn over the other).
#define openOptionPage_FIELDS(X)   \
    X(Ref<GameObject>, showPage, ) \
    X(Ref<GameObject>, hidePage, ) \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class openOptionPage : public Behaviour {
  public:
    MORGLA_FIELDS(openOptionPage)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<openOptionPage>& d);
};

}  // namespace morgla
