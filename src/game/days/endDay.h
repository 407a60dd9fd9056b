#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/player/CameraFollowExample.h"

namespace morgla {

using ObjectList = std::vector<Ref<GameObject>>;

// The end of a day after a capture: the screen goes black, the capture views are undone, the
// house, the furniture, sprung traps and both enemies are put back, the player is laid in bed and
// the next day starts. A second start while one runs ends at once.
#define endDay_FIELDS(X)                                                                  \
    X(Ref<GameObject>, gameController, )                                                  \
    X(Ref<UiImage>, blackScreenTexture, )                                                 \
    X(Ref<GameObject>, blackScreenMonsterEat, )                                           \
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
    X(Ref<GameObject>, playerHead, )                                                      \
    X(Ref<GameObject>, joystick, )                                                        \
    X(Ref<UiImage>, joystickTexture, )                                                    \
    X(Ref<UiImage>, joystickRingTexture, )                                                \
    X(Ref<GameObject>, crouchButton, )                                                    \
    X(Ref<GameObject>, optionButton, )                                                    \
    X(Ref<GameObject>, mittPrick, )                                                       \
    X(Ref<CameraFollowExample>, playerStopscript, , MayBeEmpty) /* looked up by EndDay */ \
    X(Ref<GameObject>, playerStop, , MayBeEmpty)                /* "Main Camera" */       \
    X(Ref<GameObject>, swipe, )                                                           \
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
    X(Ref<GameObject>, trapButton, )                                                      \
    X(Ref<GameObject>, trapBar, )                                                         \
    X(Ref<UiImage>, trapButtonUI, )                                                       \
    X(bool, enDayStart, false) /* a day end is running */                                 \
    X(Ref<GameObject>, backgroundSound, )                                                 \
    X(Ref<GameObject>, outsideSound, )                                                    \
    X(Ref<GameObject>, kloakSound, )                                                      \
    X(Ref<GameObject>, vindSound, )                                                       \
    X(Ref<GameObject>, morglaHuntMusicHolder, )                                           \
    X(Ref<GameObject>, MorglaEyeLock, )                                                   \
    X(Ref<GameObject>, MorglaBlindSensor, )                                               \
    X(Ref<GameObject>, KrumloEyes, )                                                      \
    X(Ref<GameObject>, krumloVisible, )                                                   \
    X(Ref<GameObject>, monster, )                                                         \
    X(Ref<GameObject>, monsterSound, )                                                    \
    X(Ref<GameObject>, monstertrigger, )                                                  \
    X(Ref<GameObject>, playerMonsterAnim, ) /* the capture views' animation */            \
    X(Ref<GameObject>, stegeController, )
class endDay : public Behaviour {
  public:
    MORGLA_FIELDS(endDay)

    Routine EndDay();
    // Destroys every sprung bear trap (tagged "BearTrapActivated"), keeping what it found.
    void beartrapDestroy();
    static void declare(ClassDecl<endDay>& d);

  private:
    void resetTheDay();
};

// Destroys every bear trap that has caught something (tagged "BearTrapActivated") and keeps the
// ones found in `found`; both day ends call it.
void destroySprungBearTraps(ObjectList& found);

}  // namespace morgla
