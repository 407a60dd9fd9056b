// The day start: settings and modes, item placement, the day-1 sequence and its timing, the
// wake-ups of days 2 to 5, the hand-over on day 6, the teddy and the cradle, nightmare textures.
#include <gtest/gtest.h>

#include <set>

#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/time.h"
#include "game/audio/backgroundSound.h"
#include "game/days/changeTextureNightmare.h"
#include "game/days/playerDead.h"
#include "game/days/startNewDay.h"
#include "game/days/teddyInVagga.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyEye.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/saveSensitivityData.h"
#include "game_fixture.h"
#include "test_support.h"

using namespace morgla;
using game_testing::GameRun;

namespace {

// Stands in for the game-over sequences: records which one the day counter asked for.
std::vector<std::string> g_gameOvers;
// Each method appends its own name to the global list, so a test that compares the whole list
// notices a wrong choice, a missing call and a second call alike. The list outlives a run, which
// is why the tests that fill it clear it before the next comparison.
class GameOverProbe : public playerDead {
  public:
    void startEndScene() { g_gameOvers.push_back("startEndScene"); }
    void startEndScene2() { g_gameOvers.push_back("startEndScene2"); }
    void gameOverNoMorgla() { g_gameOvers.push_back("gameOverNoMorgla"); }
    // The registered names are the same strings the methods record, so an entry in the list reads
    // exactly like the sequence that was asked for.
    static void declare(ClassDecl<GameOverProbe>& d) {
        declareFields(d);
        d.method("startEndScene", &GameOverProbe::startEndScene);
        d.method("startEndScene2", &GameOverProbe::startEndScene2);
        d.method("gameOverNoMorgla", &GameOverProbe::gameOverNoMorgla);
    }
};
// A stand-in: the references of the sequences it replaces may stay empty.
MORGLA_REGISTER_DECLARED(GameOverProbe)

// Owns the next day's sequence, as the day end does.
class DayEndProbe : public Behaviour {
  public:
    // Nothing to declare: the component has no fields and only serves as the owner of a routine.
    static void declare(ClassDecl<DayEndProbe>&) {}
};
MORGLA_REGISTER(DayEndProbe)

// An advertising provider that always has an advertisement; showing it pauses the sound and slows
// the game, as a real one may.
struct TestAds : AdProvider {
    // Both counts are running totals and are not reset between days, so the expected numbers in
    // the day table are cumulative too.
    int loads = 0, shows = 0;
    void load() override { ++loads; }
    bool isReady() const override { return true; }
    // The sound and the time scale stay changed until something else restores them. That lets the
    // wake-up test check that the day code puts both back.
    void show() override {
        ++shows;
        Audio::setPaused(true);
        Time::setTimeScale(0.5f);
    }
};

// Set n is stored at index n - 1, and the loops over sets 1 to 5 need at least five entries here.
const std::vector<std::vector<std::string>> kSetBases = testing_support::placementBaseParts();

// Runs the DayHouse scene and adds shortcuts for the objects the day start touches, plus helpers
// that imitate the end of a day. The accessors look their component up on each call, so the object
// paths have to match the scene.
class Day : public GameRun {
  public:
    // The tests use prepare to write stored settings such as the mode or the set number before
    // they run the first frame. The default is an empty function, which leaves the store as it is.
    explicit Day(const std::function<void(SettingsStore&)>& prepare = {}, EngineOptions options = {})
        : GameRun("DayHouse", options, prepare) {}

    startNewDay& day() { return component<startNewDay>("Day"); }
    EnemyAIMorgla& morgla() { return component<EnemyAIMorgla>("Morgla"); }
    EnemyAIKrumlo& krumlo() { return component<EnemyAIKrumlo>("Krumlo"); }
    float alpha(const std::string& path) { return component<UiImage>(path).color.a; }

    // The placement set whose base objects are all active (0 if none), checking that no part of any
    // other set is active.
    int activeSet() {
        // Counts the active base parts of each set: a full count makes it the active set, and
        // anything else has to be zero. With three of four parts active, the count of 3 reports a
        // partly active set and that set is not returned. A set with no listed parts would count
        // as complete, since 0 equals 0.
        int found = 0;
        for (int n = 1; n <= 5; ++n) {
            int on = 0;
            for (auto& name : kSetBases[n - 1]) on += active("Items/" + name);
            if (on == static_cast<int>(kSetBases[n - 1].size())) {
                EXPECT_EQ(found, 0) << "two sets are active";
                // If two sets are complete, the check above fails but the loop goes on and the
                // later one wins: with sets 2 and 4 active the result is 4.
                found = n;
            } else {
                EXPECT_EQ(on, 0) << "set " << n << " is partly active";
            }
        }
        // The extra parts of the active set depend on the mode, so they are skipped here and
        // checked by the test of the modes. With no active set, the extras of all five sets must
        // be off.
        for (int n = 1; n <= 5; ++n) {
            if (n == found) continue;
            for (auto part : {"_SecKey", "_Hard", "_Extreme"}) {
                EXPECT_FALSE(active("Items/OP" + std::to_string(n) + part)) << n << part;
            }
        }
        return found;
    }

    // What the day end leaves behind before it starts the next day.
    void endTheDay() {
        // These switches are the opposite of what the wake-up should end with. Without them, the
        // later checks that the player and both enemies are on again would pass even if the new
        // day did nothing.
        object("Player").setActive(false);
        morgla().setEnabled(false);
        krumlo().setEnabled(false);
        object("PlayerInBed").setActive(true);
        component<UiImage>("Canvas/BlackScreen").color.a = 1;
        // The wake-up has to set this speed back to 1. Day 5 plays this very clip, and the test
        // checks the speed on the other days as well.
        component<Animation>("PlayerInBed")["PlayerInBed"].speed = -50;
        // Leftovers of the day the re-arm must clear.
        morgla().playerHaveTeddy = true;
        morgla().playerHiding = morgla().playerNearMorgla = true;
        morgla().timerBed = krumlo().timerBed = 2;
        krumlo().playerHiding = krumlo().playerNearMorgla = true;
        morgla().timer = krumlo().timer = 3;
        // An odd value that the mode's own range must replace: the wake-up test expects 700
        // afterwards.
        component<EnemyEye>("Morgla/MorglaEye").seeRange = 9;
        object("Canvas/MittPrick").setActive(false);
        object("Canvas/Joystick").setActive(false);
        object("Canvas/CrouchButton").setActive(false);
        object("Canvas/OptionButton").setActive(false);
    }
    // Starts the next day the way the day end does.
    void newDay() {
        // Every call creates another DayEnd object, and the routine belongs to that object, not to
        // the day component. The day counter is expected to have advanced as soon as this returns,
        // before any frame is run.
        GameObject& dayEnd = engine.scene().create("DayEnd");
        dayEnd.addComponent<DayEndProbe>().startRoutine(day().newDay());
    }
    void useGameOverProbe() {
        GameObject& o = engine.scene().create("GameOverProbe");
        o.addComponent<GameOverProbe>();
        // Has to happen before the newDay call that ends the game, because that call is what leads
        // to a game-over sequence being picked.
        day().gameController.reset(&o);
    }
};

// The sets follow each other in a ring: 3 gives 4, and 5 gives 1. Only meaningful for 1 to 5.
int successor(int set) {
    return set == 5 ? 1 : set + 1;
}

// Two runs given the same path share their stored settings, while the seed can differ from run to
// run.
EngineOptions withStore(const std::filesystem::path& file, uint64_t seed) {
    EngineOptions o;
    o.seed = seed;
    o.settingsFile = file;
    return o;
}

// Adds up as 5 s of black, half a second of fade-in at speed 2, a 2 s hold, 1 s of fade-out at
// speed 1 and the 11 s until the player stands up, about 19.5 s. The tests look 0.1 s before and
// after these moments, so a larger shift in the sequence means changing the constants.
constexpr double kDayOnePlayer = 19.52;   // the player gets control (title fade-in at speed 2)
constexpr double kDayOneEnemies = 20.52;  // the joystick has faded in: the enemies wake
// There is no opening black here: a third of a second of fade-in at speed 3, the 2 s hold, 1 s of
// fade-out and 11 s make 14.33.
constexpr double kWakeUpPlayer = 14.33;   // after newDay on days 2 to 5 (title fade-in at speed 3)
constexpr double kWakeUpEnemies = 15.33;

}  // namespace

TEST(DayStart, FirstRunDrawsASetAtRandomAndTheNextGameTakesItsSuccessor) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    std::set<int> drawn;
    // The seeds are fixed, so the outcome is the same on every run of the test.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        // Each seed has to begin with an empty store, otherwise the number left by the previous
        // seed would decide the set instead of a draw. Removing a file that does not exist is no
        // error, which covers the first pass.
        std::filesystem::remove(file);
        int first = 0;
        {
            // Lives in its own block so that this run has ended before the next one opens the same
            // settings file.
            Day run({}, withStore(file, seed));
            run.frames(1);
            first = run.activeSet();
            ASSERT_NE(first, 0) << "seed " << seed;
            EXPECT_EQ(run.setting("randomNR"), successor(first));
            // The defaults do not depend on the seed, so checking them once is enough.
            if (seed == 1) {
                // The defaults of an empty store: Normal, both enemies, no extra locks, no fog.
                EXPECT_TRUE(run.active("KnarrandeGolv"));
                EXPECT_FALSE(run.active("KnarrandeGolvExtreme"));
                EXPECT_FALSE(run.active("Canvas/MorglaMessage"));
                EXPECT_FALSE(RenderSettings::fog());
                EXPECT_EQ(run.component<saveSensitivityData>("SavedValue").sliderValue, 150);
                EXPECT_EQ(run.day().daysCounter, 1);
            }
        }
        drawn.insert(first);
        // The different seed shows that the set comes from the stored number and not from a
        // repeated draw. If the first game used set 5, it stored 1, so this one uses set 1 and
        // stores 2.
        Day next({}, withStore(file, seed + 1000));
        next.frames(1);
        EXPECT_EQ(next.activeSet(), successor(first)) << "seed " << seed;
        EXPECT_EQ(next.setting("randomNR"), successor(successor(first)));
    }
    // With an even draw, 30 tries miss a given set with a chance of 0.8 to the power of 30, about
    // 0.1 %, so five different sets is a fair demand.
    EXPECT_EQ(drawn.size(), 5u) << "the first game's draw is not spread over the five sets";
}

TEST(DayStart, StoredSetNumberIsUsedInTurnAndABadOneIsLeftAlone) {
    struct Case {
        // A set of 0 means that no set is active. The rows 6 and -3 lie outside 1 to 5: nothing is
        // placed and the stored number stays, whereas 5 is used and wraps to 1.
        int stored, set, storedAfter;
    } cases[] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}, {5, 5, 1}, {6, 0, 6}, {-3, 0, -3}};
    for (const Case& c : cases) {
        Day run([&](SettingsStore& s) { s.setInt("randomNR", c.stored); });
        run.frames(1);
        EXPECT_EQ(run.activeSet(), c.set) << "stored " << c.stored;
        EXPECT_EQ(run.setting("randomNR"), c.storedAfter) << "stored " << c.stored;
    }
}

TEST(DayStart, DayOneEffectsOfTheModes) {
    struct Case {
        const char* what;
        int diff, enemies, twoLocks;
        // In the rows below, the second key comes with practice mode (4) or with Morgla alone. The
        // hard part comes with modes 2 and 3 or with two locks, the extreme part with mode 3 or
        // with two locks. An unknown mode gets no floorboards, yet the two-locks switch still
        // works.
        bool boards, boardsExtreme, notice, secKey, hard, extreme;
    } cases[] = {
        {"Normal", 0, 0, 0, true, false, false, false, false, false},
        {"Easy", 1, 0, 0, false, false, false, false, false, false},
        {"Hard", 2, 0, 0, true, false, false, false, true, false},
        {"Hard with two locks", 2, 0, 1, true, false, false, false, true, true},
        {"Extreme without two locks", 3, 0, 0, false, true, false, false, true, true},
        {"Practice with both enemies", 4, 0, 0, true, false, true, true, false, false},
        {"Normal, only Morgla", 0, 1, 0, true, false, false, true, false, false},
        {"Normal, only Krumlo", 0, 2, 0, true, false, false, false, false, false},
        {"Easy with two locks", 1, 0, 1, false, false, false, false, true, true},
        {"a mode that does not exist", 7, 0, 0, false, false, false, false, false, false},
        {"a mode that does not exist, two locks", 7, 0, 1, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        Day run([&](SettingsStore& s) {
            s.setInt("DiffData", c.diff);
            s.setInt("morglakrumloboth", c.enemies);
            s.setInt("twoLocksOnOff", c.twoLocks);
            // Pins the placement set, so the checks can name the OP3 parts directly.
            s.setInt("randomNR", 3);
        });
        run.frames(1);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run.activeSet(), 3);
        EXPECT_EQ(run.active("KnarrandeGolv"), c.boards);
        EXPECT_EQ(run.active("KnarrandeGolvExtreme"), c.boardsExtreme);
        EXPECT_EQ(run.active("Canvas/MorglaMessage"), c.notice);
        EXPECT_EQ(run.active("Items/OP3_SecKey"), c.secKey);
        EXPECT_EQ(run.active("Items/OP3_Hard"), c.hard);
        EXPECT_EQ(run.active("Items/OP3_Extreme"), c.extreme);
    }
}

TEST(DayStart, DarkerSettingShortensTheCameraRangeAndExtremeOnlyAddsFog) {
    struct Case {
        int fogOnOff, fogOnExtreme;
        bool fog;
        // The range follows fogOnOff alone: 18 when it is set and 35 otherwise. Either setting
        // turns the fog on, so the row 0, 1 has fog with the full 35.
        float farClip;
    } cases[] = {{0, 0, false, 35}, {1, 0, true, 18}, {0, 1, true, 35}, {1, 1, true, 18}};
    for (const Case& c : cases) {
        Day run([&](SettingsStore& s) {
            s.setInt("fogOnOff", c.fogOnOff);
            s.setInt("fogOnExtreme", c.fogOnExtreme);
        });
        run.frames(1);
        SCOPED_TRACE(testing::Message() << "fogOnOff " << c.fogOnOff << ", fogOnExtreme " << c.fogOnExtreme);
        EXPECT_EQ(RenderSettings::fog(), c.fog);
        Camera& cam = run.component<Camera>("Player/Head/Main Camera");
        run.runUntil(kDayOnePlayer - 0.1);
        EXPECT_EQ(cam.farClip, 1000) << "the range is set when the player gets up";
        run.runUntil(kDayOnePlayer + 0.1);
        EXPECT_EQ(cam.farClip, c.farClip);
    }
}

TEST(DayStart, DayOneSequenceGivesThePlayerControlAtTheEnd) {
    Day run([](SettingsStore& s) { s.setInt("slideData", 240); });
    startNewDay& day = run.day();
    // Set before the first frame so the title fades in at speed 2, the speed that the day 1 times
    // are worked out for.
    run.day().fadeTextSpeed = 2;
    run.frames(1);
    EXPECT_EQ(run.component<saveSensitivityData>("SavedValue").sliderValue, 240);

    // Five seconds of black, then the title and its sound.
    run.runUntil(4.95);
    EXPECT_EQ(run.played("startText"), 0);
    EXPECT_EQ(run.alpha("Canvas/Day1Text/Day1"), 0);
    // The fade began at about 5 s, so 0.3 s at speed 2 gives an alpha near 0.6, inside the bounds
    // below.
    run.runUntil(5.3);
    EXPECT_EQ(run.played("startText"), 1);
    EXPECT_GT(run.alpha("Canvas/Day1Text/Day1"), 0.4f);
    EXPECT_LT(run.alpha("Canvas/Day1Text/Day1"), 0.7f);
    run.runUntil(7.4);
    EXPECT_GT(run.alpha("Canvas/Day1Text/Day1"), 0.95f);
    EXPECT_EQ(day.fadeTextSpeed, 2);
    EXPECT_FALSE(run.component<backgroundSound>("BackgroundSound").fadeUp);

    // The title fades out at speed 1 and the ambience comes up.
    run.runUntil(8.0);
    EXPECT_EQ(day.fadeTextSpeed, 1);
    EXPECT_NEAR(run.alpha("Canvas/Day1Text/Day1"), 0.5f, 0.06f);
    EXPECT_TRUE(run.component<backgroundSound>("BackgroundSound").fadeUp);
    EXPECT_TRUE(run.active("Canvas/Day1Text"));

    // The wake-up: out of bed, music, the black screen goes away over 6 s.
    run.runUntil(8.6);
    EXPECT_FALSE(run.active("Canvas/Day1Text"));
    EXPECT_TRUE(run.component<Animation>("PlayerInBed").isPlaying("PlayerInBed"));
    EXPECT_TRUE(run.active("KliverUrBedLjud"));
    EXPECT_EQ(run.played("kliverUrBedLjud"), 1);
    EXPECT_TRUE(run.active("MusicHolder"));
    EXPECT_FALSE(run.active("MusicHolderNightmare"));
    // The black began to lift at about 8.5 s, so three of its six seconds have passed and half of
    // it is left.
    run.runUntil(11.55);
    EXPECT_NEAR(run.alpha("Canvas/BlackScreen"), 0.5f, 0.03f);
    run.runUntil(15);
    EXPECT_EQ(run.alpha("Canvas/BlackScreen"), 0);

    // Eleven seconds later the player stands up and the joystick fades in.
    run.runUntil(kDayOnePlayer - 0.1);
    EXPECT_FALSE(run.active("Player"));
    EXPECT_TRUE(run.active("PlayerInBed"));
    EXPECT_FALSE(run.active("Canvas/Joystick"));
    run.runUntil(kDayOnePlayer + 0.1);
    EXPECT_TRUE(run.active("Player"));
    EXPECT_FALSE(run.active("PlayerInBed"));
    EXPECT_TRUE(run.active("Canvas/Joystick"));
    EXPECT_LT(run.alpha("Canvas/Joystick/MoveStick/JoystickKnob"), 0.1f);

    // Once the joystick is up the enemies wake and every control is there.
    run.runUntil(kDayOneEnemies - 0.1);
    EXPECT_FALSE(run.morgla().enabled());
    EXPECT_FALSE(run.krumlo().enabled());
    EXPECT_FALSE(run.active("Canvas/CrouchButton"));
    // The knob fades from 0 to 0.5 in about a second, so 0.1 s before the end it stands near 0.45.
    EXPECT_GT(run.alpha("Canvas/Joystick/MoveStick/JoystickKnob"), 0.4f);
    run.runUntil(kDayOneEnemies + 0.1);
    EXPECT_TRUE(run.morgla().enabled());
    EXPECT_TRUE(run.krumlo().enabled());
    // Enabled with the wait already over (20 s): their first step ended it.
    EXPECT_FALSE(run.morgla().waypointStop || run.krumlo().waypointStop);
    EXPECT_TRUE(run.morgla().waypointStart && run.krumlo().waypointStart);
    EXPECT_EQ(run.alpha("Canvas/Joystick/MoveStick/JoystickKnob"), 0.5f);
    EXPECT_EQ(run.alpha("Canvas/Joystick/MoveStick/JoystickRing"), 0.5f);
    for (auto path :
         {"Canvas/CrouchButton", "Canvas/OptionButton", "Canvas/AllBedButtons", "Canvas/MittPrick"})
        EXPECT_TRUE(run.active(path)) << path;
    EXPECT_FALSE(run.active("KliverUrBedLjud"));
    // The message part of a gtest check is evaluated only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(run.engine.failures().empty()) << run.engine.failures().front();
}

TEST(DayStart, DayOneMusicFollowsTheMusicAndNightmareSwitches) {
    struct Case {
        // The music switch is inverted: 0 means on. With 1 both kinds of music stay silent,
        // whatever the nightmare switch says.
        int musikOnOff, nightmare;
        bool music, nightmareMusic;
    } cases[] = {{0, 0, true, false}, {0, 1, false, true}, {1, 0, false, false}, {1, 1, false, false}};
    for (const Case& c : cases) {
        Day run([&](SettingsStore& s) {
            s.setInt("musikOnOff", c.musikOnOff);
            s.setInt("NightMareOnOff", c.nightmare);
        });
        // The music starts with the wake-up at about 8.5 s, so at 9 s the right holder is already
        // on.
        run.runUntil(9);
        SCOPED_TRACE(testing::Message() << "musikOnOff " << c.musikOnOff << ", nightmare " << c.nightmare);
        EXPECT_EQ(run.active("MusicHolder"), c.music);
        EXPECT_EQ(run.active("MusicHolderNightmare"), c.nightmareMusic);
        EXPECT_EQ(run.played("backgroundMusic"), c.music ? 1 : 0);
        EXPECT_EQ(run.played("backgroundMusicNightmare"), c.nightmareMusic ? 1 : 0);
    }
}

TEST(DayStart, LaterDaysWakeThePlayerUpAndTheSixthEndsTheGame) {
    struct WakeUp {
        int day;
        const char* title;
        const char* holder;
        const char* clip;
        bool day2, day3, blood;
        // Day 1 has already loaded one. Day 3 shows it, day 4 loads the second and day 5 shows
        // that, so loads stays one ahead of shows on days 2 and 4 and level with it on days 3 and
        // 5.
        int shows, loads;  // advertisements shown and loaded by the end of this day's wake-up
    } days[] = {
        {2, "Canvas/Day2Text/Day2", "Canvas/Day2Text", "PlayerInBed2", true, false, false, 0, 1},
        {3, "Canvas/Day3Text/Day3", "Canvas/Day3Text", "PlayerInBed3", false, true, false, 1, 1},
        {4, "Canvas/Day4Text/Day4", "Canvas/Day4Text", "PlayerInBed2", false, true, true, 1, 2},
        {5, "Canvas/Day5LastDayText/Day5LastDay", "Canvas/Day5LastDayText", "PlayerInBed", false, true, true,
         2, 2},
    };
    auto ads = std::make_unique<TestAds>();
    // The reference is taken before the pointer is moved away, because the test still needs the
    // counters once the provider has been handed over.
    TestAds& adLog = *ads;
    Ads::setProvider(std::move(ads));
    Day run;
    run.useGameOverProbe();
    run.runUntil(kDayOneEnemies + 0.5);
    EXPECT_EQ(adLog.loads, 1) << "day 1 asks for an advertisement";

    for (const WakeUp& w : days) {
        SCOPED_TRACE(testing::Message() << "day " << w.day);
        run.endTheDay();
        // No frame runs between here and newDay, so this is the exact start of the new day and the
        // times below are offsets from it.
        const double t0 = run.engine.time();
        // Days 3 and 5 show an advertisement first (it slows the game to half speed here).
        const double adWait = (w.day == 3 || w.day == 5) ? 1 : 0;
        run.newDay();
        EXPECT_EQ(run.day().daysCounter, w.day);
        run.runUntil(t0 + adWait + 0.5);
        EXPECT_GT(run.alpha(w.title), 0.9f);
        // Only the last two seconds are counted, since the titles of earlier days have been played
        // in this run too. The window is in unscaled time because an advertisement slows the game
        // clock.
        EXPECT_EQ(run.played("startText", run.engine.unscaledTime() - 2), 1);
        EXPECT_TRUE(run.active(w.holder));

        run.runUntil(t0 + adWait + kWakeUpPlayer - 0.1);
        EXPECT_FALSE(run.active(w.holder));
        EXPECT_FALSE(run.active("Canvas/AllBedButtons"));
        EXPECT_FALSE(run.active("Player"));
        EXPECT_TRUE(run.component<Animation>("PlayerInBed").isPlaying(w.clip));
        EXPECT_EQ(run.component<Animation>("PlayerInBed")["PlayerInBed"].speed, 1);
        EXPECT_EQ(run.active("Canvas/BloodscreenDay4"), w.blood);
        EXPECT_EQ(run.active("BloodOnBed"), w.blood);
        EXPECT_TRUE(run.active("KliverUrBedLjud"));
        EXPECT_EQ(run.alpha("Canvas/BlackScreen"), 0);

        run.runUntil(t0 + adWait + kWakeUpPlayer + 0.1);
        EXPECT_TRUE(run.active("Player"));
        EXPECT_FALSE(run.active("PlayerInBed"));
        EXPECT_TRUE(run.active("Canvas/Joystick"));
        auto& controller = run.component<FPSControllerNEW>("Player");
        auto& steps = run.component<Footsteps>("Player/Head/Main Camera");
        // The day2 flag holds on day 2 only, while day3 stays on from day 3 to the end. The
        // controller and the footsteps have to agree on both.
        EXPECT_EQ(controller.day2, w.day2);
        EXPECT_EQ(steps.day2, w.day2);
        EXPECT_EQ(controller.day3, w.day3);
        EXPECT_EQ(steps.day3, w.day3);
        EXPECT_FALSE(run.morgla().enabled());

        run.runUntil(t0 + adWait + kWakeUpEnemies + 0.1);
        EXPECT_TRUE(run.morgla().enabled());
        EXPECT_TRUE(run.krumlo().enabled());
        // The eye has its range for the mode again; the enemies' wait was over at once.
        EXPECT_EQ(run.component<EnemyEye>("Morgla/MorglaEye").seeRange, 700);
        EXPECT_FALSE(run.morgla().waypointStop || run.krumlo().waypointStop);
        EXPECT_TRUE(run.morgla().waypointStart && run.krumlo().waypointStart);
        EXPECT_EQ(run.morgla().timerBed, 0);
        EXPECT_EQ(run.krumlo().timerBed, 0);
        EXPECT_FALSE(run.morgla().playerHaveTeddy);
        EXPECT_FALSE(run.morgla().playerHiding || run.morgla().playerNearMorgla);
        EXPECT_FALSE(run.krumlo().playerHiding || run.krumlo().playerNearMorgla);
        EXPECT_EQ(run.component<MeshRenderer>("Morgla/MorglaEyeColor").color,
                  (Color{0.588f, 0.588f, 0.588f, 0}));
        EXPECT_EQ(run.alpha("Canvas/Joystick/MoveStick/JoystickKnob"), 0.5f);
        for (auto path :
             {"Canvas/CrouchButton", "Canvas/OptionButton", "Canvas/AllBedButtons", "Canvas/MittPrick"})
            EXPECT_TRUE(run.active(path)) << path;
        EXPECT_FALSE(run.active("KliverUrBedLjud"));
        EXPECT_EQ(adLog.shows, w.shows);
        EXPECT_EQ(adLog.loads, w.loads);
        // After an advertisement the game runs at full speed with its sound again.
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Audio::paused());
    }

    // A capture on the last day: no sixth title, no wake-up, the first game-over scene.
    run.endTheDay();
    const int titlesBefore = run.played("startText");
    run.newDay();
    // 16 s is longer than the 15.33 s a whole wake-up takes, so a title or a player that has not
    // shown up by now is not merely late.
    run.runFor(16);
    EXPECT_EQ(run.day().daysCounter, 6);
    EXPECT_EQ(g_gameOvers, std::vector<std::string>{"startEndScene"});
    EXPECT_EQ(run.setting("DiffGOsceneData"), 1);
    EXPECT_EQ(run.played("startText"), titlesBefore);
    EXPECT_FALSE(run.active("Player"));
    EXPECT_FALSE(run.morgla().enabled());
    EXPECT_TRUE(run.engine.failures().empty()) << run.engine.failures().front();
    g_gameOvers.clear();
    // The provider is set globally, not per run, so it is taken out again to keep advertisements
    // from changing the timing of other tests.
    Ads::setProvider(nullptr);
}

TEST(DayStart, TheLostLastDayPicksTheGameOverSequence) {
    struct Case {
        // In the rows below, a stored 0 picks the first scene and leaves 1, and a stored 1 picks
        // the second and leaves 0, so the two take turns. Mode 4 has its own sequence and leaves
        // the stored number as it was.
        int diff, storedScene;
        std::vector<std::string> sequence;
        int storedAfter;
    } cases[] = {
        {0, 0, {"startEndScene"}, 1},    {2, 1, {"startEndScene2"}, 0}, {4, 0, {"gameOverNoMorgla"}, 0},
        {4, 1, {"gameOverNoMorgla"}, 1}, {3, 5, {"startEndScene"}, 1},  // a damaged store counts as 0: the
                                                                        // screen never stays black
    };
    for (const Case& c : cases) {
        Day run([&](SettingsStore& s) {
            s.setInt("DiffData", c.diff);
            s.setInt("DiffGOsceneData", c.storedScene);
        });
        run.useGameOverProbe();
        // One below the end: newDay raises the counter to 6, which ends the game, so days 2 to 5
        // need not be played through.
        run.day().daysCounter = 5;
        run.frames(1);
        run.newDay();
        run.frames(1);
        EXPECT_EQ(g_gameOvers, c.sequence) << "DiffData " << c.diff << ", stored " << c.storedScene;
        EXPECT_EQ(run.setting("DiffGOsceneData"), c.storedAfter);
        g_gameOvers.clear();
    }
}

TEST(DayStart, ADayCounterPastTheLastDayDoesNothing) {
    Day run;
    run.useGameOverProbe();
    run.day().daysCounter = 6;
    run.frames(1);
    run.newDay();
    // Day 1's own sequence is still running and shows its title about 5 s in. That is the single
    // title counted below.
    run.runFor(16);
    EXPECT_EQ(run.day().daysCounter, 7);
    EXPECT_TRUE(g_gameOvers.empty());
    EXPECT_EQ(run.played("startText"), 1) << "only day 1's title";
}

TEST(DayStart, AMovedTeddyGoesBackUnlessItLiesInTheCradle) {
    struct Case {
        int day;
        bool moved, inCradle;
        // Expected to be true only for a teddy that was moved and is not in the cradle.
        bool putBack;
    } cases[] = {
        {2, true, false, true}, {5, true, false, true}, {2, false, false, false},
        {2, true, true, false}, {4, true, true, false},
    };
    const Vec3 movedTo{5, 0.3f, -5};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << (c.moved ? ", moved" : "")
                                        << (c.inCradle ? ", in the cradle" : ""));
        Day run;
        // newDay adds one, so starting at 4 gives day 5. Day 1's sequence still runs first and
        // brings the scene to its normal state.
        run.day().daysCounter = static_cast<float>(c.day - 1);
        run.runUntil(kDayOneEnemies + 0.5);
        run.day().ombrelAppeard = c.inCradle;
        if (c.moved) {
            ASSERT_TRUE(instantiate("DayTeddy", movedTo, math::identity()));
        }
        run.endTheDay();
        const double t0 = run.engine.time();
        run.newDay();
        // The reset comes before the title fades out on days 2 to 4, after it on day 5.
        run.runUntil(t0 + 2.6);
        GameObject* atMovedPlace = find("Teddy(Clone)");
        // The name alone would not do, so the position is compared as well. The null test comes
        // first and keeps the distance from being read when there is no copy.
        bool stillThere =
            atMovedPlace && glm::distance(atMovedPlace->transform().position(), movedTo) < 0.01f;
        // At 2.6 s a moved teddy is already gone on day 2, still there on day 5, and still there
        // on any day if it lies in the cradle. If it was not moved, there is no copy to find.
        EXPECT_EQ(stillThere, c.moved && (!c.putBack || c.day == 5));

        // Putting the teddy back costs the wake-up half a second.
        const double delay = c.putBack ? 0.5 : 0;
        // With the teddy put back the player gets up at about 14.83 s instead of 14.33 s, so these
        // two checks also show whether the reset took place.
        run.runUntil(t0 + kWakeUpPlayer + delay - 0.1);
        EXPECT_FALSE(run.active("Player"));
        run.runUntil(t0 + kWakeUpPlayer + delay + 0.1);
        EXPECT_TRUE(run.active("Player"));

        GameObject* teddy = find("Teddy");
        GameObject* copy = find("Teddy(Clone)");
        if (c.putBack) {
            ASSERT_TRUE(teddy);
            // The put-back teddy carries the plain name, and the moved copy must be gone, so there
            // are never two teddies in the house. The lookup matches whole names, which keeps the
            // two apart.
            EXPECT_FALSE(copy);
            EXPECT_LT(glm::distance(teddy->transform().position(), Vec3{3, 0.3f, 3}), 1e-4f);
            // The angle between the rotations is compared because a quaternion and its negative
            // stand for the same rotation.
            EXPECT_LT(math::angle(teddy->transform().rotation(), math::euler(0, 90, 0)), 0.01f);
        } else {
            EXPECT_FALSE(teddy);
            EXPECT_EQ(copy != nullptr, c.moved);
        }
    }
}

TEST(Cradle, ATeddyLaidInTheCradleFadesAndTheGhostAppears) {
    struct Case {
        const char* what;
        bool caught, hitByArrow;
        // Only a catch in progress stops the fade. A Morgla knocked out by a dart does not stop
        // it, but she is left where she is instead of being sent to her start position.
        bool fades, morglaSentBack;
    } cases[] = {
        {"Morgla about", false, false, true, true},
        {"Morgla knocked out by a dart", false, true, true, false},
        {"Morgla catching the player", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Day run;
        GameObject& ghost = run.engine.scene().create("Ghost");
        ghost.setActive(false);
        GameObject& cradle = run.engine.scene().create("Cradle");
        cradle.transform().setPosition(Vec3{-5, 0.5f, 5});
        cradle.addComponent<BoxCollider>().setTrigger(true);
        auto& vagga = cradle.addComponent<teddyInVagga>();
        vagga.ombrel.reset(&ghost);
        vagga.gameController.reset(&run.object("GameController"));
        vagga.morgla.reset(&run.object("Morgla"));
        vagga.MorglaStartPos.reset(&run.object("MorglaStartPos"));
        run.morgla().playerGetCaught = c.caught;
        run.morgla().hitByArrow = c.hitByArrow;
        run.frames(2);
        EXPECT_EQ(vagga.shader1, "transparent vertex-lit");

        // Placed at the very position of the cradle's trigger box, so the two overlap from the
        // first step.
        GameObject* teddy = instantiate("DayTeddy", Vec3{-5, 0.5f, 5}, math::identity());
        ASSERT_TRUE(teddy);
        MeshRenderer& look = *teddy->getComponent<MeshRenderer>();
        run.runFor(1.0);
        EXPECT_EQ(teddy->tag(), c.fades ? "Untagged" : "teddy");
        EXPECT_EQ(run.day().ombrelAppeard, c.fades);
        EXPECT_EQ(glm::distance(run.object("Morgla").transform().position(), Vec3{-8, 1, -8}) < 1e-4f,
                  c.morglaSentBack);
        if (c.fades) {
            EXPECT_EQ(look.shader, "transparent vertex-lit");
            // One second takes off about 0.3, so the teddy needs some 3.3 s to vanish. The further
            // 2.5 s below bring the total to 3.5 s, just past that point.
            EXPECT_NEAR(look.color.a, 0.7f, 0.03f);
        } else {
            EXPECT_EQ(look.color.a, 1);
        }
        run.runFor(2.5);
        EXPECT_EQ(find("Teddy(Clone)") == nullptr, c.fades);
        EXPECT_EQ(ghost.activeSelf(), c.fades);
        EXPECT_EQ(run.setting("teddyInPlace"), c.fades ? 1 : 0);
    }
}

TEST(NightmareTextures, ObjectsPutOnTheirNightmareTextureInNightmareMode) {
    for (int nightmare : {0, 1}) {
        Engine e;
        e.installSystems();
        e.settings().setInt("NightMareOnOff", nightmare);
        GameObject& wall = e.scene().create("Wall");
        // The object stays off until both components have their textures, because the choice is
        // made on activation: the checks follow setActive directly, without a frame in between.
        wall.setActive(false);
        auto& look = wall.addComponent<MeshRenderer>();
        auto& first = wall.addComponent<changeTextureNightmare>();
        first.normalTexture = TextureAsset{"wallpaper"};
        first.nightmareTexture = TextureAsset{"rust"};
        auto& second = wall.addComponent<changeTextureNightmareSecond>();
        second.normalTexture = TextureAsset{"white"};
        second.nightmareTexture = TextureAsset{"red"};
        wall.setActive(true);
        EXPECT_EQ(look.texture.name, nightmare ? "rust" : "wallpaper");
        // The second component changes the texture of the second material only, so both can sit on
        // one object without overwriting each other.
        EXPECT_EQ(look.material2.texture.name, nightmare ? "red" : "white");
    }
}
