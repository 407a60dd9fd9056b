#include "game/items/SeeObjects.h"

#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/items/PickUp.h"
#include "game/need.h"

namespace morgla {

void SeeObjects::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void SeeObjects::TaskOnClick() {
    need<PickUp>(handHolder).pickUp = true;
}

void SeeObjects::declare(ClassDecl<SeeObjects>& d) {
    declareFields(d);
    d.method("TaskOnClick", &SeeObjects::TaskOnClick);
}

MORGLA_REGISTER(SeeObjects)

}  // namespace morgla
