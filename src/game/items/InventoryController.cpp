/*
 * Empties the player's hand and clears the texts on screen. CheckInventory finds the carried row
 * in a static table of member pointers, hides its model, clears its flag and spawns the dropped
 * copy where dropPlace finds room. It also starts the timer that update() runs down before hiding
 * hints and labels. PickUp relies on the flag being cleared here before it sets the next one.
 */
#include "game/items/InventoryController.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/time.h"
#include "game/items/PickUp.h"

namespace morgla {

using IC = InventoryController;

const std::array<IC::Item, 18>& IC::items() {
#define ITEM_ROW(X, model, drop, flag) {#model, &IC::model, &IC::drop, &IC::flag},
#define LOADED_ITEM_ROW(X, model, drop, loadedDrop, flag) ITEM_ROW(X, model, drop, flag)
    // The list must yield exactly 18 rows: more would not compile, and fewer would leave rows with
    // null member pointers that carried() then dereferences.
    static const std::array<Item, 18> table{{CARRIED_ITEMS(ITEM_ROW, LOADED_ITEM_ROW, )}};
#undef ITEM_ROW
#undef LOADED_ITEM_ROW
    return table;
}

const IC::Item* IC::carried() const {
    // The first set flag in table order wins, so a second one would go unnoticed until the next
    // call.
    for (const Item& i : items())
        if (this->*i.flag) return &i;
    return nullptr;
}

void IC::CheckInventory() {
    dropObjectButton->setActive(false);
    if (const Item* item = carried()) {
        (this->*item->model)->setActive(false);
        this->*item->flag = false;
        const TemplateRef* drop = &(this->*item->drop);
        if (item->flag == &IC::haveshotGun) {
            shootButton->setActive(false);
            shootRay->setActive(false);
        } else if (item->flag == &IC::havetaserGun) {
            shootTaserButton->setActive(false);
            shootTaserRay->setActive(false);
            // The dart stays with the look-ray's state; the copy shows whether it is in.
            if (PickUpHolder->getComponent<PickUp>() &&
                PickUpHolder->getComponent<PickUp>()->havetaserGunArrow)
                drop = &newtaserGunLoaded;
        }
        Transform& at = dropPoint->transform();
        // The drop point's parent serves as the eye. Without a parent there is no line to test,
        // and the copy appears at the drop point itself.
        const Transform* eye = at.parent();
        const Vec3 place = eye ? dropPlace(eye->position(), at.position()) : at.position();
        GameObject* copy = instantiate(*drop, place, at.rotation());
        dropObject.reset(copy);
        Rigidbody* body = copy ? copy->getComponent<Rigidbody>() : nullptr;
        if (copy && !body) body = copy->getComponentInChildren<Rigidbody>();
        objectRB.reset(body);
        // A template without a body still drops; it just is not pushed.
        if (body) body->addRelativeForce({0, 0, dropForce});
    }
    textTimerOnOff = true;
}

Vec3 IC::dropPlace(Vec3 eye, Vec3 dropAt) {
    // The world the hand sees (walls, doors, furniture) and the see-through layer (glass, bars).
    constexpr int kSolid = (1 << 8) | (1 << 10);
    const float reach = glm::length(dropAt - eye);
    // The zero-length case must leave first, because the direction below is divided by reach.
    if (reach <= 0 || !Physics::linecast(eye, dropAt, kSolid)) return dropAt;
    // The room along a way out from the eye, short of what stands there.
    auto room = [&](Vec3 way) {
        Physics::RaycastHit hit;
        // A free way gives the full reach; a blocked one may give a negative room, as with a wall
        // 0.2 away: 0.2 - 0.45 = -0.25.
        return Physics::raycast(eye, way, hit, reach, kSolid) ? hit.distance - kDropClearance : reach;
    };
    const Vec3 ahead = (dropAt - eye) / reach;
    const Vec3 back{-ahead.x, ahead.y, -ahead.z};
    const float front = room(ahead);
    // With reach 1.5 and a wall at 1.2 the room is 0.75, enough for the front. A wall at 0.8
    // leaves 0.35, so the back is tried, at most 0.95 away.
    if (front >= kBodyClearance) return eye + ahead * front;
    const float behind = room(back);
    if (behind >= kBodyClearance) return eye + back * std::min(behind, kBodyClearance + kDropClearance);
    // Neither side has body room, so the larger one is used. Negative values become 0, which puts
    // the copy at the eye rather than beyond it on the other side.
    return behind > front ? eye + back * std::max(0.0f, behind) : eye + ahead * std::max(0.0f, front);
}

void IC::NoText() {
    // A new hint text has to be added to this list as well, or neither this timer nor PickUp's
    // will hide it.
    for (Ref<GameObject>* t :
         {&NeedShotgunText,       &shotgunLoadedText,   &TaserGunLoadedText, &NeedBoatKeyText,
          &NeedCuttingPliersText, &NeedCrowbarText,     &NeedPadlockKeyText, &NeedGasolineText,
          &NeedDoorHandleText,    &NeedHandWheelText,   &NeedSafeKeyText,    &NeedSparkPlugText,
          &CantopenDoorYetText,   &NeedboatRattText,    &NeedtaserGunText,   &CantStartTheBoatYetText,
          &NeedweaponKeyText,     &NeedsecurityKeyText, &NeedwrenchText,     &NeedspecialKeyText,
          &CantDoThatYetText})
        (*t)->setActive(false);
}

void IC::NoObjectText() {
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
    for (Ref<GameObject>* t :
         {&AvbitarTongText, &CrowbarText, &PadlockKeyText, &DoorLockText, &SafeKeyText, &handleText,
          &sparkPlugText, &boatKeyText, &gasCanText, &shotGunText, &ammoText, &burWheelText, &boatRattText,
          &taserGunText, &taserGunAmmoText, &weaponKeyText, &securityKeyText, &wrenchText, &specialKeyText})
        (*t)->setActive(false);
}

void IC::update() {
    if (!textTimerOnOff) return;
    textTimer += Time::deltaTime();
    if (textTimer > 3) {
        textTimer = 0;
        textTimerOnOff = false;
        NoText();
        NoObjectText();
    }
}

void IC::declare(ClassDecl<IC>& d) {
    declareFields(d);
    d.method("CheckInventory", &IC::CheckInventory);
    d.method("NoText", &IC::NoText);
    d.method("NoObjectText", &IC::NoObjectText);
}

MORGLA_REGISTER(InventoryController)

}  // namespace morgla
