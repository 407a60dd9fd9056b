#include "game/items/shootArrowButton.h"

#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/items/ShootArrow.h"
#include "game/need.h"

namespace morgla {

void shootArrowButton::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void shootArrowButton::TaskOnClick() {
    need<ShootArrow>(shootHolder).shooting = true;
}

void shootArrowButton::declare(ClassDecl<shootArrowButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &shootArrowButton::TaskOnClick);
}

MORGLA_REGISTER(shootArrowButton)

}  // namespace morgla
