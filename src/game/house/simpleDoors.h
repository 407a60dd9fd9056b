// The simple members of the door family: wardrobes, lockers, cabinets, kitchen cupboards, glass
// cabinets and drawers. The mechanism is SimpleDoor (DoorFamily.h); each class here is its field
// list and its clips, tags and waits. `Innerdoor` is the leaf's obstacle where the leaf stands in
// the enemies' way (a cupboard on a wall has none).
#pragma once

#include "game/house/DoorFamily.h"

namespace morgla {

// Glass-cabinet doors: one sound for both ways.
#define MORGLA_GLASS_DOOR_FIELDS(X)                  \
    X(bool, DoorOpen, false)                         \
    X(Ref<NavMeshObstacle>, Innerdoor, , MayBeEmpty) \
    X(SoundAsset, doorLjud, )
// The other simple doors have a closing sound of their own.
#define MORGLA_SIMPLE_DOOR_FIELDS(X) \
    MORGLA_GLASS_DOOR_FIELDS(X)      \
    X(SoundAsset, doorLjudClose, )
#define MORGLA_DRAWER_FIELDS(X) \
    X(bool, DoorOpen, false)    \
    X(SoundAsset, LodaUt, )     \
    X(SoundAsset, LodaIn, )

// One member: its class, its field list and its kind.
#define MORGLA_SIMPLE_DOOR(Class, ...) MORGLA_DOOR_MEMBER(Class, SimpleDoor, __VA_ARGS__)

#define OpenCloseGarde1_FIELDS(X) MORGLA_SIMPLE_DOOR_FIELDS(X)
MORGLA_SIMPLE_DOOR(OpenCloseGarde1, .openClip = "GarderobOpen", .closeClip = "GarderobClose",
                   .closedTag = "gardedoorclosed", .openTag = "gardedooropen", .openWait = 0.3f,
                   .closeWait = 0.2f)

#define OpenCloseKyl_FIELDS(X) MORGLA_SIMPLE_DOOR_FIELDS(X)
MORGLA_SIMPLE_DOOR(OpenCloseKyl, .openClip = "WardrobeOpen", .closeClip = "WardrobeClose",
                   .closedTag = "lockerdoorclosed", .openTag = "lockerdooropen")

#define openCloseCabinetdoor_FIELDS(X) MORGLA_SIMPLE_DOOR_FIELDS(X)
MORGLA_SIMPLE_DOOR(openCloseCabinetdoor, .openClip = "CabinetDoorOpen", .closeClip = "CabinetDoorClose",
                   .closedTag = "cabinetdoorclosed", .openTag = "cabinetdooropen")

#define OpenCloseKitchenDoor1_FIELDS(X) MORGLA_SIMPLE_DOOR_FIELDS(X)
MORGLA_SIMPLE_DOOR(OpenCloseKitchenDoor1, .openClip = "KitchenDoorOpen", .closeClip = "KitchenDoorClose",
                   .closedTag = "kitchendoorclosed", .openTag = "kitchendoorOpen")

// The second kitchen door type has no obstacle and one sound.
#define OpenCloseKitchenDoor2_FIELDS(X) \
    X(bool, DoorOpen, false)            \
    X(SoundAsset, doorLjud, )
MORGLA_SIMPLE_DOOR(OpenCloseKitchenDoor2, .openClip = "KitchenDoor2Open", .closeClip = "KitchenDoor2Close",
                   .closedTag = "kitchenDoor2Closed", .openTag = "kitchenDoor2Open")

#define openCloseVitrindoorR_FIELDS(X) MORGLA_GLASS_DOOR_FIELDS(X)
MORGLA_SIMPLE_DOOR(openCloseVitrindoorR, .openClip = "VitrindoorHallOpen", .closeClip = "VitrindoorHallClose",
                   .closedTag = "vitrindoorRclosed", .openTag = "vitrindoorRopen", .openWait = 1.0f,
                   .closeWait = 1.0f)

#define openCloseVitrindoorVRL_FIELDS(X) MORGLA_GLASS_DOOR_FIELDS(X)
MORGLA_SIMPLE_DOOR(openCloseVitrindoorVRL, .openClip = "VitrindoorVRLOpen", .closeClip = "VitrindoorVRLClose",
                   .closedTag = "vitrindoorVRLclosed", .openTag = "vitrindoorVRLopen", .openWait = 1.0f,
                   .closeWait = 1.0f)

#define openCloseVitrindoorVRR_FIELDS(X) MORGLA_GLASS_DOOR_FIELDS(X)
MORGLA_SIMPLE_DOOR(openCloseVitrindoorVRR, .openClip = "VitrindoorVRROpen", .closeClip = "VitrindoorVRRClose",
                   .closedTag = "vitrindoorVRRclosed", .openTag = "vitrindoorVRRopen", .openWait = 1.0f,
                   .closeWait = 1.0f)

// Drawers keep their colliders (what lies in them rides along) and have no obstacle.
#define OpenCloseLoda1_FIELDS(X) MORGLA_DRAWER_FIELDS(X)
MORGLA_SIMPLE_DOOR(OpenCloseLoda1, .openClip = "drawerOpen", .closeClip = "drawerClose",
                   .closedTag = "drawerclosed", .openTag = "draweropen", .switchesCollider = false)

#define OpenCloseLoda2_FIELDS(X) MORGLA_DRAWER_FIELDS(X)
MORGLA_SIMPLE_DOOR(OpenCloseLoda2, .openClip = "Loda2Open", .closeClip = "Loda2Close",
                   .closedTag = "loda2Closed", .openTag = "loda2Open", .switchesCollider = false)

// A plain locker door only keeps `doorOpen` in step; it is untagged from its first opening on.
#define lockerdoorscript_FIELDS(X) X(bool, doorOpen, false)
class lockerdoorscript : public Behaviour {
  public:
    MORGLA_FIELDS(lockerdoorscript)
    void update() override;

  private:
    door_detail::ClipWatch clips_;
};

}  // namespace morgla
