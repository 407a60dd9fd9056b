#include "game/items/InventoryController.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/time.h"
#include "game/items/PickUp.h"

namespace morgla {

using IC = InventoryController;

const std::array<IC::Item, 18>& IC::items() {
    static const std::array<Item, 18> table{{
        {"avbitare", &IC::avbitare, &IC::newAvbitare, &IC::haveAvbitare},
        {"doorlock", &IC::doorlock, &IC::newdoorlock, &IC::havedoorlock},
        {"crowbar", &IC::crowbar, &IC::newcrowbar, &IC::havecrowbar},
        {"safekey", &IC::safekey, &IC::newsafekey, &IC::havesafekey},
        {"padlockkey", &IC::padlockkey, &IC::newpadlockkey, &IC::havepadlockkey},
        {"handle", &IC::handle, &IC::newhandle, &IC::havehandle},
        {"sparkPlug", &IC::sparkPlug, &IC::newsparkPlug, &IC::havesparkPlug},
        {"boatKey", &IC::boatKey, &IC::newboatKey, &IC::haveboatKey},
        {"gasCan", &IC::gasCan, &IC::newgasCan, &IC::havegasCan},
        {"shotGun", &IC::shotGun, &IC::newshotGun, &IC::haveshotGun},
        {"burWheel", &IC::burWheel, &IC::newburWheel, &IC::haveburWheel},
        {"boatRatt", &IC::boatRatt, &IC::newboatRatt, &IC::haveboatRatt},
        {"taserGun", &IC::taserGun, &IC::newtaserGun, &IC::havetaserGun},
        {"weaponKey", &IC::weaponKey, &IC::newweaponKey, &IC::haveweaponKey},
        {"securityKey", &IC::securityKey, &IC::newsecurityKey, &IC::havesecurityKey},
        {"wrench", &IC::wrench, &IC::newwrench, &IC::havewrench},
        {"specialKey", &IC::specialKey, &IC::newspecialKey, &IC::havespecialKey},
        {"vas", &IC::vas, &IC::newvas, &IC::havevas},
    }};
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
    if (reach <= 0 || !Physics::linecast(eye, dropAt, kSolid)) return dropAt;
    // The room along a way out from the eye, short of what stands there.
    auto room = [&](Vec3 way) {
        Physics::RaycastHit hit;
        return Physics::raycast(eye, way, hit, reach, kSolid) ? hit.distance - kDropClearance : reach;
    };
    const Vec3 ahead = (dropAt - eye) / reach;
    const Vec3 back{-ahead.x, ahead.y, -ahead.z};
    const float front = room(ahead);
    if (front >= kBodyClearance) return eye + ahead * front;
    const float behind = room(back);
    if (behind >= kBodyClearance) return eye + back * std::min(behind, kBodyClearance + kDropClearance);
    return behind > front ? eye + back * std::max(0.0f, behind) : eye + ahead * std::max(0.0f, front);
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
    // Not read by the hand's operations; the scene may leave them empty.
    d.field("Morgla", &IC::Morgla, MayBeEmpty);
    d.field("Krumlo", &IC::Krumlo, MayBeEmpty);
    d.field("gameController", &IC::gameController, MayBeEmpty);
    d.field("PickUpHolder", &IC::PickUpHolder);
    d.field("mittenRing", &IC::mittenRing);
    d.field("pickUpButton", &IC::pickUpButton);
    d.field("dropPoint", &IC::dropPoint);
    d.field("shootButton", &IC::shootButton);
    d.field("shootRay", &IC::shootRay);
    d.field("shootTaserButton", &IC::shootTaserButton);
    d.field("shootTaserRay", &IC::shootTaserRay);
    d.field("dropObjectButton", &IC::dropObjectButton);
    d.field("placeObject", &IC::placeObject);
    d.field("placeObjectButton", &IC::placeObjectButton, MayBeEmpty);
    for (const Item& i : items()) {
        std::string name = i.name;
        d.field(name, i.model);
        std::string drop = "new" + name;
        if (name == "avbitare") drop = "newAvbitare";
        d.field(drop, i.drop);
        if (i.flag == &IC::havetaserGun) d.field("newtaserGunLoaded", &IC::newtaserGunLoaded);
        std::string flag = "have" + name;
        if (name == "avbitare") flag = "haveAvbitare";
        d.field(flag, i.flag);
    }
    d.field("AvbitarTongText", &IC::AvbitarTongText);
    d.field("CrowbarText", &IC::CrowbarText);
    d.field("PadlockKeyText", &IC::PadlockKeyText);
    d.field("DoorLockText", &IC::DoorLockText);
    d.field("SafeKeyText", &IC::SafeKeyText);
    d.field("handleText", &IC::handleText);
    d.field("sparkPlugText", &IC::sparkPlugText);
    d.field("boatKeyText", &IC::boatKeyText);
    d.field("gasCanText", &IC::gasCanText);
    d.field("shotGunText", &IC::shotGunText);
    d.field("ammoText", &IC::ammoText);
    d.field("burWheelText", &IC::burWheelText);
    d.field("boatRattText", &IC::boatRattText);
    d.field("taserGunText", &IC::taserGunText);
    d.field("taserGunAmmoText", &IC::taserGunAmmoText);
    d.field("weaponKeyText", &IC::weaponKeyText);
    d.field("securityKeyText", &IC::securityKeyText);
    d.field("wrenchText", &IC::wrenchText);
    d.field("specialKeyText", &IC::specialKeyText);
    d.field("NeedShotgunText", &IC::NeedShotgunText);
    d.field("NeedBoatKeyText", &IC::NeedBoatKeyText);
    d.field("NeedCuttingPliersText", &IC::NeedCuttingPliersText);
    d.field("NeedCrowbarText", &IC::NeedCrowbarText);
    d.field("NeedPadlockKeyText", &IC::NeedPadlockKeyText);
    d.field("NeedGasolineText", &IC::NeedGasolineText);
    d.field("NeedDoorHandleText", &IC::NeedDoorHandleText);
    d.field("NeedHandWheelText", &IC::NeedHandWheelText);
    d.field("NeedSafeKeyText", &IC::NeedSafeKeyText);
    d.field("NeedSparkPlugText", &IC::NeedSparkPlugText);
    d.field("NeedboatRattText", &IC::NeedboatRattText);
    d.field("NeedtaserGunText", &IC::NeedtaserGunText);
    d.field("NeedweaponKeyText", &IC::NeedweaponKeyText);
    d.field("NeedsecurityKeyText", &IC::NeedsecurityKeyText);
    d.field("NeedwrenchText", &IC::NeedwrenchText);
    d.field("NeedspecialKeyText", &IC::NeedspecialKeyText);
    d.field("shotgunLoadedText", &IC::shotgunLoadedText);
    d.field("CantopenDoorYetText", &IC::CantopenDoorYetText);
    d.field("TaserGunLoadedText", &IC::TaserGunLoadedText);
    d.field("CantStartTheBoatYetText", &IC::CantStartTheBoatYetText);
    d.field("CantDoThatYetText", &IC::CantDoThatYetText);
    d.field("textTimerOnOff", &IC::textTimerOnOff);
    d.field("textTimer", &IC::textTimer);
    d.field("dropForce", &IC::dropForce);
    // Set by the hand when it drops something.
    d.field("dropObject", &IC::dropObject, MayBeEmpty);
    d.field("objectRB", &IC::objectRB, MayBeEmpty);
    d.method("CheckInventory", &IC::CheckInventory);
    d.method("NoText", &IC::NoText);
    d.method("NoObjectText", &IC::NoObjectText);
}

MORGLA_REGISTER(InventoryController)

}  // namespace morgla
