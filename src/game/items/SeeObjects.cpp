#include "game/items/SeeObjects.h"

#include "engine/ui.h"
#include "game/items/PickUp.h"

namespace morgla {

void SeeObjects::awake() {
    if (!btn1) btn1.reset(getComponent<Button>());
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void SeeObjects::TaskOnClick() {
    Ref<PickUp>(handHolder->getComponent<PickUp>())->pickUp = true;
}

void SeeObjects::declare(ClassDecl<SeeObjects>& d) {
    declareFields(d);
    d.method("TaskOnClick", &SeeObjects::TaskOnClick);
}

MORGLA_REGISTER(SeeObjects)

}  // namespace morgla
