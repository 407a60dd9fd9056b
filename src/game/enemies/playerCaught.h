#pragma once

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/player/CameraFollowExample.h"

namespace morgla {

// The presentations of a capture, on the player: driven by the flags the catchers raise, each
// takes control away, turns or shakes the view, may let it fall, and starts the day end.
// Morgla's and Krumlo's zoom run while their flag is raised, down to 30 and 50 degrees.
#define playerCaught_FIELDS(X)                                                                             \
    X(bool, morglaTakePlayer, false)                                                                       \
    X(bool, krumloTakePlayer, false)                                                                       \
    X(bool, monsterTakePlayer, false)                                                                      \
    X(bool, PlayerGetsElectric, false)                                                                     \
    X(bool, PlayerGetTortyr, false)                                                                        \
    X(bool, explodingPlayer, false)                                                                        \
    X(bool, spiderBitePlayer, false) /* blocks the explosion's presentation */                             \
    X(Ref<GameObject>, morgla, )                                                                           \
    X(Ref<GameObject>, krumlo, )                                                                           \
    X(Ref<GameObject>, morglaEye, )                                                                        \
    X(Ref<GameObject>, krumloEye, )                                                                        \
    X(Ref<GameObject>, playerEye, ) /* the view object that turns to the catcher */                        \
    X(float, speed, 0)              /* its turning rate, radians per second */                             \
    X(Ref<GameObject>, joystick, )                                                                         \
    X(Ref<GameObject>, swipe, )                                                                            \
    X(Ref<GameObject>, duckaKnapp, )                                                                       \
    X(Ref<GameObject>, playerHukaKnapp, )                                                                  \
    X(Ref<GameObject>, optionButton, )                                                                     \
    X(Ref<GameObject>, footstepScriptHolder, )                                                             \
    X(Ref<GameObject>, player, )                                                                           \
    X(Ref<GameObject>, dooropener, )                                                                       \
    X(Ref<GameObject>, seeHolder, )                                                                        \
    X(Ref<UiImage>, removeBar, )                                                                           \
    X(Ref<GameObject>, trapButton, )                                                                       \
    X(Ref<GameObject>, trapBar, )                                                                          \
    X(Ref<GameObject>, playerStop, , MayBeEmpty)                /* "Main Camera", found at creation */     \
    X(Ref<GameObject>, MainCam, )                               /* the holder with the clip "PlayerDie" */ \
    X(Ref<CameraFollowExample>, playerStopscript, , MayBeEmpty) /* found at creation */                    \
    X(bool, stopFOV, false)                                                                                \
    X(bool, startFOV, false)                                                                               \
    X(bool, startFOVKrumlo, false)                                                                         \
    X(bool, stopFOVKrumlo, false)                                                                          \
    X(Ref<GameObject>, soundHolder, )                                                                      \
    X(bool, soundPlaying, false) /* the capture sound has played this day */                               \
    X(Ref<GameObject>, gameController, )                                                                   \
    X(Ref<GameObject>, bedButton1, )                                                                       \
    X(Ref<GameObject>, bedButton2, )                                                                       \
    X(Ref<GameObject>, bedButton3, )                                                                       \
    X(Ref<GameObject>, startBoatButton, )                                                                  \
    X(Ref<GameObject>, blackScreenMonsterEat, )                                                            \
    X(Ref<GameObject>, headAnim, ) /* the head's animation, clip "playerElectric" */                       \
    X(Ref<GameObject>, pianoSound, )                                                                       \
    X(Ref<GameObject>, diskSound, )                                                                        \
    X(Ref<GameObject>, snarkSound, )                                                                       \
    X(Ref<GameObject>, stegeController, )
class playerCaught : public Behaviour {
  public:
    MORGLA_FIELDS(playerCaught)

    void awake() override;
    void update() override;

    Routine faceMorgla();
    Routine faceKrumlo();
    Routine faceMonster();
    Routine PlayerElectric();
    Routine PlayerTortyr();
    Routine playerExplode();
    // A deadly landing (FPSControllerNEW): the view drops and the day ends, whoever is in play.
    Routine playerFellToDeath();

    static void declare(ClassDecl<playerCaught>& d);

  private:
    struct Told {
        bool morgla, krumlo;
    };
    void turnTowards(GameObject& eye);
    void takeControlAway(Told told);
    void fall();
    void endTheDay(bool blackScreen);
};

}  // namespace morgla
