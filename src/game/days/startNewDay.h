#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The day counter and the two sequences that hand the house to the player: the start of the game
// (day 1: settings, item placement, darkness, title, wake-up, then the player and the enemies)
// and the wake-up of days 2 to 5 after a capture. A sixth day hands over to the game-over
// sequences of `playerDead`.
class startNewDay : public Behaviour {
  public:
    // Progress per second of the title fades.
    float fadeTextSpeed = 0;
    Ref<UiImage> blackScreenTexture;
    Ref<GameObject> bloodscreenDay4, bloodOnBed;
    Ref<UiImage> day1, day2, day3, day4, day5LastDay;
    Ref<GameObject> day1Text, day2Text, day3Text, day4Text, day5LastDayText;
    // Plays the wake-up clips "PlayerInBed", "PlayerInBed2", "PlayerInBed3".
    Ref<GameObject> animationHolder;
    Ref<GameObject> playerInBed;
    Ref<GameObject> Player;
    Ref<GameObject> playerCam;
    Ref<GameObject> clipPlaneHolder;
    Ref<GameObject> joystick;
    Ref<UiImage> joystickTexture, joystickRingTexture;
    Ref<GameObject> crouchButton, optionButton, allBedButtons, mittPrick;
    Ref<GameObject> Morgla, MorglaEye, MorglaEyeColor, Krumlo;
    // The current day, 1 to 6; 0 in a fresh scene.
    float daysCounter = 0;
    Ref<GameObject> gameController;
    Ref<GameObject> soundHolder, soundHolder2;
    Ref<GameObject> musicHolder, musicHolderNightmare;
    Ref<GameObject> kliverUrBedLjud;
    Ref<GameObject> KnarrandeGolv, KnarrandeGolvExtreme;
    Ref<GameObject> savedValue;
    Ref<GameObject> OP1, OP1_1, OP1_2, OP1_3, OP1_4, OP1_5, OP1_SecKey, OP1_Hard, OP1_Extreme;
    Ref<GameObject> OP2, OP2_1, OP2_SecKey, OP2_Hard, OP2_Extreme;
    Ref<GameObject> OP3, OP3_1, OP3_2, OP3_3, OP3_SecKey, OP3_Hard, OP3_Extreme;
    Ref<GameObject> OP4, OP4_1, OP4_2, OP4_SecKey, OP4_Hard, OP4_Extreme;
    Ref<GameObject> OP5, OP5_1, OP5_2, OP5_SecKey, OP5_Hard, OP5_Extreme;
    TemplateRef Teddy;
    Ref<GameObject> TeddyPos;
    // The teddy lies in the cradle: it is no longer put back.
    bool ombrelAppeard = false;
    Ref<GameObject> MorglaMessage;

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

    static void declare(ClassDecl<startNewDay>& d);

  private:
    Routine fade(Ref<UiImage> image, float startLevel, float endLevel);
    Routine fadeTitle(int day, float startLevel, float endLevel);
    Routine wakeUp(int day);
    Routine teddyReset();
    void placeItems();
    void reArm();
    void gameOver();
    // Whether the game-over behaviour has `sequence` (its rules may not have arrived yet).
    bool canHandOver(const std::string& sequence);
    void handOver(const std::string& sequence);
};

}  // namespace morgla
