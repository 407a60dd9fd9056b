#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The hand button (and the turn button of the hand wheel): a press sets `pickUp` of the PickUp
// on `handHolder`, which acts on whatever the player looks at.
#define SeeObjects_FIELDS(X)         \
    X(Ref<GameObject>, handHolder, ) \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class SeeObjects : public Behaviour {
  public:
    MORGLA_FIELDS(SeeObjects)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<SeeObjects>& d);
};

}  // namespace morgla
