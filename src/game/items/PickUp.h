#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/routine.h"
#include "engine/scene.h"
#include "game/items/carriedItems.h"
#include "game/items/handLabels.h"

namespace morgla {

class Animation;
class CheckExitDoor;
class InventoryController;

// The player's hand, on the hand holder object. Every frame it casts one ray of 4.5 m from the
// eye (`SeeRay`) along its forward axis, recognises what the player looks at by the tag of the
// object hit, shows the hand button, the ring in the middle of the screen and the item's name
// label, and when the hand button has been pressed (`pickUp`) takes the item into the hand or
// loads a weapon. The carried-item flags, the drop and the hiding of texts belong to the
// InventoryController on `gameController`.
#define PICKUP_ITEM_FIELDS(X, model, drop, ...) X(Ref<GameObject>, model, ) X(TemplateRef, drop, , MayBeEmpty)
#define PickUp_FIELDS(X)                                                                                 \
    /* `Morgla`, `MorglaStartPos`, `dropPoint` (the hand's own drop point is the inventory's), */        \
    /* `placeObjectButton`, `doorRayHolder`, the drop templates and the unread hints are never read. */  \
    X(Ref<GameObject>, gameController, )                                                                 \
    X(Ref<GameObject>, Morgla, , MayBeEmpty)                                                             \
    X(Ref<GameObject>, Krumlo, )                                                                         \
    X(Ref<GameObject>, MorglaStartPos, , MayBeEmpty)                                                     \
    X(Ref<GameObject>, SeeRay, )                                                                         \
    X(int, layerMask, 256)                                                                               \
    X(bool, playerTaken, false) /* set while the player is held: no interaction at all */                \
    X(bool, pickUp, false)      /* set by the hand button, cleared by the target that takes the press */ \
    X(bool, dropObject, false)                                                                           \
    X(bool, placeObject, false)                                                                          \
    X(Ref<GameObject>, pickUpButton, )                                                                   \
    X(Ref<GameObject>, spinnButton, )                                                                    \
    X(Ref<GameObject>, dropPoint, , MayBeEmpty)                                                          \
    X(Ref<GameObject>, dropObjectButton, )                                                               \
    X(Ref<GameObject>, placeObjectButton, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, soundHolder, )                                                                    \
    /* What the uses on locks and machines change. */                                                    \
    X(Ref<GameObject>, kabelAv, )                                                                        \
    X(float, chainCounter, 0)                                                                            \
    X(float, plankaCounter, 0)                                                                           \
    X(Ref<GameObject>, boxLockVind, )                                                                    \
    X(Ref<GameObject>, PushboxLockVind, )                                                                \
    X(Ref<GameObject>, electricityHolder, )                                                              \
    X(Ref<GameObject>, greenLamp, )                                                                      \
    X(Ref<GameObject>, redLamp, )                                                                        \
    X(Ref<GameObject>, chainMainDoor, )                                                                  \
    X(Ref<GameObject>, doorHandleMainDoor, )                                                             \
    X(Ref<GameObject>, boatRattInPlace, )                                                                \
    X(Ref<GameObject>, burDoorClosed, )                                                                  \
    X(Ref<GameObject>, burDoorOpen, )                                                                    \
    X(Ref<GameObject>, kloakLockerDoor, )                                                                \
    X(Ref<GameObject>, kloakSpak, )                                                                      \
    X(Ref<GameObject>, grindKloak, )                                                                     \
    X(Ref<GameObject>, sparkPlugInPlace, )                                                               \
    X(Ref<GameObject>, Bokhylla, )                                                                       \
    X(Ref<GameObject>, NOS, )                                                                            \
    X(Ref<GameObject>, specialKeyInPlace, )                                                              \
    X(Ref<GameObject>, ExtremeLockGaller, )                                                              \
    X(Ref<GameObject>, ExtremeNavStopper, )                                                              \
    X(Ref<GameObject>, GrindWaterSound, )                                                                \
    X(Ref<GameObject>, handWheelInPlace, )                                                               \
    X(Ref<GameObject>, mittenRing, )                                                                     \
    X(bool, playSound, false)                                                                            \
    X(SoundAsset, plockaUppObject, )                                                                     \
    X(SoundAsset, plockaUppCrowbar, )                                                                    \
    X(SoundAsset, plockaUppNyckel, )                                                                     \
    X(SoundAsset, plockaUppGascan, )                                                                     \
    X(SoundAsset, placeDoorLockSound, )                                                                  \
    X(SoundAsset, breakWoodlock, )                                                                       \
    X(SoundAsset, safeDoorSound, )                                                                       \
    X(SoundAsset, safeDoorLockedSound, )                                                                 \
    X(SoundAsset, sparkPlugInPlaceSound, )                                                               \
    X(SoundAsset, openWeaponDoorSound, )                                                                 \
    X(SoundAsset, screwSound, )                                                                          \
    X(SoundAsset, specialKeyInPlaceSound, )                                                              \
    X(SoundAsset, diaryMoveSound, )                                                                      \
    X(SoundAsset, boatrattInPlaceSound, )                                                                \
    X(SoundAsset, tryckNerHandtagSound, )                                                                \
    X(SoundAsset, placeHandtagSound, )                                                                   \
    X(SoundAsset, spinnHandWheelSound, )                                                                 \
    X(SoundAsset, blockedHandWheelSound, )                                                               \
    X(SoundAsset, placeHandWheelSound, )                                                                 \
    X(SoundAsset, PullKloakSpakSound, )                                                                  \
    X(SoundAsset, openKloakLockerSound, )                                                                \
    X(SoundAsset, removePadlockSound, )                                                                  \
    X(SoundAsset, klippKabelSound, )                                                                     \
    X(Ref<GameObject>, doorRayHolder, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, BokhyllaSound, )                                                                  \
    /* For each item: the model shown in the hand and its drop template. */                              \
    CARRIED_ITEMS(PICKUP_ITEM_FIELDS, PICKUP_ITEM_FIELDS, X)                                             \
    /* The weapons in the hand. */                                                                       \
    X(Ref<Animation>, oldShotgunAnim, ) /* the animated shotgun in the hand */                           \
    WEAPON_BUTTON_FIELDS(X)                                                                              \
    X(Ref<GameObject>, taserGunArrow, ) /* the dart shown in the taser */                                \
    X(bool, havetaserGunArrow, false)   /* the taser is loaded */                                        \
    X(bool, oldShotgunLoaded, false)                                                                     \
    X(bool, hardLockOK, false)                                                                           \
    /* Name labels. */                                                                                   \
    X(Ref<GameObject>, safeKeyText, )                                                                    \
    X(Ref<GameObject>, PadlockkeyText, )                                                                 \
    HAND_LABEL_FIELDS(X)                                                                                 \
    X(Ref<GameObject>, ShotgunText, )                                                                    \
    X(Ref<GameObject>, AmmoText, )                                                                       \
    X(Ref<GameObject>, ShotgunLoadedText, )                                                              \
    X(Ref<GameObject>, burwheelText, )                                                                   \
    /* Hint texts. */                                                                                    \
    NEED_HINT_TEXTS(HAND_HINT_FIELD, X)                                                                  \
    X(Ref<GameObject>, CantDoThatYetText, )                                                              \
    X(Ref<GameObject>, extraAmmo1, )                                                                     \
    X(Ref<GameObject>, extraAmmo2, )                                                                     \
    X(Ref<GameObject>, extraAmmo3, )                                                                     \
    X(Ref<GameObject>, extraAmmo4, )                                                                     \
    X(Ref<GameObject>, extraAmmo5, )
class PickUp : public Behaviour {
  public:
    MORGLA_FIELDS(PickUp)

    // How far the hand reaches, metres.
    static constexpr float kReach = 4.5f;

    void awake() override;
    void update() override;
    // Clears the guard of the use actions.
    void audio();
    // The timed steps that follow some uses.
    Routine OpenBurDoor();
    Routine bokhyllaMoves();
    // Shows the extra shells in the weapon locker, as many as the difficulty mode gives.
    void placeExtraAmmoBur();

    // The tags the ray knows, in the order it tests them: the pick-ups, then the targets of the
    // uses on locks and machines.
    static bool isPickUpTag(std::string_view tag);
    static bool isUseTag(std::string_view tag);

    static void declare(ClassDecl<PickUp>& d);

    // A row of the pick-up table (PickUp.cpp).
    struct Row;

    // What the hand shows while a use target is in sight.
    enum class UseShows {
        HandAndRing,    // the hand button and the ring
        WhileCarrying,  // both, only while the needed item is carried
        TurnButton,     // the turn button instead of the hand button, and the ring
        RingOnly,
    };
    // One use target: its tag, the carried item it takes (null: none, the hand works it), the
    // hint shown without that item (null: none), a sound played with the hint, the sound that
    // ends the action (null: the action plays its own), and the action on the hit object, which
    // returns whether it took place. The rows are in the order the ray tests them; the player
    // bot reads them to know which item works which lock.
    struct UseRow {
        const char* tag;
        bool InventoryController::*needs;
        Ref<GameObject> PickUp::*hint;
        SoundAsset PickUp::*refusedSound;
        SoundAsset PickUp::*sound;
        bool (PickUp::*action)(GameObject& hit);
        UseShows shows = UseShows::HandAndRing;
    };
    static std::span<const UseRow> useRows();
    static const UseRow* useRowFor(std::string_view tag);
    // The pick-up tag of the item behind a hand flag ("avbitare" for `haveAvbitare`); empty for
    // none.
    static std::string_view itemTagOf(bool InventoryController::*flag);

  private:
    static const Row* rowFor(std::string_view tag);
    static const std::array<UseRow, 21> kUseRows;
    InventoryController& inventory() const;
    CheckExitDoor& exitDoor() const;
    void nothingInSight();
    void pickUpRow(const Row& row, GameObject& hit);
    void useRow(const UseRow& row, GameObject& hit);
    void offerShell(GameObject& shell);
    void offerDart(GameObject& dart);
    void showLabel(const Ref<GameObject>& label);
    void hideLabels();
    void playOnHand(const SoundAsset& clip);
    void showHint(const Ref<GameObject>& hint);
    // The carried item is gone: its hand model hidden, its flag cleared, nothing dropped.
    void consume(bool InventoryController::*flag);
    // The placing uses end so: no drop on the same press, and no drop button.
    void placed(bool hideRing);

    // The actions of the use rows.
    bool placeDoorLock(GameObject& hit);
    bool openWoodlock(GameObject& hit);
    bool cutCable(GameObject& hit);
    bool cutChain(GameObject& hit);
    bool pryPlank(GameObject& hit);
    bool removePadlock(GameObject& hit);
    bool removeSewerPadlock(GameObject& hit);
    bool openSewerLocker(GameObject& hit);
    bool pullSewerLever(GameObject& hit);
    bool fitHandWheel(GameObject& hit);
    bool turnHandWheel(GameObject& hit);
    bool fitDoorHandle(GameObject& hit);
    bool pressHandle(GameObject& hit);
    bool fitBoatRatt(GameObject& hit);
    bool openSafe(GameObject& hit);
    bool fitSparkPlug(GameObject& hit);
    bool atFuelTank(GameObject& hit);
    bool openWeaponLocker(GameObject& hit);
    bool takeOutScrew(GameObject& hit);
    bool fitSpecialKey(GameObject& hit);
    bool moveDiary(GameObject& hit);
};

}  // namespace morgla
