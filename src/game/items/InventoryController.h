#pragma once

#include <array>
#include <string>

#include "engine/scene.h"

namespace morgla {

class Rigidbody;

// The player's one-slot hand, on the "GameController" object: one flag per item kind, the hand
// model shown while it is carried, the template a dropped copy is made from, and the name labels
// and hint texts that the look-ray shows and this component hides again.
//
// At most one flag is set, and its hand model is then the only active one. Taking a new item
// drops the carried one first (PickUp calls CheckInventory), so the hand swaps.
class InventoryController : public Behaviour {
  public:
    Ref<GameObject> Morgla, Krumlo, gameController;
    Ref<GameObject> PickUpHolder;
    Ref<GameObject> mittenRing, pickUpButton;
    Ref<GameObject> dropPoint;
    Ref<GameObject> shootButton, shootRay, shootTaserButton, shootTaserRay;
    Ref<GameObject> dropObjectButton;
    bool placeObject = false;
    Ref<GameObject> placeObjectButton;

    // Hand model, drop template and flag of every item, in the order CheckInventory looks.
    Ref<GameObject> avbitare;
    TemplateRef newAvbitare;
    bool haveAvbitare = false;
    Ref<GameObject> doorlock;
    TemplateRef newdoorlock;
    bool havedoorlock = false;
    Ref<GameObject> crowbar;
    TemplateRef newcrowbar;
    bool havecrowbar = false;
    Ref<GameObject> safekey;
    TemplateRef newsafekey;
    bool havesafekey = false;
    Ref<GameObject> padlockkey;
    TemplateRef newpadlockkey;
    bool havepadlockkey = false;
    Ref<GameObject> handle;
    TemplateRef newhandle;
    bool havehandle = false;
    Ref<GameObject> sparkPlug;
    TemplateRef newsparkPlug;
    bool havesparkPlug = false;
    Ref<GameObject> boatKey;
    TemplateRef newboatKey;
    bool haveboatKey = false;
    Ref<GameObject> gasCan;
    TemplateRef newgasCan;
    bool havegasCan = false;
    Ref<GameObject> shotGun;
    TemplateRef newshotGun;
    bool haveshotGun = false;
    Ref<GameObject> burWheel;
    TemplateRef newburWheel;
    bool haveburWheel = false;
    Ref<GameObject> boatRatt;
    TemplateRef newboatRatt;
    bool haveboatRatt = false;
    Ref<GameObject> taserGun;
    TemplateRef newtaserGun;
    TemplateRef newtaserGunLoaded;  // the taser with its dart
    bool havetaserGun = false;
    Ref<GameObject> weaponKey;
    TemplateRef newweaponKey;
    bool haveweaponKey = false;
    Ref<GameObject> securityKey;
    TemplateRef newsecurityKey;
    bool havesecurityKey = false;
    Ref<GameObject> wrench;
    TemplateRef newwrench;
    bool havewrench = false;
    Ref<GameObject> specialKey;
    TemplateRef newspecialKey;
    bool havespecialKey = false;
    Ref<GameObject> vas;
    TemplateRef newvas;
    bool havevas = false;

    // Name labels.
    Ref<GameObject> AvbitarTongText, CrowbarText, PadlockKeyText, DoorLockText, SafeKeyText, handleText,
        sparkPlugText, boatKeyText, gasCanText, shotGunText, ammoText, burWheelText, boatRattText,
        taserGunText, taserGunAmmoText, weaponKeyText, securityKeyText, wrenchText, specialKeyText;

    // Hint texts.
    Ref<GameObject> NeedShotgunText, NeedBoatKeyText, NeedCuttingPliersText, NeedCrowbarText,
        NeedPadlockKeyText, NeedGasolineText, NeedDoorHandleText, NeedHandWheelText, NeedSafeKeyText,
        NeedSparkPlugText, NeedboatRattText, NeedtaserGunText, NeedweaponKeyText, NeedsecurityKeyText,
        NeedwrenchText, NeedspecialKeyText;
    Ref<GameObject> shotgunLoadedText, CantopenDoorYetText, TaserGunLoadedText, CantStartTheBoatYetText,
        CantDoThatYetText;

    bool textTimerOnOff = false;
    float textTimer = 0;
    float dropForce = 0;
    Ref<GameObject> dropObject;
    Ref<Rigidbody> objectRB;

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
