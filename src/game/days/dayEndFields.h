// The objects that both day ends reach (endDay's, and playerCaughtUnderBed's after a catch under
// a bed), listed once for both field lists.
#pragma once

// The touch controls a day end hides and the day start shows again (the movement stick with its
// two pictures, the crouch and the pause buttons); startNewDay lists them too.
#define TOUCH_CONTROL_FIELDS(X)            \
    X(Ref<GameObject>, joystick, )         \
    X(Ref<UiImage>, joystickTexture, )     \
    X(Ref<UiImage>, joystickRingTexture, ) \
    X(Ref<GameObject>, crouchButton, )     \
    X(Ref<GameObject>, optionButton, )

#define DAY_END_FIELDS(X)                                                                 \
    X(Ref<GameObject>, gameController, )                                                  \
    X(Ref<UiImage>, blackScreenTexture, )                                                 \
    X(Ref<GameObject>, daysCountHolder, ) /* carries startNewDay and resetDay */          \
    X(Ref<GameObject>, playerBedAnim, )                                                   \
    X(Ref<GameObject>, playerInBedCam, )                                                  \
    X(Ref<GameObject>, Morgla, )                                                          \
    X(Ref<GameObject>, Krumlo, )                                                          \
    X(Ref<GameObject>, Player, )                                                          \
    X(Ref<GameObject>, PlayerStartPos, )                                                  \
    X(Ref<GameObject>, MorglaStartPos, )                                                  \
    X(Ref<GameObject>, KrumloStartPos, )                                                  \
    X(Ref<GameObject>, playerCam, )                                                       \
    TOUCH_CONTROL_FIELDS(X)                                                               \
    X(Ref<GameObject>, mittPrick, )                                                       \
    X(Ref<CameraFollowExample>, playerStopscript, , MayBeEmpty) /* looked up by EndDay */ \
    X(Ref<GameObject>, playerStop, , MayBeEmpty)                /* "Main Camera" */       \
    X(Ref<GameObject>, furnitureHolder, )                                                 \
    X(Ref<GameObject>, DoorHolder, )                                                      \
    X(Ref<GameObject>, PickUpHolder, )                                                    \
    X(ObjectList, beartraps, , MayBeEmpty) /* filled by beartrapDestroy */                \
    X(Ref<GameObject>, bedButton1, )                                                      \
    X(Ref<GameObject>, bedButton2, )                                                      \
    X(Ref<GameObject>, bedButton3, )                                                      \
    X(Ref<GameObject>, dropButtonHolder, )                                                \
    X(Ref<GameObject>, shootButtonHolder, )                                               \
    X(Ref<GameObject>, shootStunButtonHolder, )                                           \
    X(Ref<GameObject>, morglaHuntMusicHolder, )
