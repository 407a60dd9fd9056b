/*
 * Declares the day end that runs when the player is caught under a bed. Its field list gives the
 * class its references to the scene, and many names match those in endDay, because the shared
 * templates in enemyDayEnd.cpp reach the fields by name. endDay.h is included for ObjectList and
 * for destroySprungBearTraps, which both day ends use.
 */
#pragma once

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/days/endDay.h"
#include "game/player/CameraFollowExample.h"

namespace morgla {

// The shorter day end of a capture under a bed: the hiding is undone, the carried item is dropped
// where the player lay, the enemies go back with their hiding flags cleared, the player is laid in
// bed and the next day starts.
#define playerCaughtUnderBed_FIELDS(X)                          \
    X(Ref<GameObject>, gameController, )                        \
    X(Ref<UiImage>, blackScreenTexture, )                       \
    X(Ref<GameObject>, daysCountHolder, )                       \
    X(Ref<GameObject>, playerBedAnim, )                         \
    X(Ref<GameObject>, playerInBedCam, )                        \
    X(Ref<GameObject>, Morgla, )                                \
    X(Ref<GameObject>, Krumlo, )                                \
    X(Ref<GameObject>, Player, )                                \
    X(Ref<GameObject>, PlayerStartPos, )                        \
    X(Ref<GameObject>, MorglaStartPos, )                        \
    X(Ref<GameObject>, KrumloStartPos, )                        \
    X(Ref<GameObject>, playerCam, )                             \
    X(Ref<GameObject>, joystick, )                              \
    X(Ref<UiImage>, joystickTexture, )                          \
    X(Ref<UiImage>, joystickRingTexture, )                      \
    X(Ref<GameObject>, crouchButton, )                          \
    X(Ref<GameObject>, optionButton, )                          \
    X(Ref<GameObject>, mittPrick, )                             \
    X(Ref<GameObject>, furnitureHolder, )                       \
    X(ObjectList, beartraps, , MayBeEmpty)                      \
    X(Ref<GameObject>, allBedButtons, )                         \
    X(Ref<GameObject>, bedCam1Holder, )                         \
    X(Ref<GameObject>, bedCam2Holder, )                         \
    X(Ref<GameObject>, bedCam3Holder, )                         \
    X(Ref<GameObject>, bedCam4Holder, )                         \
    X(Ref<GameObject>, bedCam1, )                               \
    X(Ref<GameObject>, bedCam2, )                               \
    X(Ref<GameObject>, bedCam3, )                               \
    X(Ref<GameObject>, bedCam4, )                               \
    X(Ref<GameObject>, bedButton1, )                            \
    X(Ref<GameObject>, bedButton2, )                            \
    X(Ref<GameObject>, bedButton3, )                            \
    X(Ref<GameObject>, bedButton4, )                            \
    X(Ref<CameraFollowExample>, playerStopscript, , MayBeEmpty) \
    X(Ref<GameObject>, playerStop, , MayBeEmpty)                \
    X(Ref<GameObject>, DoorHolder, )                            \
    X(Ref<GameObject>, PickUpHolder, )                          \
    X(Ref<GameObject>, dropButtonHolder, )                      \
    X(Ref<GameObject>, shootButtonHolder, )                     \
    X(Ref<GameObject>, shootStunButtonHolder, )                 \
    X(Ref<GameObject>, dropButton, )                            \
    X(Ref<GameObject>, soundHolder2, ) /* the ambience fader */ \
    X(Ref<GameObject>, morglaHuntMusicHolder, )
// The fields marked MayBeEmpty are filled by code during a day end: playerStop and
// playerStopscript by holdTheLook, beartraps by beartrapDestroy. They must not be used before that
// step has run.
class playerCaughtUnderBed : public Behaviour {
  public:
    // Stands in the public part because the shared templates, which are free functions, read and
    // write these fields directly.
    MORGLA_FIELDS(playerCaughtUnderBed)

    Routine EndDayUnderBed();
    // Public and named as in endDay, since startTheNextDay calls it on whichever day end it is
    // given. It refills beartraps with the traps it destroyed.
    void beartrapDestroy();
    // Registers the fields and the methods that can be called by name; a method renamed in the
    // class keeps its old name for such callers until the string is changed too.
    static void declare(ClassDecl<playerCaughtUnderBed>& d);

  private:
    // Switches off the bed views and bed buttons that are on and gives the look back.
    // EndDayUnderBed calls it twice, before and after the drop, so it has to stay harmless when
    // there is nothing left to undo.
    void undoHiding();
};

}  // namespace morgla
