// The shower cabin's two doors (ShowerDoor in DoorFamily.h): the enemies open them as they open
// room doors.
#pragma once

#include "game/house/DoorFamily.h"

namespace morgla {

#define MORGLA_SHOWER_DOOR_FIELDS(X) \
    X(bool, DoorOpen, false)         \
    X(bool, DoorMoving, false)       \
    X(SoundAsset, doorljud, )

#define openCloseDuschkabinL_FIELDS(X) MORGLA_SHOWER_DOOR_FIELDS(X)
MORGLA_DOOR_MEMBER(openCloseDuschkabinL, ShowerDoor, .openClip = "DCdoorLopen", .closeClip = "DCdoorLclose",
                   .closedTag = "cabinLclose", .openTag = "cabinLopen", .openWait = 1.0f, .closeWait = 1.0f)

#define openCloseDuschkabinR_FIELDS(X) MORGLA_SHOWER_DOOR_FIELDS(X)
MORGLA_DOOR_MEMBER(openCloseDuschkabinR, ShowerDoor, .openClip = "DCdoorRopen", .closeClip = "DCdoorRClose",
                   .closedTag = "cabinRclose", .openTag = "cabinRopen", .openWait = 1.0f, .closeWait = 1.0f)

}  // namespace morgla
