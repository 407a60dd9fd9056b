// The name labels, the weapons' notices and the timer that hides them, which both the inventory
// and the hand show, listed once for both field lists.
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
