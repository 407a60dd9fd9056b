#include "game/items/PickUp.h"

#include <array>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/items/InventoryController.h"
#include "game/items/checkShotgun.h"
#include "game/items/shootGun.h"
#include "game/need.h"

namespace morgla {

using IC = InventoryController;

// One pick-up tag: the name label shown while it is in sight, the hand flag and the hand model
// it sets, and the sound of taking it. Shells and darts are never carried: they load a weapon.
struct PickUp::Row {
    enum Kind { Plain, Shotgun, Taser, SecurityKey, Shell, Dart };
    const char* tag;
    Ref<GameObject> PickUp::*label;  // null: no label (the vase)
    bool IC::*flag;
    Ref<GameObject> PickUp::*model;
    SoundAsset PickUp::*sound;
    Kind kind = Plain;
};

namespace {
using Row = PickUp::Row;
const std::array<Row, 20> kRows{{
    {"avbitare", &PickUp::AvbitarTongText, &IC::haveAvbitare, &PickUp::avbitare, &PickUp::plockaUppObject},
    {"doorLock", &PickUp::DoorLockText, &IC::havedoorlock, &PickUp::doorlock, &PickUp::plockaUppObject},
    {"crowbar", &PickUp::CrowbarText, &IC::havecrowbar, &PickUp::crowbar, &PickUp::plockaUppCrowbar},
    {"safekey", &PickUp::safeKeyText, &IC::havesafekey, &PickUp::safekey, &PickUp::plockaUppNyckel},
    {"padlockkey", &PickUp::PadlockkeyText, &IC::havepadlockkey, &PickUp::padlockkey,
     &PickUp::plockaUppNyckel},
    {"handle", &PickUp::handleText, &IC::havehandle, &PickUp::handle, &PickUp::plockaUppObject},
    {"sparkplug", &PickUp::sparkPlugText, &IC::havesparkPlug, &PickUp::sparkPlug, &PickUp::plockaUppObject},
    {"boatkey", &PickUp::boatKeyText, &IC::haveboatKey, &PickUp::boatKey, &PickUp::plockaUppObject},
    {"gascan", &PickUp::gasCanText, &IC::havegasCan, &PickUp::gasCan, &PickUp::plockaUppGascan},
    {"shotgun", &PickUp::ShotgunText, &IC::haveshotGun, &PickUp::shotGun, &PickUp::plockaUppObject,
     Row::Shotgun},
    {"ammo", &PickUp::AmmoText, nullptr, nullptr, nullptr, Row::Shell},
    {"doorburwheel", &PickUp::burwheelText, &IC::haveburWheel, &PickUp::burWheel, &PickUp::plockaUppObject},
    {"boatratt", &PickUp::boatRattText, &IC::haveboatRatt, &PickUp::boatRatt, &PickUp::plockaUppObject},
    {"tasergun", &PickUp::taserGunText, &IC::havetaserGun, &PickUp::taserGun, &PickUp::plockaUppObject,
     Row::Taser},
    {"taserarrow", &PickUp::taserGunAmmoText, nullptr, nullptr, nullptr, Row::Dart},
    {"weaponkey", &PickUp::weaponKeyText, &IC::haveweaponKey, &PickUp::weaponKey, &PickUp::plockaUppObject},
    {"securitykey", &PickUp::securityKeyText, &IC::havesecurityKey, &PickUp::securityKey,
     &PickUp::plockaUppObject, Row::SecurityKey},
    {"wrench", &PickUp::wrenchText, &IC::havewrench, &PickUp::wrench, &PickUp::plockaUppObject},
    {"specialkey", &PickUp::specialKeyText, &IC::havespecialKey, &PickUp::specialKey,
     &PickUp::plockaUppObject},
    {"vas", nullptr, &IC::havevas, &PickUp::vas, &PickUp::plockaUppObject},
}};

// Targets of the uses on locks and machines, in the order the ray tests them.
constexpr std::array<std::string_view, 21> kUseTags{
    "placedoorlock", "woodlock",       "kabel",     "chain",          "planka",         "padlock",
    "padlockkloak",  "kloaklocker",    "kloakspak", "handwheelplace", "handwheelspinn", "doorhandleplace",
    "LeaveHouse",    "boatrattplace",  "safedoor",  "sparkplugplace", "gasolineplace",  "weaponlockerdoor",
    "screw",         "specialkeyhole", "diary"};

}  // namespace

const PickUp::Row* PickUp::rowFor(std::string_view tag) {
    for (const Row& r : kRows)
        if (tag == r.tag) return &r;
    return nullptr;
}

bool PickUp::isPickUpTag(std::string_view tag) {
    return rowFor(tag) != nullptr;
}

bool PickUp::isUseTag(std::string_view tag) {
    for (std::string_view t : kUseTags)
        if (t == tag) return true;
    return false;
}

InventoryController& PickUp::inventory() const {
    return need<InventoryController>(gameController);
}

void PickUp::awake() {
    layerMask = 256;
}

void PickUp::audio() {
    playSound = false;
}

void PickUp::update() {
    if (playerTaken) {
        pickUpButton->setActive(false);
        spinnButton->setActive(false);
    } else {
        Transform& eye = SeeRay->transform();
        Physics::RaycastHit hit;
        if (!Physics::raycast(eye.position(), eye.forward(), hit, kReach, layerMask)) {
            nothingInSight();
        } else {
            GameObject& target = *hit.object;
            const std::string& tag = target.tag();
            if (const Row* row = rowFor(tag)) {
                pickUpRow(*row, target);
            } else if (isUseTag(tag)) {
                // The uses on locks and machines come with their own rules; until then a target
                // is treated like any other tagged thing.
                inventory().NoObjectText();
            } else if (tag == "Untagged") {
                nothingInSight();
            } else if (tag == "smalldoorLocked") {
                pickUpButton->setActive(false);
            } else {
                // The floor ("golv"), gravel ("grus"), the car and every other tag: hand button,
                // ring and labels go, the turn button of the hand wheel stays as it is.
                inventory().NoObjectText();
            }
        }
    }

    if (textTimerOnOff) {
        textTimer += Time::deltaTime();
        if (textTimer > 3) {
            textTimer = 0;
            textTimerOnOff = false;
            inventory().NoText();
        }
    }
}

void PickUp::nothingInSight() {
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
    spinnButton->setActive(false);
    inventory().NoObjectText();
}

// Shows one name label. Another label still up from the item looked at before goes, so two
// names never lie over each other when the view moves straight from one item to the next.
void PickUp::showLabel(const Ref<GameObject>& label) {
    for (const Row& r : kRows)
        if (r.label && &(this->*r.label) != &label) (this->*r.label)->setActive(false);
    label->setActive(true);
}

void PickUp::playOnHand(const SoundAsset& clip) {
    need<AudioSource>(*this).playOneShot(clip);
}

void PickUp::pickUpRow(const Row& row, GameObject& hit) {
    pickUpButton->setActive(true);
    mittenRing->setActive(true);
    if (row.label) showLabel(this->*row.label);
    if (!pickUp) return;
    if (row.kind == Row::Shell) return offerShell(hit);
    if (row.kind == Row::Dart) return offerDart(hit);

    pickUp = false;
    InventoryController& inv = inventory();
    inv.CheckInventory();  // the carried item, if any, is dropped first
    inv.*row.flag = true;
    destroy(&hit);
    (this->*row.model)->setActive(true);

    if (row.kind == Row::Shotgun) {
        checkShotgun& gun = need<checkShotgun>(gameController);
        if (gun.Loaded) {
            oldShotgunAnim->play("Load");
            shootButton->setActive(true);
            shootRay->setActive(true);
            need<soundEffects>(soundHolder).loadedPickup();
        } else {
            oldShotgunAnim->play("OpenEmpty");
            shootButton->setActive(false);
            shootRay->setActive(false);
            need<soundEffects>(soundHolder).emptyShotgun();
        }
    } else if (row.kind == Row::Taser) {
        taserGunArrow->setActive(havetaserGunArrow);
        if (havetaserGunArrow) {
            shootTaserButton->setActive(true);
            shootTaserRay->setActive(true);
        }
    } else if (row.kind == Row::SecurityKey) {
        // The key was the one Krumlo carries: he has it no more. (His knock-out controller is
        // declared with the knock-outs; until then it is told by name, where it exists.)
        setFieldOf(*gameController, "krumloRestart", "SecurityKeyGone", true);
        need<EnemyAIKrumlo>(Krumlo).haveSecurityKey = false;
    }

    dropObjectButton->setActive(true);
    mittenRing->setActive(false);
    if (row.label) (this->*row.label)->setActive(false);
    playOnHand(this->*row.sound);
}

void PickUp::offerShell(GameObject& shell) {
    pickUp = false;
    InventoryController& inv = inventory();
    if (!inv.haveshotGun) {
        inv.NoText();
        NeedShotgunText->setActive(true);
        textTimerOnOff = true;
        return;
    }
    checkShotgun& gun = need<checkShotgun>(gameController);
    if (gun.HowMuchAmmo < checkShotgun::kCapacity) {
        gun.HowMuchAmmo += 1;
        gun.Loaded = true;
        need<shootGun>(shootRay).readyToShoot = true;
        destroy(&shell);
        shootButton->setActive(true);
        shootRay->setActive(true);
        oldShotgunAnim->play("Load");
        mittenRing->setActive(false);
        AmmoText->setActive(false);
        playOnHand(plockaUppObject);
        need<soundEffects>(soundHolder).loadShotgun();
    } else if (gun.HowMuchAmmo == checkShotgun::kCapacity) {
        // Full: the shell stays where it lies.
        oldShotgunLoaded = true;
        ShotgunLoadedText->setActive(true);
        textTimerOnOff = true;
    }
}

void PickUp::offerDart(GameObject& dart) {
    pickUp = false;
    if (!inventory().havetaserGun) {
        NeedtaserGunText->setActive(true);
        textTimerOnOff = true;
    } else if (havetaserGunArrow) {
        // The taser holds one dart.
        TaserGunLoadedText->setActive(true);
        textTimerOnOff = true;
    } else {
        havetaserGunArrow = true;
        taserGunArrow->setActive(true);
        shootTaserButton->setActive(true);
        shootTaserRay->setActive(true);
        taserGunAmmoText->setActive(false);
        destroy(&dart);
    }
}

void PickUp::declare(ClassDecl<PickUp>& d) {
    declareFields(d);
    d.method("audio", &PickUp::audio);
}

MORGLA_REGISTER(PickUp)

}  // namespace morgla
