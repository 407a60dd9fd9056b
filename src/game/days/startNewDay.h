#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/days/dayEndFields.h"
#include "game/days/placementParts.h"

namespace morgla {

// The day counter and the two sequences that hand the house to the player: the start of the game
// (day 1: settings, item placement, darkness, title, wake-up, then the player and the enemies)
// and the wake-up of days 2 to 5 after a capture. A sixth day hands over to the game-over
// sequences of `playerDead`.
#define startNewDay_FIELDS(X)                                                    \
    /* Progress per second of the title fades. */                                \
    X(float, fadeTextSpeed, 0)                                                   \
    X(Ref<UiImage>, blackScreenTexture, )                                        \
    X(Ref<GameObject>, bloodscreenDay4, )                                        \
    X(Ref<GameObject>, bloodOnBed, )                                             \
    X(Ref<UiImage>, day1, )                                                      \
    X(Ref<UiImage>, day2, )                                                      \
    X(Ref<UiImage>, day3, )                                                      \
    X(Ref<UiImage>, day4, )                                                      \
    X(Ref<UiImage>, day5LastDay, )                                               \
    X(Ref<GameObject>, day1Text, )                                               \
    X(Ref<GameObject>, day2Text, )                                               \
    X(Ref<GameObject>, day3Text, )                                               \
    X(Ref<GameObject>, day4Text, )                                               \
    X(Ref<GameObject>, day5LastDayText, )                                        \
    /* Plays the wake-up clips "PlayerInBed", "PlayerInBed2", "PlayerInBed3". */ \
    X(Ref<GameObject>, animationHolder, )                                        \
    X(Ref<GameObject>, playerInBed, )                                            \
    X(Ref<GameObject>, Player, )                                                 \
    X(Ref<GameObject>, playerCam, )                                              \
    X(Ref<GameObject>, clipPlaneHolder, )                                        \
    TOUCH_CONTROL_FIELDS(X)                                                      \
    X(Ref<GameObject>, allBedButtons, )                                          \
    X(Ref<GameObject>, mittPrick, )                                              \
    X(Ref<GameObject>, Morgla, )                                                 \
    X(Ref<GameObject>, MorglaEye, )                                              \
    X(Ref<GameObject>, MorglaEyeColor, )                                         \
    X(Ref<GameObject>, Krumlo, )                                                 \
    /* The current day, 1 to 6; 0 in a fresh scene. */                           \
    X(float, daysCounter, 0)                                                     \
    X(Ref<GameObject>, gameController, )                                         \
    X(Ref<GameObject>, soundHolder, )                                            \
    X(Ref<GameObject>, soundHolder2, )                                           \
    X(Ref<GameObject>, musicHolder, )                                            \
    X(Ref<GameObject>, musicHolderNightmare, )                                   \
    X(Ref<GameObject>, kliverUrBedLjud, )                                        \
    X(Ref<GameObject>, KnarrandeGolv, )                                          \
    X(Ref<GameObject>, KnarrandeGolvExtreme, )                                   \
    X(Ref<GameObject>, savedValue, )                                             \
    PLACEMENT_PARTS(PLACEMENT_PART_FIELD, X)                                     \
    X(TemplateRef, Teddy, )                                                      \
    X(Ref<GameObject>, TeddyPos, )                                               \
    /* The teddy lies in the cradle: it is no longer put back. */                \
    X(bool, ombrelAppeard, false)                                                \
    X(Ref<GameObject>, MorglaMessage, )
class startNewDay : public Behaviour {
  public:
    MORGLA_FIELDS(startNewDay)

    // The day-1 sequence starts with the scene.
    void start() override;
    Routine Start();
    // The next day: the day end starts it once per capture, after it has reset the house.
    Routine newDay();

    // Fades of the day titles and of the joystick image; `duration` is not used (the speed is
    // `fadeTextSpeed`).
    Routine FadeText1(float startLevel, float endLevel, float duration);
    Routine FadeText2(float startLevel, float endLevel, float duration);
    Routine FadeText3(float startLevel, float endLevel, float duration);
    Routine FadeText4(float startLevel, float endLevel, float duration);
    Routine FadeText5LD(float startLevel, float endLevel, float duration);
    Routine FadeJoy(float startLevel, float endLevel, float duration);

    // The set parts the day-1 placement activates for the stored settings.
    struct PlacementParts {
        bool securityKey = false, hard = false, extreme = false;
    };
    static PlacementParts placementParts(int diffData, int morglaKrumloBoth, int twoLocksOnOff);

  private:
    Routine fade(Ref<UiImage> image, float startLevel, float endLevel);
    Routine fadeTitle(int day, float startLevel, float endLevel);
    Routine wakeUp(int day);
    Routine teddyReset();
    void placeItems();
    void reArm();
    // The joystick at half strength, the crouch and option buttons and the bed buttons.
    void showTouchControls();
    void gameOver();
    // Whether the game-over behaviour has `sequence` (its rules may not have arrived yet).
    void handOver(const std::string& sequence);
};

}  // namespace morgla
