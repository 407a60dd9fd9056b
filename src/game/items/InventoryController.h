#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "game/items/carriedItems.h"
#include "game/items/handLabels.h"

namespace morgla {

class Rigidbody;

// The player's one-slot hand, on the "GameController" object: one flag per item kind, the hand
// model shown while it is carried, the template a dropped copy is made from, and the name labels
// and hint texts that the look-ray shows and this component hides again.
//
// At most one flag is set, and its hand model is then the only active one. Taking a new item
// drops the carried one first (PickUp calls CheckInventory), so the hand swaps.
#define INVENTORY_ITEM_FIELDS(X, model, drop, flag) \
    X(Ref<GameObject>, model, ) X(TemplateRef, drop, ) X(bool, flag, false)
#define INVENTORY_LOADED_ITEM_FIELDS(X, model, drop, loadedDrop, flag) \
    X(Ref<GameObject>, model, ) X(TemplateRef, drop, ) X(TemplateRef, loadedDrop, ) X(bool, flag, false)
#define InventoryController_FIELDS(X)                                                          \
    /* Not read by the hand's operations; the scene may leave them empty. */                   \
    X(Ref<GameObject>, Morgla, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, Krumlo, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, gameController, , MayBeEmpty)                                           \
    X(Ref<GameObject>, PickUpHolder, )                                                         \
    X(Ref<GameObject>, mittenRing, )                                                           \
    X(Ref<GameObject>, pickUpButton, )                                                         \
    X(Ref<GameObject>, dropPoint, )                                                            \
    WEAPON_BUTTON_FIELDS(X)                                                                    \
    X(Ref<GameObject>, dropObjectButton, )                                                     \
    X(bool, placeObject, false)                                                                \
    X(Ref<GameObject>, placeObjectButton, , MayBeEmpty)                                        \
    /* Hand model, drop template and flag of every item, in the order CheckInventory looks. */ \
    CARRIED_ITEMS(INVENTORY_ITEM_FIELDS, INVENTORY_LOADED_ITEM_FIELDS, X)                      \
    /* Name labels. */                                                                         \
    HAND_LABEL_FIELDS(X)                                                                       \
    X(Ref<GameObject>, PadlockKeyText, )                                                       \
    X(Ref<GameObject>, SafeKeyText, )                                                          \
    X(Ref<GameObject>, shotGunText, )                                                          \
    X(Ref<GameObject>, ammoText, )                                                             \
    X(Ref<GameObject>, burWheelText, )                                                         \
    /* Hint texts. */                                                                          \
    NEED_HINT_TEXTS(INVENTORY_HINT_FIELD, X)                                                   \
    X(Ref<GameObject>, shotgunLoadedText, )                                                    \
    X(Ref<GameObject>, CantopenDoorYetText, )                                                  \
    X(Ref<GameObject>, CantStartTheBoatYetText, )                                              \
    X(Ref<GameObject>, CantDoThatYetText, )                                                    \
    X(float, dropForce, 0)                                                                     \
    /* Set by the hand when it drops something. */                                             \
    X(Ref<GameObject>, dropObject, , MayBeEmpty)                                               \
    X(Ref<Rigidbody>, objectRB, , MayBeEmpty)
class InventoryController : public Behaviour {
  public:
    MORGLA_FIELDS(InventoryController)

    // Drops the carried item, if any, as a copy of its template at the drop point, pushed forward
    // by `dropForce`; hides the drop button and starts the 3 s timer that hides every text. The
    // copy stays on the player's side of a wall, door or table that stands before the drop point.
    void CheckInventory();
    // Where a copy dropped from `eye` towards `dropAt` appears: the drop point; when something
    // solid stands between them, short of it by kDropClearance, in front of the player's body; and
    // when he stands pressed against it, at his back (or where there is more room).
    static Vec3 dropPlace(Vec3 eye, Vec3 dropAt);
    static constexpr float kDropClearance = 0.45f;  // half the longest item (the crowbar)
    static constexpr float kBodyClearance = 0.5f;   // the player's body radius and a little
    // Hides every hint text.
    void NoText();
    // Hides the hand button, the ring and every name label.
    void NoObjectText();

    void update() override;

    // One row of the item table.
    struct Item {
        const char* name;  // the hand model's field name
        Ref<GameObject> InventoryController::*model;
        TemplateRef InventoryController::*drop;
        bool InventoryController::*flag;
    };
    static const std::array<Item, 18>& items();
    // The carried item's row, or null with empty hands.
    const Item* carried() const;

    static void declare(ClassDecl<InventoryController>& d);
};

}  // namespace morgla
