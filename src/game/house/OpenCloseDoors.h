// The hinged members of the door family: room doors, the security door, the small doors opened
// with the remote and the two self-closing locked doors. The mechanism is HingedDoor
// (DoorFamily.h); each class here is its field list and its clips, tags and waits.
#pragma once

#include <string>

#include "game/house/DoorFamily.h"

namespace morgla {

// The fields every hinged door starts with.
#define MORGLA_HINGED_DOOR_FIELDS(X)                                               \
    X(bool, DoorOpen, false)                                                       \
    X(bool, DoorMoving, false)                                                     \
    X(Ref<NavMeshObstacle>, Innerdoor, ) /* carves the enemies' area while open */ \
    X(SoundAsset, doorOpen, )                                                      \
    X(SoundAsset, doorClose, )

// A hinged door that a key unlocks with a sound: the self-closing doors' fields.
#define MORGLA_LOCKABLE_DOOR_FIELDS(X)                             \
    MORGLA_HINGED_DOOR_FIELDS(X)                                   \
    X(SoundAsset, doorLockedLjud, )                                \
    X(SoundAsset, doorUnLockedLjud, )                              \
    X(bool, doorLocked, false)                 /* a rattle runs */ \
    X(Ref<NavMeshObstacle>, obs, , MayBeEmpty) /* looked up in practice mode */

// The fields of a room door: a lockable door with the two door-lock spots; the security door adds
// `tagName`.
#define MORGLA_ROOM_DOOR_FIELDS(X)                      \
    MORGLA_LOCKABLE_DOOR_FIELDS(X)                      \
    X(Ref<GameObject>, doorlockCollider1, , MayBeEmpty) \
    X(Ref<GameObject>, doorlockCollider2, , MayBeEmpty)

#define OpenCloseDoors_FIELDS(X) MORGLA_ROOM_DOOR_FIELDS(X)
class OpenCloseDoors : public HingedDoor<OpenCloseDoors> {
  public:
    MORGLA_FIELDS(OpenCloseDoors)
    static constexpr DoorKind kind{.openClip = "HouseDoorOpen",
                                   .closeClip = "HouseDoorClose",
                                   .rattleClip = "HouseDoorLocked",
                                   .closedTag = "innerdoorClosed",
                                   .openTag = "innerdoorOpen",
                                   .openWait = 0.6f,
                                   .closeWait = 0.6f,
                                   .rattleWait = 1.0f};
};

// The security door is a room door that closes to `tagName` (locked until the player has opened
// it with its key) and takes longer to swing.
#define OpenCloseSecDoor_FIELDS(X) \
    MORGLA_ROOM_DOOR_FIELDS(X)     \
    X(std::string, tagName, "innerdoorLocked")
class OpenCloseSecDoor : public HingedDoor<OpenCloseSecDoor> {
  public:
    MORGLA_FIELDS(OpenCloseSecDoor)
    static constexpr DoorKind kind = [] {
        DoorKind k = OpenCloseDoors::kind;
        k.closedTag = nullptr;
        k.openWait = k.closeWait = 1.0f;
        return k;
    }();
};

// Small locked doors that the remote control unlocks: no unlock sound, no lock spots, and only
// the player passes through them.
#define OpenCloseSmallDoors_FIELDS(X) \
    MORGLA_HINGED_DOOR_FIELDS(X)      \
    X(bool, doorLocked, false)        \
    X(SoundAsset, doorLockedLjud, )   \
    X(Ref<NavMeshObstacle>, obs, , MayBeEmpty)
class OpenCloseSmallDoors : public HingedDoor<OpenCloseSmallDoors> {
  public:
    MORGLA_FIELDS(OpenCloseSmallDoors)
    static constexpr DoorKind kind{.openClip = "SmallDoorOpen",
                                   .closeClip = "SmallDoorClose",
                                   .rattleClip = "SmallDoorLocked",
                                   .closedTag = "smalldoorClosed",
                                   .openTag = "smalldoorOpen",
                                   .openWait = 1.0f,
                                   .closeWait = 1.0f,
                                   .rattleWait = 1.0f,
                                   .contactPlayerOnly = true};
};

// The self-closing locked doors: 3 s after they have taken their open tag they close themselves,
// back to locked.
#define OpenCloseDoorVind_FIELDS(X) MORGLA_LOCKABLE_DOOR_FIELDS(X)
class OpenCloseDoorVind : public HingedDoor<OpenCloseDoorVind> {
  public:
    MORGLA_FIELDS(OpenCloseDoorVind)
    static constexpr DoorKind kind{.openClip = "InnerdoorOpen",
                                   .closeClip = "InnerdoorClose",
                                   .rattleClip = "InnerdoorLocked",
                                   .closedTag = "innerdoorLocked",
                                   .openTag = "innerdoorOpen",
                                   .openWait = 1.0f,
                                   .closeWait = 1.0f,
                                   .rattleWait = 1.3f,
                                   .selfCloseAfter = 3.0f,
                                   .selfCloseClip = "InnerdoorClose"};
};

// The back door is a self-closing locked door with clips of its own. It closes itself with
// "InnerdoorClose", so that clip closes it as its own close clip does (watching only
// "BackDoorClose" would leave it shut but tagged open); and the door button and the enemies
// rattle a locked door with "HouseDoorLocked", which rattles it too.
#define OpenCloseBackdoor_FIELDS(X) MORGLA_LOCKABLE_DOOR_FIELDS(X)
class OpenCloseBackdoor : public HingedDoor<OpenCloseBackdoor> {
  public:
    MORGLA_FIELDS(OpenCloseBackdoor)
    static constexpr DoorKind kind = [] {
        DoorKind k = OpenCloseDoorVind::kind;
        k.openClip = "BackDoorOpen";
        k.closeClip = "BackDoorClose";
        k.rattleClip = "BackDoorLocked";
        k.otherCloseClip = "InnerdoorClose";
        k.otherRattleClip = "HouseDoorLocked";
        k.practiceStep = false;
        return k;
    }();
};

}  // namespace morgla
