/*
 * Turns what the player looks at into an action. Unless playerTaken is set, each update casts a
 * ray from SeeRay and looks up the hit object's tag in two tables: kRows for things to take,
 * kUseRows for locks and machines. A hit updates the button, ring and labels; the action waits for
 * pickUp, which is cleared when handled, so one request does one thing. Taking goes through
 * InventoryController, which drops the old item first. Using may consume the carried item, and
 * several uses record their progress in CheckExitDoor.
 */
#include "game/items/PickUp.h"

#include <array>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/escapes/CheckExitDoor.h"
#include "game/items/InventoryController.h"
#include "game/items/checkShotgun.h"
#include "game/items/shootGun.h"
#include "game/need.h"

namespace morgla {

using IC = InventoryController;

// One pick-up tag: the name label shown while it is in sight, the hand flag and the hand model
// it sets, and the sound of taking it. Shells and darts are never carried: they load a weapon.
struct PickUp::Row {
    // Plain rows need nothing beyond the common steps of pickUpRow. Shell and Dart leave it early,
    // while the other kinds add a step of their own after the item is in hand.
    enum Kind { Plain, Shotgun, Taser, SecurityKey, Shell, Dart };
    const char* tag;
    Ref<GameObject> PickUp::*label;  // null: no label (the vase)
    // Null for Shell and Dart, as are model and sound. pickUpRow has to branch off for those two
    // kinds before it uses any of the three.
    bool IC::*flag;
    Ref<GameObject> PickUp::*model;
    SoundAsset PickUp::*sound;
    Kind kind = Plain;
};

namespace {
using Row = PickUp::Row;
// The 18 rows with a flag correspond to the 18 rows of IC::items(). A new carried item needs a row
// in both tables, or CheckInventory cannot drop it and consume() cannot hide its model.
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

}  // namespace

// The comparison is exact, including case: "doorLock" is found, "doorlock" is not. The returned
// pointer leads into a static table and stays valid.
const PickUp::Row* PickUp::rowFor(std::string_view tag) {
    for (const Row& r : kRows)
        if (tag == r.tag) return &r;
    return nullptr;
}

bool PickUp::isPickUpTag(std::string_view tag) {
    return rowFor(tag) != nullptr;
}

// The uses on locks and machines, in the order the ray tests them.
const std::array<PickUp::UseRow, 21> PickUp::kUseRows{{
    {"placedoorlock", &IC::havedoorlock, nullptr, nullptr, &PickUp::placeDoorLockSound,
     &PickUp::placeDoorLock, UseShows::WhileCarrying},
    {"woodlock", &IC::havecrowbar, &PickUp::NeedCrowbarText, nullptr, &PickUp::breakWoodlock,
     &PickUp::openWoodlock},
    {"kabel", &IC::haveAvbitare, &PickUp::NeedCuttingPliersText, nullptr, &PickUp::klippKabelSound,
     &PickUp::cutCable},
    {"chain", &IC::haveAvbitare, &PickUp::NeedCuttingPliersText, nullptr, &PickUp::breakWoodlock,
     &PickUp::cutChain},
    {"planka", &IC::havecrowbar, &PickUp::NeedCrowbarText, nullptr, &PickUp::breakWoodlock,
     &PickUp::pryPlank},
    {"padlock", &IC::havepadlockkey, &PickUp::NeedPadlockKeyText, nullptr, &PickUp::removePadlockSound,
     &PickUp::removePadlock},
    {"padlockkloak", &IC::havepadlockkey, &PickUp::NeedPadlockKeyText, nullptr, &PickUp::removePadlockSound,
     &PickUp::removeSewerPadlock},
    {"kloaklocker", nullptr, nullptr, nullptr, &PickUp::openKloakLockerSound, &PickUp::openSewerLocker},
    {"kloakspak", nullptr, nullptr, nullptr, &PickUp::PullKloakSpakSound, &PickUp::pullSewerLever},
    {"handwheelplace", &IC::haveburWheel, &PickUp::NeedHandWheelText, nullptr, &PickUp::placeHandWheelSound,
     &PickUp::fitHandWheel},
    {"handwheelspinn", nullptr, nullptr, nullptr, nullptr, &PickUp::turnHandWheel, UseShows::TurnButton},
    {"doorhandleplace", &IC::havehandle, &PickUp::NeedDoorHandleText, nullptr, &PickUp::placeHandtagSound,
     &PickUp::fitDoorHandle},
    {"LeaveHouse", nullptr, nullptr, nullptr, &PickUp::tryckNerHandtagSound, &PickUp::pressHandle},
    {"boatrattplace", &IC::haveboatRatt, &PickUp::NeedboatRattText, nullptr, &PickUp::boatrattInPlaceSound,
     &PickUp::fitBoatRatt},
    {"safedoor", &IC::havesafekey, &PickUp::NeedSafeKeyText, &PickUp::safeDoorLockedSound,
     &PickUp::safeDoorSound, &PickUp::openSafe},
    {"sparkplugplace", &IC::havesparkPlug, &PickUp::NeedSparkPlugText, nullptr,
     &PickUp::sparkPlugInPlaceSound, &PickUp::fitSparkPlug},
    {"gasolineplace", &IC::havegasCan, &PickUp::NeedGasolineText, nullptr, nullptr, &PickUp::atFuelTank,
     UseShows::RingOnly},
    {"weaponlockerdoor", &IC::haveweaponKey, &PickUp::NeedweaponKeyText, nullptr,
     &PickUp::openWeaponDoorSound, &PickUp::openWeaponLocker},
    {"screw", &IC::havewrench, &PickUp::NeedwrenchText, nullptr, &PickUp::screwSound, &PickUp::takeOutScrew},
    {"specialkeyhole", &IC::havespecialKey, &PickUp::NeedspecialKeyText, nullptr,
     &PickUp::specialKeyInPlaceSound, &PickUp::fitSpecialKey},
    {"diary", nullptr, nullptr, nullptr, &PickUp::diaryMoveSound, &PickUp::moveDiary},
}};

std::span<const PickUp::UseRow> PickUp::useRows() {
    return kUseRows;
}

// Null means that the tag belongs to no use; update() then goes on to its special tags.
const PickUp::UseRow* PickUp::useRowFor(std::string_view tag) {
    for (const UseRow& r : kUseRows)
        if (tag == r.tag) return &r;
    return nullptr;
}

// Goes from a hand flag back to the pick-up tag, so &IC::havecrowbar gives "crowbar". The null
// test matters because the shell and dart rows hold null flags: without it a null argument would
// return "ammo". An unknown flag gives an empty view.
std::string_view PickUp::itemTagOf(bool IC::*flag) {
    for (const Row& r : kRows)
        if (flag && r.flag == flag) return r.tag;
    return {};
}

bool PickUp::isUseTag(std::string_view tag) {
    return useRowFor(tag) != nullptr;
}

// The inventory, the exit door's state and the shotgun's ammunition are all components of the
// gameController object. They are looked up at each call and not cached here.
InventoryController& PickUp::inventory() const {
    return need<InventoryController>(gameController);
}

CheckExitDoor& PickUp::exitDoor() const {
    return need<CheckExitDoor>(gameController);
}

void PickUp::awake() {
    // 256 is 1 << 8, so the look-ray tests layer 8 alone. InventoryController::dropPlace tests
    // that layer and layer 10 too, so an object on layer 10 can hold back a dropped copy without
    // stopping the look-ray.
    layerMask = 256;
}

// Clears the guard that useRow sets before an action with a sound. update() calls it straight
// after useRow, so the guard does not last into the next frame.
void PickUp::audio() {
    playSound = false;
}

void PickUp::update() {
    // While this is set no ray is cast, so nothing can be taken or used, but the hint timer below
    // still runs.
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
            // Pick-up tags are tried before use tags, so a tag present in both tables would count
            // as an item to take.
            if (const Row* row = rowFor(tag)) {
                pickUpRow(*row, target);
            } else if (const UseRow* use = useRowFor(tag)) {
                useRow(*use, target);
                audio();
            } else if (tag == "Untagged") {
                nothingInSight();
            } else if (tag == "smalldoorLocked") {
                // Hides the hand button alone; the ring, the labels and the turn button keep the
                // state they had.
                pickUpButton->setActive(false);
            } else {
                // The floor ("golv"), gravel ("grus"), the car and every other tag: hand button,
                // ring and labels go, the turn button of the hand wheel stays as it is.
                inventory().NoObjectText();
            }
        }
    }

    // This timer clears hint texts through NoText. The inventory's own timer, started by a drop,
    // clears the item labels as well.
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
    // NoObjectText does not touch the turn button, so it has to be switched off here when the view
    // leaves the hand wheel.
    spinnButton->setActive(false);
    inventory().NoObjectText();
}

// Shows one name label. Another label still up from the item looked at before goes, so two
// names never lie over each other when the view moves straight from one item to the next.
void PickUp::showLabel(const Ref<GameObject>& label) {
    // Labels are compared by the address of their field, so the one in sight is not switched off
    // and on again in each frame. Pass the field itself, not a copy of the Ref.
    for (const Row& r : kRows)
        if (r.label && &(this->*r.label) != &label) (this->*r.label)->setActive(false);
    label->setActive(true);
}

void PickUp::playOnHand(const SoundAsset& clip) {
    need<AudioSource>(*this).playOneShot(clip);
}

// Runs in each frame in which an item is in sight. It keeps the button, ring and label up, and
// takes the item once pickUp is set.
void PickUp::pickUpRow(const Row& row, GameObject& hit) {
    pickUpButton->setActive(true);
    mittenRing->setActive(true);
    if (row.label) showLabel(this->*row.label);
    if (!pickUp) return;
    if (row.kind == Row::Shell) return offerShell(hit);
    if (row.kind == Row::Dart) return offerDart(hit);

    pickUp = false;
    InventoryController& inv = inventory();
    // This has to come before the new flag is set. carried() returns the first set flag in table
    // order, so with two set it could drop the new item and leave the old one in hand.
    inv.CheckInventory();  // the carried item, if any, is dropped first
    inv.*row.flag = true;
    // Nothing below may use hit any more; the remaining steps work from the row, which is static.
    destroy(&hit);
    (this->*row.model)->setActive(true);

    if (row.kind == Row::Shotgun) {
        checkShotgun& gun = need<checkShotgun>(gameController);
        // The load belongs to checkShotgun on the gameController, not to the gun lying in the
        // scene. Dropping the gun and taking it again therefore finds the same state, and the
        // clip, buttons and sound follow it.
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
        // The dart state is kept in this component while the taser lies on the floor, so the
        // model's dart must be set both ways here. The buttons need no else branch: dropping the
        // taser has already hidden them.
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

    // CheckInventory hid this button at the start of the exchange, so it can be shown again only
    // after that call.
    dropObjectButton->setActive(true);
    mittenRing->setActive(false);
    if (row.label) (this->*row.label)->setActive(false);
    playOnHand(this->*row.sound);
}

// A shell is used up only when the shotgun is in hand and has room. Without the gun a hint appears
// and the shell stays in place.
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
    // With kCapacity - 1 shells loaded, this one brings the count to kCapacity, and the next one
    // is refused by the branch below.
    if (gun.HowMuchAmmo < checkShotgun::kCapacity) {
        gun.HowMuchAmmo += 1;
        gun.Loaded = true;
        // The shootGun component sits on the shootRay object, so it is reached through that
        // reference and not through the gameController.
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

// Works like offerShell, but with a single yes-or-no load. CheckInventory reads havetaserGunArrow
// through PickUpHolder to choose between the loaded and the empty taser template.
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

// ---- Uses on locks and machines -----------------------------------------------------------------

void PickUp::hideLabels() {
    // useRow calls this in each frame, so the name of an item seen just before does not stay up
    // over a lock or machine.
    for (const Row& r : kRows)
        if (r.label) (this->*r.label)->setActive(false);
}

// Clears the other hints first so that two never overlap, and restarts the timer. If an old hint
// had been up for 2.5 seconds, the new one would otherwise vanish after half a second.
void PickUp::showHint(const Ref<GameObject>& hint) {
    inventory().NoText();
    hint->setActive(true);
    textTimer = 0;
    textTimerOnOff = true;
}

// Uses up a carried item: the flag goes and the hand model is hidden, but no copy is dropped as
// CheckInventory would do. The drop button is left to the caller, which hides it itself or through
// placed().
void PickUp::consume(bool IC::*flag) {
    InventoryController& inv = inventory();
    inv.*flag = false;
    for (const IC::Item& item : IC::items())
        if (item.flag == flag) (inv.*item.model)->setActive(false);
}

void PickUp::placed(bool hideRing) {
    pickUp = false;
    dropObject = false;
    dropObjectButton->setActive(false);
    if (hideRing) mittenRing->setActive(false);
}

// Runs in each frame in which a use spot is in sight. The display part comes first and needs no
// request; below it, one request leads either to a refusal or to the row's action.
void PickUp::useRow(const UseRow& row, GameObject& hit) {
    // A row that needs no item counts as carried, so its action is not refused for an empty hand.
    const bool carried = !row.needs || inventory().*row.needs;
    hideLabels();
    switch (row.shows) {
        case UseShows::HandAndRing:
            pickUpButton->setActive(true);
            mittenRing->setActive(true);
            break;
        case UseShows::WhileCarrying:
            // The button and ring follow the hand: without the item the spot gives no sign that it
            // can be used.
            pickUpButton->setActive(carried);
            mittenRing->setActive(carried);
            break;
        case UseShows::TurnButton:
            // The turn button takes the place of the hand button, which may still be up from the
            // object looked at before.
            spinnButton->setActive(true);
            pickUpButton->setActive(false);
            mittenRing->setActive(true);
            break;
        case UseShows::RingOnly:
            // The hand button is deliberately not set in this case and keeps its earlier state.
            mittenRing->setActive(true);
            break;
    }
    if (!pickUp) return;
    // Cleared before the outcome is known, so a refused request is used up too and does not repeat
    // in the next frame.
    pickUp = false;
    if (!carried) {
        if (row.hint) {
            showHint(this->*row.hint);
        } else {
            // Reached by rows without a hint, such as the door lock's place: an older hint is
            // removed and no new one appears.
            inventory().NoText();
            textTimer = 0;
        }
        if (row.refusedSound) playOnHand(this->*row.refusedSound);
        return;
    }
    if (playSound) return;
    if (row.sound) playSound = true;
    // The action runs first and its result decides about the sound: placeDoorLock returns false
    // when no fixture takes the lock, and the spot stays silent. Rows without a sound, such as the
    // hand wheel, may play their own inside the action.
    if ((this->*row.action)(hit) && row.sound) playOnHand(this->*row.sound);
}

bool PickUp::placeDoorLock(GameObject& hit) {
    // The lock fixture of the door spot takes the lock; a spot without one keeps the lock in hand.
    if (!callOn(hit, "PlaceDoorLock", "placeLock")) return false;
    // The lock leaves the hand only after the fixture has accepted it, so this must stay below the
    // test.
    consume(&IC::havedoorlock);
    placed(true);
    return true;
}

bool PickUp::openWoodlock(GameObject& hit) {
    need<Animation>(&hit).play("openWoodlock");
    // "Untagged" is in neither table, so from the next ray on this spot counts as nothing in sight
    // and its action cannot run again. Many of the actions below end the same way.
    hit.setTag("Untagged");
    return true;
}

bool PickUp::cutCable(GameObject& hit) {
    exitDoor().electricityBort = true;
    electricityHolder->setActive(false);
    redLamp->setActive(false);
    greenLamp->setActive(true);
    kabelAv->setActive(true);
    // The whole cable is switched off and kabelAv shown in its place, so unlike the other spots it
    // needs no new tag.
    hit.setActive(false);
    return true;
}

// The first chain is cut; the second (and any after it) lets the box fall.
bool PickUp::cutChain(GameObject& hit) {
    need<Animation>(&hit).play("CutChain");
    // The cut chain keeps its tag; switching off its box collider is what stops the look-ray from
    // finding it again and counting it twice.
    need<BoxCollider>(&hit).setEnabled(false);
    if (chainCounter < 1) {
        chainCounter += 1;
    } else {
        need<Rigidbody>(boxLockVind).setKinematic(false);
        PushboxLockVind->setActive(true);
        NOS->setActive(true);
    }
    return true;
}

// Each plank falls when pried off; the second one frees the door of its planks.
bool PickUp::pryPlank(GameObject& hit) {
    // Read before the count changes: the first plank sees 0 and raises it to 1, the next sees 1.
    // The count stops there, so a further plank would also count as the second.
    const bool second = plankaCounter >= 1;
    if (!second) plankaCounter += 1;
    need<Rigidbody>(&hit).setKinematic(false);
    hit.setTag("Untagged");
    if (second) exitDoor().plankorBort = true;
    return true;
}

// The key is not consumed. The sewer padlock needs the same flag, so one key can serve both locks
// in either order.
bool PickUp::removePadlock(GameObject& hit) {
    exitDoor().hangLockBort = true;
    need<Rigidbody>(&hit).setKinematic(false);
    hit.setTag("Untagged");
    need<Animation>(chainMainDoor).play("ChainMainDoor");
    return true;
}

// Starts the sewer steps: the lever appears, and the locker door gets the tag that lets
// openSewerLocker run on it. Setting that tag earlier would let the door open with the padlock
// still on.
bool PickUp::removeSewerPadlock(GameObject& hit) {
    need<Rigidbody>(&hit).setKinematic(false);
    kloakSpak->setActive(true);
    hit.setTag("Untagged");
    kloakLockerDoor->setTag("kloaklocker");
    return true;
}

bool PickUp::openSewerLocker(GameObject& hit) {
    need<Animation>(&hit).play("kloakLockerOpen");
    hit.setTag("Untagged");
    return true;
}

bool PickUp::pullSewerLever(GameObject& hit) {
    // The exit door's flag is set at once; the lever and grating clips merely show the result.
    exitDoor().grindBoatBort = true;
    need<Animation>(&hit).play("kloakSpak");
    need<Animation>(grindKloak).play("GrindKloakOpen");
    GrindWaterSound->setActive(true);
    hit.setTag("Untagged");
    return true;
}

bool PickUp::fitHandWheel(GameObject& hit) {
    consume(&IC::haveburWheel);
    handWheelInPlace->setActive(true);
    hit.setTag("Untagged");
    placed(true);
    return true;
}

// The fitted wheel turns unless the hard lock's screw still holds it.
bool PickUp::turnHandWheel(GameObject& hit) {
    CheckExitDoor& door = exitDoor();
    // The wheel turns if the hard lock is not active, or if takeOutScrew has set hardLockOK.
    if (!door.hardLockActivated || hardLockOK) {
        playSound = true;
        door.burBort = true;
        need<Animation>(&hit).play("handWheelSpinn");
        hit.setTag("Untagged");
        spinnButton->setActive(false);
        mittenRing->setActive(false);
        pickUp = false;
        playOnHand(spinnHandWheelSound);
        // burBort is already set by now; the routine only swaps the visible doors later.
        startRoutine(OpenBurDoor());
    } else {
        // The blocked wheel keeps its tag, so it can be tried again once the screw is out.
        need<Animation>(&hit).play("handWheelBlocked");
        inventory().NoText();
        playOnHand(blockedHandWheelSound);
        textTimer = 0;
        CantDoThatYetText->setActive(true);
        textTimerOnOff = true;
    }
    return true;
}

bool PickUp::fitDoorHandle(GameObject& hit) {
    exitDoor().handtagOK = true;
    consume(&IC::havehandle);
    // The same spot now changes its meaning: the next request on it finds the "LeaveHouse" row and
    // runs pressHandle.
    hit.setTag("LeaveHouse");
    doorHandleMainDoor->setActive(true);
    // The ring stays on because the spot remains usable under its new tag.
    placed(false);
    return true;
}

// Neither the tag nor the hand changes, so the handle can be pressed repeatedly, and each press
// starts the exit door's routine.
bool PickUp::pressHandle(GameObject&) {
    startRoutine(exitDoor().openExitdoor());
    return true;
}

bool PickUp::fitBoatRatt(GameObject& hit) {
    exitDoor().rattBoatOK = true;
    consume(&IC::haveboatRatt);
    hit.setTag("Untagged");
    boatRattInPlace->setActive(true);
    dropObjectButton->setActive(false);
    return true;
}

bool PickUp::openSafe(GameObject& hit) {
    need<Animation>(&hit).play("SafeDoorOpen");
    hit.setTag("Untagged");
    return true;
}

bool PickUp::fitSparkPlug(GameObject& hit) {
    exitDoor().sparkPlugOK = true;
    consume(&IC::havesparkPlug);
    sparkPlugInPlace->setActive(true);
    hit.setTag("Untagged");
    placed(true);
    return true;
}

// Filling the tank is the boat's own business.
bool PickUp::atFuelTank(GameObject&) {
    // The row still has a purpose: it shows the ring and, when the can is not carried, the
    // gasoline hint.
    return false;
}

bool PickUp::openWeaponLocker(GameObject& hit) {
    need<Animation>(&hit).play("WeaponLockerDoorOpen");
    hit.setTag("Untagged");
    // The new tag above keeps this to one run per locker door.
    placeExtraAmmoBur();
    return true;
}

bool PickUp::takeOutScrew(GameObject& hit) {
    // turnHandWheel reads this flag; without it an active hard lock keeps the wheel blocked.
    hardLockOK = true;
    need<Animation>(&hit).play("screwOut");
    hit.setTag("Untagged");
    return true;
}

bool PickUp::fitSpecialKey(GameObject& hit) {
    specialKeyInPlace->setActive(true);
    hit.setTag("Untagged");
    consume(&IC::havespecialKey);
    need<Animation>(ExtremeLockGaller).play("ExtremeGallerOpen");
    ExtremeNavStopper->setActive(false);
    placed(true);
    return true;
}

bool PickUp::moveDiary(GameObject& hit) {
    need<Animation>(&hit).play("diaryMove");
    hit.setTag("Untagged");
    startRoutine(bokhyllaMoves());
    return true;
}

Routine PickUp::OpenBurDoor() {
    co_await Wait(1.8f);
    burDoorClosed->setActive(false);
    burDoorOpen->setActive(true);
}

// The diary's own clip gets a head start of the first wait before the bookcase moves. The second
// wait sets how long the sound object stays on.
Routine PickUp::bokhyllaMoves() {
    co_await Wait(2);
    need<Animation>(Bokhylla).play("BokhyllaMove");
    BokhyllaSound->setActive(true);
    co_await Wait(5);
    BokhyllaSound->setActive(false);
}

// The difficulty decides how many shells appear, counted from extraAmmo1: Hard shows just that
// one, Easy all five. An unknown stored value leaves the count at 0, and none are shown.
void PickUp::placeExtraAmmoBur() {
    int shells = 0;
    switch (Settings::getInt(GameSettings::kDiffData)) {
        case GameSettings::Normal:
            shells = 3;
            break;
        case GameSettings::Easy:
            shells = 5;
            break;
        case GameSettings::Hard:
            shells = 1;
            break;
        case GameSettings::Practice:
            shells = 3;
            break;
        default:
            break;
    }
    const std::array<Ref<GameObject>*, 5> extra{&extraAmmo1, &extraAmmo2, &extraAmmo3, &extraAmmo4,
                                                &extraAmmo5};
    // No case may give more than 5, the size of the array, or the index would run past its end.
    for (int i = 0; i < shells; ++i) (*extra[i])->setActive(true);
}

void PickUp::declare(ClassDecl<PickUp>& d) {
    declareFields(d);
    d.method("audio", &PickUp::audio);
    d.method("placeExtraAmmoBur", &PickUp::placeExtraAmmoBur);
}

MORGLA_REGISTER(PickUp)

}  // namespace morgla
