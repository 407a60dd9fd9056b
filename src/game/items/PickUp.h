#pragma once

#include <string_view>

#include "engine/scene.h"
#include "game/items/carriedItems.h"
#include "game/items/handLabels.h"

namespace morgla {

class Animation;
class InventoryController;

// The player's hand, on the hand holder object. Every frame it casts one ray of 4.5 m from the
// eye (`SeeRay`) along its forward axis, recognises what the player looks at by the tag of the
// object hit, shows the hand button, the ring in the middle of the screen and the item's name
// label, and when the hand button has been pressed (`pickUp`) takes the item into the hand or
// loads a weapon. The carried-item flags, the drop and the hiding of texts belong to the
// InventoryController on `gameController`.
#define PICKUP_ITEM_FIELDS(X, model, drop, ...) X(Ref<GameObject>, model, ) X(TemplateRef, drop, , MayBeEmpty)
#define PickUp_FIELDS(X)                                                                                 \
    /* Fields read only by the uses on locks and machines may stay empty until those uses exist; */      \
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
    X(Ref<GameObject>, kabelAv, , MayBeEmpty)                                                            \
    X(float, chainCounter, 0)                                                                            \
    X(float, plankaCounter, 0)                                                                           \
    X(Ref<GameObject>, boxLockVind, , MayBeEmpty)                                                        \
    X(Ref<GameObject>, PushboxLockVind, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, electricityHolder, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, greenLamp, , MayBeEmpty)                                                          \
    X(Ref<GameObject>, redLamp, , MayBeEmpty)                                                            \
    X(Ref<GameObject>, chainMainDoor, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, doorHandleMainDoor, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, boatRattInPlace, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, burDoorClosed, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, burDoorOpen, , MayBeEmpty)                                                        \
    X(Ref<GameObject>, kloakLockerDoor, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, kloakSpak, , MayBeEmpty)                                                          \
    X(Ref<GameObject>, grindKloak, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, sparkPlugInPlace, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, Bokhylla, , MayBeEmpty)                                                           \
    X(Ref<GameObject>, NOS, , MayBeEmpty)                                                                \
    X(Ref<GameObject>, specialKeyInPlace, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, ExtremeLockGaller, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, ExtremeNavStopper, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, GrindWaterSound, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, handWheelInPlace, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, mittenRing, )                                                                     \
    X(bool, playSound, false)                                                                            \
    X(SoundAsset, plockaUppObject, )                                                                     \
    X(SoundAsset, plockaUppCrowbar, )                                                                    \
    X(SoundAsset, plockaUppNyckel, )                                                                     \
    X(SoundAsset, plockaUppGascan, )                                                                     \
    X(SoundAsset, placeDoorLockSound, , MayBeEmpty)                                                      \
    X(SoundAsset, breakWoodlock, , MayBeEmpty)                                                           \
    X(SoundAsset, safeDoorSound, , MayBeEmpty)                                                           \
    X(SoundAsset, safeDoorLockedSound, , MayBeEmpty)                                                     \
    X(SoundAsset, sparkPlugInPlaceSound, , MayBeEmpty)                                                   \
    X(SoundAsset, openWeaponDoorSound, , MayBeEmpty)                                                     \
    X(SoundAsset, screwSound, , MayBeEmpty)                                                              \
    X(SoundAsset, specialKeyInPlaceSound, , MayBeEmpty)                                                  \
    X(SoundAsset, diaryMoveSound, , MayBeEmpty)                                                          \
    X(SoundAsset, boatrattInPlaceSound, , MayBeEmpty)                                                    \
    X(SoundAsset, tryckNerHandtagSound, , MayBeEmpty)                                                    \
    X(SoundAsset, placeHandtagSound, , MayBeEmpty)                                                       \
    X(SoundAsset, spinnHandWheelSound, , MayBeEmpty)                                                     \
    X(SoundAsset, blockedHandWheelSound, , MayBeEmpty)                                                   \
    X(SoundAsset, placeHandWheelSound, , MayBeEmpty)                                                     \
    X(SoundAsset, PullKloakSpakSound, , MayBeEmpty)                                                      \
    X(SoundAsset, openKloakLockerSound, , MayBeEmpty)                                                    \
    X(SoundAsset, removePadlockSound, , MayBeEmpty)                                                      \
    X(SoundAsset, klippKabelSound, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, doorRayHolder, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, BokhyllaSound, , MayBeEmpty)                                                      \
    /* For each item: the model shown in the hand and its drop template. */                              \
    CARRIED_ITEMS(PICKUP_ITEM_FIELDS, PICKUP_ITEM_FIELDS, X)                                             \
    /* The weapons in the hand. */                                                                       \
    X(Ref<Animation>, oldShotgunAnim, ) /* the animated shotgun in the hand */                           \
    X(Ref<GameObject>, shootButton, )                                                                    \
    X(Ref<GameObject>, shootRay, )                                                                       \
    X(Ref<GameObject>, shootTaserButton, )                                                               \
    X(Ref<GameObject>, shootTaserRay, )                                                                  \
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
    /* The hints the hand shows itself; the others belong to the uses on locks and machines. */          \
    X(Ref<GameObject>, NeedBoatKeyText, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, NeedCuttingPliersText, , MayBeEmpty)                                              \
    X(Ref<GameObject>, NeedCrowbarText, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, NeedPadlockKeyText, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, NeedGasolineText, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, NeedDoorHandleText, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, NeedHandWheelText, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, NeedSafeKeyText, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, NeedSparkPlugText, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, NeedboatRattText, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, NeedweaponKeyText, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, NeedsecurityKeyText, , MayBeEmpty)                                                \
    X(Ref<GameObject>, NeedwrenchText, , MayBeEmpty)                                                     \
    X(Ref<GameObject>, NeedspecialKeyText, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, CantDoThatYetText, , MayBeEmpty)                                                  \
    X(Ref<GameObject>, extraAmmo1, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, extraAmmo2, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, extraAmmo3, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, extraAmmo4, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, extraAmmo5, , MayBeEmpty)
class PickUp : public Behaviour {
  public:
    MORGLA_FIELDS(PickUp)

    // How far the hand reaches, metres.
    static constexpr float kReach = 4.5f;

    void awake() override;
    void update() override;
    // Clears the guard of the use actions.
    void audio();

    // The tags the ray knows, in the order it tests them: the pick-ups, then the targets of the
    // uses on locks and machines.
    static bool isPickUpTag(std::string_view tag);
    static bool isUseTag(std::string_view tag);

    static void declare(ClassDecl<PickUp>& d);

    // A row of the pick-up table (PickUp.cpp).
    struct Row;

  private:
    static const Row* rowFor(std::string_view tag);
    InventoryController& inventory() const;
    void nothingInSight();
    void pickUpRow(const Row& row, GameObject& hit);
    void offerShell(GameObject& shell);
    void offerDart(GameObject& dart);
    void showLabel(const Ref<GameObject>& label);
    void playOnHand(const SoundAsset& clip);
};

}  // namespace morgla
