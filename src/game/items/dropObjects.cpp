#include "game/items/dropObjects.h"

#include "engine/ui.h"
#include "game/items/InventoryController.h"

namespace morgla {

void dropObjects::awake() {
    if (!gameController) gameController.reset(find("GameController"));
    if (!btn1) btn1.reset(getComponent<Button>());
    btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
}

void dropObjects::TaskOnClick() {
    InventoryController& inv = *Ref<InventoryController>(gameController->getComponent<InventoryController>());
    inv.CheckInventory();
    inv.NoObjectText();
}

void dropObjects::declare(ClassDecl<dropObjects>& d) {
    declareFields(d);
    d.method("TaskOnClick", &dropObjects::TaskOnClick);
}

MORGLA_REGISTER(dropObjects)

}  // namespace morgla
