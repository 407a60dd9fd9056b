#include "game/items/shootGunButton.h"

#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/items/shootGun.h"
#include "game/need.h"

namespace morgla {

void shootGunButton::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void shootGunButton::TaskOnClick() {
    need<shootGun>(shootHolder).shooting = true;
}

void shootGunButton::declare(ClassDecl<shootGunButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &shootGunButton::TaskOnClick);
}

MORGLA_REGISTER(shootGunButton)

}  // namespace morgla
