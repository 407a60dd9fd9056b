#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/player/CameraFollowExample.h"

namespace morgla {

// The front door's state, on "GameController": which of its locks are gone (the hand's uses set
// the flags), the extra locks the difficulty mode and the extra-lock switch put on, which enemies
// take part, and the way out when the handle is pressed. The boat's flags live here too; the boat
// escape reads them. Every frame it sets up the extra locks once for the mode in force (practice
// mode also takes both enemies out), then takes out the enemy the enemies setting leaves at home.
#define CheckExitDoor_FIELDS(X)                                                                    \
    X(Ref<UiImage>, blackScreenTexture, )                                                          \
    X(Ref<GameObject>, theEndText, , MayBeEmpty) /* the boat's end caption */                      \
    X(Ref<GameObject>, InventoryController, )                                                      \
    X(Ref<GameObject>, Morgla, )                                                                   \
    X(Ref<GameObject>, MorglaSkin, )                                                               \
    X(Ref<GameObject>, MorglaBone, )                                                               \
    X(Ref<GameObject>, Krumlo, )                                                                   \
    X(Ref<GameObject>, KrumloSkin, )                                                               \
    X(Ref<GameObject>, KrumloBone, )                                                               \
    X(Ref<GameObject>, player, )                                                                   \
    X(Ref<GameObject>, playerStop, , MayBeEmpty) /* "Main Camera", found at the escape */          \
    X(Ref<CameraFollowExample>, playerStopscript, , MayBeEmpty)                                    \
    X(Ref<GameObject>, swipe, )                                                                    \
    X(Ref<GameObject>, footstepScriptHolder, )                                                     \
    X(Ref<GameObject>, joystick, )                                                                 \
    X(Ref<GameObject>, crouchButton, )                                                             \
    X(Ref<UiImage>, removeBar, )                                                                   \
    X(Ref<GameObject>, trapButton, )                                                               \
    X(Ref<GameObject>, trapBar, )                                                                  \
    X(Ref<GameObject>, dooropener, )                                                               \
    X(Ref<GameObject>, seeHolder, )                                                                \
    X(Ref<GameObject>, soundHolder, )                                                              \
    X(Ref<GameObject>, Buttons, )                                                                  \
    /* The boat escape's objects; HandHoldItems, DropButton and OptionButton both escapes hide. */ \
    X(Ref<GameObject>, playerInBoat, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, MorglaKloakEnd, , MayBeEmpty)                                               \
    X(Ref<GameObject>, KrumloKloakEnd, , MayBeEmpty)                                               \
    X(Ref<GameObject>, Boat, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, HandHoldItems, )                                                            \
    X(Ref<GameObject>, DropButton, )                                                               \
    X(Ref<GameObject>, OptionButton, )                                                             \
    X(Ref<GameObject>, boat, , MayBeEmpty)                                                         \
    X(Ref<GameObject>, KloakEndCamera, , MayBeEmpty)                                               \
    X(Ref<GameObject>, KloakEndCameraPractice, , MayBeEmpty)                                       \
    X(Ref<GameObject>, pianoSound, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, diskSound, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, snarkSound, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, BGmusic, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, startBoatGoSound, , MayBeEmpty)                                             \
    X(Ref<GameObject>, boatAwaySound, , MayBeEmpty)                                                \
    X(Ref<GameObject>, monster, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, escapeBoatMusic, , MayBeEmpty)                                              \
    /* The door's locks: each goes from false to true once, and a day's end leaves it so. */       \
    X(bool, plankorBort, false)                                                                    \
    X(bool, hangLockBort, false)                                                                   \
    X(bool, electricityBort, false)                                                                \
    X(bool, burBort, false)                                                                        \
    X(bool, handtagOK, false)                                                                      \
    /* The boat's. */                                                                              \
    X(bool, grindBoatBort, false)                                                                  \
    X(bool, gasolineOK, false)                                                                     \
    X(bool, sparkPlugOK, false)                                                                    \
    X(bool, rattBoatOK, false)                                                                     \
    X(Ref<GameObject>, CantopenDoorYetText, )                                                      \
    X(Ref<GameObject>, CantStartTheBoatYetText, , MayBeEmpty)                                      \
    X(Ref<GameObject>, needBoatKeyText, , MayBeEmpty)                                              \
    X(Ref<GameObject>, extraLockHard, )                                                            \
    X(Ref<GameObject>, extraLockExtreme, )                                                         \
    /* One-shot guards of the extra locks' set-up, one per mode. */                                \
    X(bool, easyDiff, false)                                                                       \
    X(bool, normalDiff, false)                                                                     \
    X(bool, hardDiff, false)                                                                       \
    X(bool, extremeDiff, false)                                                                    \
    X(bool, practiceDiff, false)                                                                   \
    X(bool, hardLockActivated, false) /* the screw plate holds the cage's hand wheel */
class CheckExitDoor : public Behaviour {
  public:
    MORGLA_FIELDS(CheckExitDoor)

    void update() override;

    // The way out, started by the hand on the handle: with a lock still in place only the hint
    // shows; otherwise the player and the enemies are taken out of play, the screen goes black
    // and the closing scene loads 5 s later.
    Routine openExitdoor();
    // Back to the main menu, unpaused.
    void readyToMainMenu();

    // Every lock of the door is gone and the handle is fitted.
    bool allLocksOff() const;

  private:
    void setUpExtraLocks();
    void enemiesKey();
    // The enemy is out of the game: it neither collides nor shows.
    static void takeOut(GameObject& enemy, GameObject& skin, GameObject& bone);
};

}  // namespace morgla
