#include "game/items/InventoryController.h"

#include "engine/physics.h"
#include "engine/time.h"
#include "game/items/PickUp.h"

namespace morgla {

using IC = InventoryController;

const std::array<IC::Item, 18>& IC::items() {
#define ITEM_ROW(X, model, drop, flag) {#model, &IC::model, &IC::drop, &IC::flag},
#define LOADED_ITEM_ROW(X, model, drop, loadedDrop, flag) ITEM_ROW(X, model, drop, flag)
    static const std::array<Item, 18> table{{CARRIED_ITEMS(ITEM_ROW, LOADED_ITEM_ROW, )}};
#undef ITEM_ROW
#undef LOADED_ITEM_ROW
    return table;
}

const IC::Item* IC::carried() const {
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
        GameObject* copy = instantiate(*drop, at.position(), at.rotation());
        dropObject.reset(copy);
        Rigidbody* body = copy ? copy->getComponent<Rigidbody>() : nullptr;
        if (copy && !body) body = copy->getComponentInChildren<Rigidbody>();
        objectRB.reset(body);
        // A template without a body still drops; it just is not pushed.
        if (body) body->addRelativeForce({0, 0, dropForce});
    }
    textTimerOnOff = true;
}

void IC::NoText() {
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
