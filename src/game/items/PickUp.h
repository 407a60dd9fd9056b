#pragma once

#include <string_view>

#include "engine/scene.h"

namespace morgla {

class Animation;
class InventoryController;

// The player's hand, on the hand holder object. Every frame it casts one ray of 4.5 m from the
// eye (`SeeRay`) along its forward axis, recognises what the player looks at by the tag of the
// object hit, shows the hand button, the ring in the middle of the screen and the item's name
// label, and when the hand button has been pressed (`pickUp`) takes the item into the hand or
// loads a weapon. The carried-item flags, the drop and the hiding of texts belong to the
// InventoryController on `gameController`.
class PickUp : public Behaviour {
  public:
    Ref<GameObject> gameController;
    Ref<GameObject> Morgla, Krumlo, MorglaStartPos;
    Ref<GameObject> SeeRay;
    int layerMask = 256;
    bool playerTaken = false;  // set while the player is held: no interaction at all
    bool pickUp = false;       // set by the hand button, cleared by the target that takes the press
    bool dropObject = false, placeObject = false;
    Ref<GameObject> pickUpButton, spinnButton;
    Ref<GameObject> dropPoint, dropObjectButton, placeObjectButton;
    Ref<GameObject> soundHolder;

    // What the uses on locks and machines change.
    Ref<GameObject> kabelAv;
    float chainCounter = 0, plankaCounter = 0;
    Ref<GameObject> boxLockVind, PushboxLockVind, electricityHolder, greenLamp, redLamp, chainMainDoor,
        doorHandleMainDoor, boatRattInPlace, burDoorClosed, burDoorOpen, kloakLockerDoor, kloakSpak,
        grindKloak, sparkPlugInPlace, Bokhylla, NOS, specialKeyInPlace, ExtremeLockGaller, ExtremeNavStopper,
        GrindWaterSound, handWheelInPlace;
    Ref<GameObject> mittenRing;
    bool playSound = false;

    SoundAsset plockaUppObject, plockaUppCrowbar, plockaUppNyckel, plockaUppGascan;
    SoundAsset placeDoorLockSound, breakWoodlock, safeDoorSound, safeDoorLockedSound, sparkPlugInPlaceSound,
        openWeaponDoorSound, screwSound, specialKeyInPlaceSound, diaryMoveSound, boatrattInPlaceSound,
        tryckNerHandtagSound, placeHandtagSound, spinnHandWheelSound, blockedHandWheelSound,
        placeHandWheelSound, PullKloakSpakSound, openKloakLockerSound, removePadlockSound, klippKabelSound;
    Ref<GameObject> doorRayHolder, BokhyllaSound;

    // For each item: the model shown in the hand and its drop template.
    Ref<GameObject> avbitare;
    TemplateRef newAvbitare;
    Ref<GameObject> doorlock;
    TemplateRef newdoorlock;
    Ref<GameObject> crowbar;
    TemplateRef newcrowbar;
    Ref<GameObject> safekey;
    TemplateRef newsafekey;
    Ref<GameObject> padlockkey;
    TemplateRef newpadlockkey;
    Ref<GameObject> handle;
    TemplateRef newhandle;
    Ref<GameObject> sparkPlug;
    TemplateRef newsparkPlug;
    Ref<GameObject> boatKey;
    TemplateRef newboatKey;
    Ref<GameObject> gasCan;
    TemplateRef newgasCan;
    Ref<GameObject> shotGun;
    TemplateRef newshotGun;
    Ref<Animation> oldShotgunAnim;  // the animated shotgun in the hand
    Ref<GameObject> shootButton, shootRay;
    Ref<GameObject> burWheel;
    TemplateRef newburWheel;
    Ref<GameObject> boatRatt;
    TemplateRef newboatRatt;
    Ref<GameObject> taserGun;
    TemplateRef newtaserGun;
    Ref<GameObject> shootTaserButton, shootTaserRay;
    Ref<GameObject> taserGunArrow;   // the dart shown in the taser
    bool havetaserGunArrow = false;  // the taser is loaded
    Ref<GameObject> weaponKey;
    TemplateRef newweaponKey;
    Ref<GameObject> securityKey;
    TemplateRef newsecurityKey;
    Ref<GameObject> wrench;
    TemplateRef newwrench;
    Ref<GameObject> specialKey;
    TemplateRef newspecialKey;
    Ref<GameObject> vas;
    TemplateRef newvas;

    bool oldShotgunLoaded = false, hardLockOK = false;

    // Name labels.
    Ref<GameObject> safeKeyText, PadlockkeyText, CrowbarText, AvbitarTongText, DoorLockText, handleText,
        sparkPlugText, boatKeyText, gasCanText, ShotgunText, AmmoText, ShotgunLoadedText, burwheelText,
        boatRattText, taserGunText, TaserGunLoadedText, taserGunAmmoText, weaponKeyText, securityKeyText,
        wrenchText, specialKeyText;
    // Hint texts.
    Ref<GameObject> NeedShotgunText, NeedBoatKeyText, NeedCuttingPliersText, NeedCrowbarText,
        NeedPadlockKeyText, NeedGasolineText, NeedDoorHandleText, NeedHandWheelText, NeedSafeKeyText,
        NeedSparkPlugText, NeedboatRattText, NeedtaserGunText, NeedweaponKeyText, NeedsecurityKeyText,
        NeedwrenchText, NeedspecialKeyText, CantDoThatYetText;
    Ref<GameObject> extraAmmo1, extraAmmo2, extraAmmo3, extraAmmo4, extraAmmo5;
    bool textTimerOnOff = false;
    float textTimer = 0;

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
