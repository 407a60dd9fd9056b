/*
 * Turns a click on the drop button into two calls on the inventory, which does the actual
 * dropping.
 */
#include "game/items/dropObjects.h"

#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/items/InventoryController.h"
#include "game/need.h"

namespace morgla {

void dropObjects::awake() {
    // Looked up only when nothing is assigned, and before the click is bound, since every click
    // needs it.
    if (!gameController) gameController.reset(find("GameController"));
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void dropObjects::TaskOnClick() {
    InventoryController& inv = need<InventoryController>(gameController);
    inv.CheckInventory();
    inv.NoObjectText();
}

void dropObjects::declare(ClassDecl<dropObjects>& d) {
    declareFields(d);
    d.method("TaskOnClick", &dropObjects::TaskOnClick);
}

MORGLA_REGISTER(dropObjects)

}  // namespace morgla
