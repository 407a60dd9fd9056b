/*
 * Drives the day cycle as coroutines. Start prepares settings and items and plays day 1; newDay
 * raises daysCounter and then either awaits wakeUp or, on day 6, passes control to playerDead
 * through gameOver and handOver. Both morning sequences keep one order: title in, title out, bed
 * clip while the black screen clears, bed figure swapped for the player, joystick fade, then
 * controls and enemies. The fades share fadeTextSpeed, and ombrelAppeard, which teddyInVagga sets,
 * switches off the teddy's return.
 */
#include "game/days/startNewDay.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/audio/SoundEffectsPlayerInBed.h"
#include "game/audio/backgroundSound.h"
#include "game/days/gameSettings.h"
#include "game/days/playerDead.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyEye.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/saveSensitivityData.h"

namespace morgla {

using namespace GameSettings;

namespace {

using ObjectField = Ref<GameObject> startNewDay::*;

// The placement parts, one row each (placementParts.h).
enum class PartKind { Base, SecKey, Hard, Extreme };
// The part is a member pointer rather than an object, so the table can be constexpr and is applied
// to the running instance in placeItems.
struct PlacementPart {
    int set;
    ObjectField part;
    PartKind kind;
};
// The header expands the same PLACEMENT_PARTS list to declare the fields, so a part added there
// gets both its field and its row here. X is unused in this expansion, hence the empty argument
// below.
#define PLACEMENT_PART_ROW(X, set, part, kind) {set, &startNewDay::part, PartKind::kind},
constexpr PlacementPart kPlacementParts[] = {PLACEMENT_PARTS(PLACEMENT_PART_ROW, )};
#undef PLACEMENT_PART_ROW

// Finds the highest set number at compile time. Sets are expected to run from 1 without gaps: an
// unused number in between would still get its turn in placeItems and activate nothing.
constexpr int placementSetCount() {
    int n = 0;
    for (const PlacementPart& p : kPlacementParts) n = p.set > n ? p.set : n;
    return n;
}
constexpr int kPlacementSets = placementSetCount();

// What differs between the wake-ups of days 2 to 5.
struct WakeUpDay {
    ObjectField title;
    const char* clip;
};
// Day 4 reuses the clip of day 2, and day 5 that of day 1. The default stands for day 5, as newDay
// passes only 2 to 5.
WakeUpDay wakeUpDay(int day) {
    using S = startNewDay;
    switch (day) {
        case 2:
            return {&S::day2Text, "PlayerInBed2"};
        case 3:
            return {&S::day3Text, "PlayerInBed3"};
        case 4:
            return {&S::day4Text, "PlayerInBed2"};
        default:
            return {&S::day5LastDayText, "PlayerInBed"};
    }
}

}  // namespace

// ---- Fades --------------------------------------------------------------------------------------

Routine startNewDay::fade(Ref<UiImage> image, float startLevel, float endLevel) {
    // Writes the alpha for the progress reached, waits a frame, advances; the fade ends as soon
    // as the progress reaches 1, without writing again.
    float t = 0;
    // With fadeTextSpeed 3 and frames of 0.1 s, a fade from 0 to 1 writes 0, 0.3, 0.6 and 0.9,
    // then ends at progress 1.2, so the image rests just short of endLevel. The speed is read anew
    // every frame and must be above 0, or the loop never ends.
    while (true) {
        image->color.a = startLevel + (endLevel - startLevel) * math::clamp01(t);
        co_await NextFrame();
        t += Time::deltaTime() * fadeTextSpeed;
        if (t >= 1) co_return;
    }
}

Routine startNewDay::FadeText1(float startLevel, float endLevel, float) {
    return fade(day1, startLevel, endLevel);
}
Routine startNewDay::FadeText2(float startLevel, float endLevel, float) {
    return fade(day2, startLevel, endLevel);
}
Routine startNewDay::FadeText3(float startLevel, float endLevel, float) {
    return fade(day3, startLevel, endLevel);
}
Routine startNewDay::FadeText4(float startLevel, float endLevel, float) {
    return fade(day4, startLevel, endLevel);
}
Routine startNewDay::FadeText5LD(float startLevel, float endLevel, float) {
    return fade(day5LastDay, startLevel, endLevel);
}
Routine startNewDay::FadeJoy(float startLevel, float endLevel, float) {
    return fade(joystickTexture, startLevel, endLevel);
}

Routine startNewDay::fadeTitle(int day, float startLevel, float endLevel) {
    switch (day) {
        case 2:
            return FadeText2(startLevel, endLevel, 2);
        case 3:
            return FadeText3(startLevel, endLevel, 2);
        case 4:
            return FadeText4(startLevel, endLevel, 2);
        default:
            return FadeText5LD(startLevel, endLevel, 2);  // day 5 is always the last day
    }
}

// ---- Day 1 --------------------------------------------------------------------------------------

void startNewDay::start() {
    startRoutine(Start());
}

startNewDay::PlacementParts startNewDay::placementParts(int diffData, int morglaKrumloBoth,
                                                        int twoLocksOnOff) {
    PlacementParts p;
    // Without Krumlo in play (or in practice) nobody would carry the security key.
    p.securityKey = morglaKrumloBoth == 1 || diffData == Practice;
    // The parts add up: Extreme switches on the Hard parts as well as its own, and twoLocksOnOff
    // at 1 does the same in any mode, while Hard alone leaves extreme false.
    p.hard = diffData == Hard || diffData == Extreme || twoLocksOnOff == 1;
    p.extreme = diffData == Extreme || twoLocksOnOff == 1;
    return p;
}

void startNewDay::placeItems() {
    // The stored set is used in turn; only the very first game draws one.
    int stored = Settings::getInt(kRandomNR);
    // Zero means that no turn is stored yet. The upper bound is one past the last set because
    // range leaves its upper end out.
    int n = stored != 0 ? stored : Random::range(1, kPlacementSets + 1);
    if (n < 1 || n > kPlacementSets) return;
    PlacementParts parts =
        placementParts(difficulty(), Settings::getInt(kMorglaKrumloBoth), Settings::getInt(kTwoLocksOnOff));
    // The set's base parts, then its security-key, Hard and Extreme parts.
    for (const PlacementPart& p : kPlacementParts)
        if (p.set == n &&
            (p.kind == PartKind::Base || (p.kind == PartKind::SecKey && parts.securityKey) ||
             (p.kind == PartKind::Hard && parts.hard) || (p.kind == PartKind::Extreme && parts.extreme)))
            (this->*p.part)->setActive(true);
    // Stores the next game's turn. After the last set it wraps to 1 and not to 0, since 0 would
    // cause a new random draw.
    Settings::setInt(kRandomNR, n == kPlacementSets ? 1 : n + 1);
}

Routine startNewDay::Start() {
    Ads::provider().load();

    switch (difficulty()) {
        case Normal:
        case Hard:
            KnarrandeGolv->setActive(true);
            break;
        case Practice:
            MorglaMessage->setActive(true);
            KnarrandeGolv->setActive(true);
            break;
        case Extreme:
            KnarrandeGolvExtreme->setActive(true);
            break;
        default:
            break;  // Easy, or a value no mode has: no creaking boards
    }

    need<saveSensitivityData>(savedValue).sliderValue = storedSensitivity();
    placeItems();
    // A counter that is already set is kept; only the fresh 0 becomes day 1, so that the first
    // newDay moves on to day 2.
    if (daysCounter == 0) daysCounter = 1;
    RenderSettings::setFog(Settings::getInt(kFogOnExtreme) == 1 || Settings::getInt(kFogOnOff) == 1);

    co_await Wait(5);
    need<SoundEffectsPlayerInBed>(soundHolder).startTextSound();
    co_await FadeText1(0, 1, 2);
    co_await Wait(2);

    fadeTextSpeed = 1;
    need<backgroundSound>(soundHolder2).fadeUp = true;
    co_await FadeText1(1, 0, 2);

    day1Text->setActive(false);
    need<Animation>(animationHolder).crossFade("PlayerInBed");
    kliverUrBedLjud->setActive(true);
    // The setting works as an off switch: 0 plays the music, and any other value keeps both
    // holders silent.
    if (Settings::getInt(kMusikOnOff) == 0)
        (nightmare() ? musicHolderNightmare : musicHolder)->setActive(true);
    // The fade is not awaited. It takes 6 of the 11 seconds below, which leaves about 5 seconds of
    // clear view before the bed figure gives way to the player.
    blackScreenTexture->crossFadeAlpha(0, 6, false);
    co_await Wait(11);

    playerInBed->setActive(false);
    Player->setActive(true);
    // The darker house also sees less far; the fog of Extreme alone keeps the full range.
    need<Camera>(clipPlaneHolder).farClip = Settings::getInt(kFogOnOff) == 1 ? 18.0f : 35.0f;
    joystick->setActive(true);
    co_await FadeJoy(0, 0.5f, 2);

    showTouchControls();
    // The enemies are enabled last, once the player is active and the controls are shown. Day 1
    // sets their timers directly, where later days call newDay on them in reArm.
    EnemyAIMorgla& morgla = need<EnemyAIMorgla>(Morgla);
    EnemyAIKrumlo& krumlo = need<EnemyAIKrumlo>(Krumlo);
    morgla.setEnabled(true);
    krumlo.setEnabled(true);
    morgla.timer = 20;
    krumlo.timer = 20;
    mittPrick->setActive(true);
    kliverUrBedLjud->setActive(false);
}

// ---- Days 2 to 6 --------------------------------------------------------------------------------

Routine startNewDay::newDay() {
    // The counter is a float but holds small whole numbers, which a float represents exactly, so
    // the comparisons and the cast below are exact. Past 6 neither branch applies and the call
    // does nothing.
    daysCounter += 1;
    if (daysCounter == 6) {
        gameOver();
    } else if (daysCounter == 2 || daysCounter == 3 || daysCounter == 4 || daysCounter == 5) {
        co_await wakeUp(static_cast<int>(daysCounter));
    }
}

Routine startNewDay::wakeUp(int day) {
    const WakeUpDay w = wakeUpDay(day);
    AdProvider& ads = Ads::provider();
    // Loading and showing alternate: the load in Start serves day 3, and the one on day 4 serves
    // day 5. If nothing is ready, the morning goes on without the extra second.
    if (day == 3 || day == 5) {
        if (ads.isReady()) {
            ads.show();
            co_await Wait(1);
        }
    } else if (day == 4) {
        ads.load();
    }

    // At speed 3 the title comes in within about a third of a second; the 1 set further down
    // stretches its way out to about a second.
    fadeTextSpeed = 3;
    need<SoundEffectsPlayerInBed>(soundHolder).startTextSound();
    co_await fadeTitle(day, 0, 1);
    co_await Wait(2);
    // Days 2 to 4 put the teddy back while the title stands, day 5 after the title has gone. Both
    // come before the black screen starts to fade.
    if (day <= 4) co_await teddyReset();

    fadeTextSpeed = 1;
    need<backgroundSound>(soundHolder2).fadeUp = true;
    co_await fadeTitle(day, 1, 0);

    allBedButtons->setActive(false);
    (this->*w.title)->setActive(false);
    if (day == 5) co_await teddyReset();
    Animation& bed = need<Animation>(animationHolder);
    bed.crossFade(w.clip);
    bed["PlayerInBed"].speed = 1;
    kliverUrBedLjud->setActive(true);
    if (day == 4) {
        bloodscreenDay4->setActive(true);
        bloodOnBed->setActive(true);
    }
    blackScreenTexture->crossFadeAlpha(0, 6, false);
    co_await Wait(11);

    playerInBed->setActive(false);
    Player->setActive(true);
    if (day == 2 || day == 3) {
        FPSControllerNEW& controller = need<FPSControllerNEW>(Player);
        Footsteps& steps = need<Footsteps>(playerCam);
        // Day 3 also clears the day2 flags that day 2 had set. On days 4 and 5 this block is
        // skipped and the flags are left alone.
        controller.day2 = steps.day2 = day == 2;
        controller.day3 = steps.day3 = day == 3;
    }
    joystick->setActive(true);
    co_await FadeJoy(0, 0.5f, 2);

    reArm();
    if (day == 3 || day == 5) {
        // An advertisement may have paused the sound or the game.
        Audio::setPaused(false);
        Time::setTimeScale(1);
    }
}

// Sets the exact 0.5 that the preceding FadeJoy only approaches, and gives the ring its alpha,
// which no fade touches.
void startNewDay::showTouchControls() {
    joystickTexture->color.a = 0.5f;
    joystickRingTexture->color.a = 0.5f;
    crouchButton->setActive(true);
    optionButton->setActive(true);
    allBedButtons->setActive(true);
}

void startNewDay::reArm() {
    showTouchControls();

    // Each enemy starts the day afresh, its wait already over; Morgla's eye is grey again.
    EnemyAIMorgla& morgla = need<EnemyAIMorgla>(Morgla);
    morgla.setEnabled(true);
    morgla.newDay();
    need<EnemyEye>(MorglaEye).seeRange = 200;
    need<MeshRenderer>(MorglaEyeColor).color = Color{0.588f, 0.588f, 0.588f, 0};
    EnemyAIKrumlo& krumlo = need<EnemyAIKrumlo>(Krumlo);
    krumlo.setEnabled(true);
    krumlo.newDay();

    mittPrick->setActive(true);
    kliverUrBedLjud->setActive(false);
}

// Works by name: a copy is called "Teddy(Clone)" until it is renamed, so a find by that name meets
// only a teddy copied since the last reset. If there is none, nothing is replaced and no time
// passes.
Routine startNewDay::teddyReset() {
    // A teddy the player moved is a copy; it goes back to its place unless it lies in the cradle.
    if (ombrelAppeard) co_return;
    GameObject* moved = find("Teddy(Clone)");
    if (!moved) co_return;
    destroy(moved);
    instantiate(Teddy, TeddyPos->transform().position(), TeddyPos->transform().rotation());
    // The half second keeps the removal of the old copy apart from the search below, which looks
    // for the same name and is meant to meet the new one.
    co_await Wait(0.5f);
    if (GameObject* fresh = find("Teddy(Clone)")) fresh->setName("Teddy");
}

void startNewDay::gameOver() {
    if (Settings::getInt(kDiffData) == Practice) return handOver("gameOverNoMorgla");
    // The two staged scenes take turns from one lost game to the next. A stored value other than
    // 0 and 1 (a damaged or edited settings file) counts as 0, so that a sequence always plays.
    if (Settings::getInt(kDiffGOsceneData) == 1) {
        // The other scene's turn is set before the sequence starts, so leaving in the middle of it
        // does not repeat the same scene next time.
        Settings::setInt(kDiffGOsceneData, 0);
        handOver("startEndScene2");
    } else {
        Settings::setInt(kDiffGOsceneData, 1);
        handOver("startEndScene");
    }
}

// Does not wait for the sequence: the called method starts a routine on playerDead, so newDay can
// finish while the scene plays there.
void startNewDay::handOver(const std::string& sequence) {
    invoke(need<playerDead>(gameController), sequence);
}

MORGLA_REGISTER(startNewDay)

}  // namespace morgla
