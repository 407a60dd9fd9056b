#pragma once

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/menu/clickOptionButtonIG.h"

namespace morgla {

// The resume button of the option menu: time runs again, the menu closes, the play controls are
// shown (whether or not they were before the pause) and the look sensitivity set on the slider
// is stored as "slideData".
#define closeOptionMenuIG_FIELDS(X)                                    \
    PAUSE_MENU_FIELDS(X)                                               \
    X(Ref<GameObject>, savedValue, ) /* carries saveSensitivityData */ \
    X(Ref<Button>, btn1, , MayBeEmpty)
class closeOptionMenuIG : public Behaviour {
  public:
    MORGLA_FIELDS(closeOptionMenuIG)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<closeOptionMenuIG>& d);
};

// Stores the sensitivity of the holder on `savedValue` as "slideData", truncated toward zero.
void storeSensitivity(const Ref<GameObject>& savedValue);

}  // namespace morgla
