// The name labels, the weapons' notices, the timer that hides them, the fire buttons and the hints,
// which both the inventory and the hand show, listed once for both field lists.
#pragma once

#define HAND_LABEL_FIELDS(X)                 \
    X(Ref<GameObject>, AvbitarTongText, )    \
    X(Ref<GameObject>, CrowbarText, )        \
    X(Ref<GameObject>, DoorLockText, )       \
    X(Ref<GameObject>, handleText, )         \
    X(Ref<GameObject>, sparkPlugText, )      \
    X(Ref<GameObject>, boatKeyText, )        \
    X(Ref<GameObject>, gasCanText, )         \
    X(Ref<GameObject>, boatRattText, )       \
    X(Ref<GameObject>, taserGunText, )       \
    X(Ref<GameObject>, taserGunAmmoText, )   \
    X(Ref<GameObject>, weaponKeyText, )      \
    X(Ref<GameObject>, securityKeyText, )    \
    X(Ref<GameObject>, wrenchText, )         \
    X(Ref<GameObject>, specialKeyText, )     \
    X(Ref<GameObject>, NeedShotgunText, )    \
    X(Ref<GameObject>, NeedtaserGunText, )   \
    X(Ref<GameObject>, TaserGunLoadedText, ) \
    X(bool, textTimerOnOff, false)           \
    X(float, textTimer, 0)

// The two weapons' fire buttons and their rays, which the inventory and the hand switch with the
// weapon carried.
#define WEAPON_BUTTON_FIELDS(X)            \
    X(Ref<GameObject>, shootButton, )      \
    X(Ref<GameObject>, shootRay, )         \
    X(Ref<GameObject>, shootTaserButton, ) \
    X(Ref<GameObject>, shootTaserRay, )

// The hints a lock or machine shows while the player lacks what it takes, in the order both lists
// hold them: the text's field, and whether the hand may find it left empty (the inventory hides
// every hint, so it needs them all).
#define NEED_HINT_TEXTS(HINT, X)             \
    HINT(X, NeedBoatKeyText, MayBeEmpty)     \
    HINT(X, NeedCuttingPliersText, )         \
    HINT(X, NeedCrowbarText, )               \
    HINT(X, NeedPadlockKeyText, )            \
    HINT(X, NeedGasolineText, )              \
    HINT(X, NeedDoorHandleText, )            \
    HINT(X, NeedHandWheelText, )             \
    HINT(X, NeedSafeKeyText, )               \
    HINT(X, NeedSparkPlugText, )             \
    HINT(X, NeedboatRattText, )              \
    HINT(X, NeedweaponKeyText, )             \
    HINT(X, NeedsecurityKeyText, MayBeEmpty) \
    HINT(X, NeedwrenchText, )                \
    HINT(X, NeedspecialKeyText, )
#define HAND_HINT_FIELD(X, name, handMayLeaveEmpty) X(Ref<GameObject>, name, , handMayLeaveEmpty)
#define INVENTORY_HINT_FIELD(X, name, handMayLeaveEmpty) X(Ref<GameObject>, name, )
