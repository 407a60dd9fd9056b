#pragma once

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/days/dayEndFields.h"
#include "game/days/endDay.h"
#include "game/player/CameraFollowExample.h"

namespace morgla {

// The shorter day end of a capture under a bed: the hiding is undone, the carried item is dropped
// where the player lay, the enemies go back with their hiding flags cleared, the player is laid in
// bed and the next day starts.
#define playerCaughtUnderBed_FIELDS(X)  \
    DAY_END_FIELDS(X)                   \
    X(Ref<GameObject>, allBedButtons, ) \
    X(Ref<GameObject>, bedCam1Holder, ) \
    X(Ref<GameObject>, bedCam2Holder, ) \
    X(Ref<GameObject>, bedCam3Holder, ) \
    X(Ref<GameObject>, bedCam4Holder, ) \
    X(Ref<GameObject>, bedCam1, )       \
    X(Ref<GameObject>, bedCam2, )       \
    X(Ref<GameObject>, bedCam3, )       \
    X(Ref<GameObject>, bedCam4, )       \
    X(Ref<GameObject>, bedButton4, )    \
    X(Ref<GameObject>, dropButton, )    \
    X(Ref<GameObject>, soundHolder2, ) /* the ambience fader */
class playerCaughtUnderBed : public Behaviour {
  public:
    MORGLA_FIELDS(playerCaughtUnderBed)

    Routine EndDayUnderBed();
    // Starts EndDayUnderBed on this behaviour.
    void startEndDayUnderBed();
    void beartrapDestroy();
    static void declare(ClassDecl<playerCaughtUnderBed>& d);

  private:
    void undoHiding();
};

}  // namespace morgla
