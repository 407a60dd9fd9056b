#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The taser's fire button: a click only asks the weapon to fire (its `shooting`); the weapon fires
// at its next frame, if it can.
#define shootArrowButton_FIELDS(X)    \
    X(Ref<GameObject>, shootHolder, ) \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class shootArrowButton : public Behaviour {
  public:
    MORGLA_FIELDS(shootArrowButton)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<shootArrowButton>& d);
};

}  // namespace morgla
