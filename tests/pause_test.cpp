// The pause and the in-game options in the real house: the ways to pause and resume, what stands
// still meanwhile, the music switch, the way back to the main menu with the sensitivity kept for
// the next run, and a lost last day while the game-over sequences are still to come.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/days/startNewDay.h"
#include "game/menu/FetchAds.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/SensitivitySlider.h"
#include "game/player/saveSensitivityData.h"
#include "scene_lookup.h"
#include "test_support.h"

using namespace morgla;
using testing_support::TempDir;

namespace {

// The player has the house from here on (title, wake-up, the controls faded in).
constexpr double kInPlay = 22.0;
const char* const kPlayControls[] = {"HUD/OptionButton", "HUD/JoystickParent", "HUD/CrouchButtonParent",
                                     "HUD/AllBedButtons", "HUD/CarControls"};

// A run of the house with its settings in a file, so that a second run can read them back.
class House {
  public:
    explicit House(const std::filesystem::path& settings,
                   const std::function<void(SettingsStore&)>& prepare = {}) {
        EngineOptions o;
        o.settingsFile = settings;
        engine = std::make_unique<Engine>(o);
        engine->installSystems();
        if (prepare) prepare(engine->settings());
        engine->loadScene("Scene");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    void runUntil(double t) {
        while (engine->time() < t - 1e-6) engine->frame(1.0 / 60);
    }
    GameObject& at(const std::string& path) { return testing_support::objectAt(*engine, path); }
    template <class T>
    T& on(const std::string& path) {
        return testing_support::componentAt<T>(*engine, path);
    }
    bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    void click(const std::string& control) {
        Control* c = engine->controls().find(control);
        if (!c) throw std::runtime_error("no control " + control + " is shown");
        c->click();
        frames(1);
    }
    // A key pressed and let go, as the keyboard or the gamepad does it.
    void key(const std::string& k) {
        engine->keys().tap(k);
        frames(2);
    }
    saveSensitivityData& sensitivity() { return on<saveSensitivityData>("SensitivityHolder"); }
    // The player moves the look-sensitivity slider of the open option menu.
    void slide(float value) {
        on<SensitivitySlider>("HUD/OptionMenu/SensitivitySlider").hSliderValue = value;
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace

// Every way in and out of the pause: while paused nothing runs (time, the enemies, the clips),
// the option menu is up and the play controls are down; the resume shows them all again (also
// one that was hidden before), time goes on from where it stood and the sensitivity is stored.
TEST(Pause, EveryWayInAndOutFreezesThePlayAndResumesWhereItStood) {
    struct Way {
        const char* name;
        std::function<void(House&)> pause, resume;
    } ways[] = {
        {"Escape", [](House& h) { h.key("Escape"); }, [](House& h) { h.key("Escape"); }},
        {"gamepad Start", [](House& h) { h.key("PadStart"); }, [](House& h) { h.key("PadStart"); }},
        {"the buttons", [](House& h) { h.click("OptionButton"); }, [](House& h) { h.click("ResumeButton"); }},
        {"the window losing focus",
         [](House& h) {
             h.engine->keys().loseFocus();
             h.frames(1);
         },
         [](House& h) { h.click("ResumeButton"); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        House h(dir / "settings.json");
        h.runUntil(kInPlay);
        ASSERT_TRUE(h.active("HUD/OptionButton"));
        h.at("HUD/CarControls").setActive(false);  // not shown before the pause
        w.pause(h);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(h.active("HUD/OptionMenu"));
        for (const char* c : kPlayControls) EXPECT_FALSE(h.active(c)) << c;

        const double time = h.engine->time();
        const Vec3 morgla = h.at("MorglaParent").transform().position();
        Animation& pendulum = h.on<Animation>("House/Ground/LivingRoom/Klocka");
        const float swing = pendulum["Klocka"].time();
        h.frames(120);
        EXPECT_EQ(h.engine->time(), time);
        EXPECT_EQ(h.at("MorglaParent").transform().position(), morgla);
        EXPECT_EQ(pendulum["Klocka"].time(), swing);
        EXPECT_TRUE(h.active("HUD/OptionMenu")) << "the menu stays open";

        h.slide(212.9f);
        h.frames(1);
        EXPECT_EQ(h.sensitivity().sliderValue, 212.9f) << "the slider acts at once";
        w.resume(h);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(h.active("HUD/OptionMenu"));
        for (const char* c : kPlayControls) EXPECT_TRUE(h.active(c)) << c;
        EXPECT_EQ(h.engine->settings().getInt("slideData"), 212);
        h.frames(60);
        EXPECT_NEAR(h.engine->time(), time + 1, 0.05);
        EXPECT_NE(pendulum["Klocka"].time(), swing);
        EXPECT_TRUE(h.engine->failures().empty()) << h.engine->failures().front();
    }
}

// The window losing focus pauses only a game in play: not the wake-up in bed, and an open menu
// is not closed by it.
TEST(Pause, LosingFocusPausesOnlyAGameInPlay) {
    TempDir dir;
    House h(dir / "settings.json");
    h.runUntil(10);
    h.engine->keys().loseFocus();
    h.frames(1);
    EXPECT_EQ(Time::timeScale(), 1) << "in bed";
    EXPECT_FALSE(h.active("HUD/OptionMenu"));
    h.runUntil(kInPlay);
    h.click("OptionButton");
    h.engine->keys().loseFocus();
    h.frames(2);
    EXPECT_TRUE(h.active("HUD/OptionMenu"));
    EXPECT_EQ(Time::timeScale(), 0);
}

// The music switch shows the stored choice and stores the player's; off silences the day's music
// (either track), on brings it back.
TEST(Pause, TheMusicSwitchShowsStoresAndSwitchesTheMusic) {
    struct Case {
        int stored;
        bool shownOn;
    } cases[] = {{0, true}, {1, false}, {7, true}};  // 7: left as the scene sets it
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        TempDir dir;
        House h(dir / "settings.json", [&](SettingsStore& s) { s.setInt("musikOnOff", c.stored); });
        h.runUntil(kInPlay);
        AudioSource& track = h.on<AudioSource>("Sounds/GameMusic/MusicHolder");
        EXPECT_EQ(track.isPlaying(), c.stored == 0);
        h.click("OptionButton");
        Toggle& music = h.on<Toggle>("HUD/OptionMenu/MusicToggle");
        EXPECT_EQ(music.isOn(), c.shownOn);
        if (c.stored != 0) continue;
        h.click("MusicToggle");
        EXPECT_EQ(h.engine->settings().getInt("musikOnOff"), 1);
        EXPECT_FALSE(h.active("Sounds/GameMusic"));
        EXPECT_FALSE(track.isPlaying());
        h.click("MusicToggle");
        EXPECT_EQ(h.engine->settings().getInt("musikOnOff"), 0);
        EXPECT_TRUE(track.isPlaying());
    }
}

// Back to the main menu, pressed twice while paused: the sensitivity is stored, time runs, the
// screen is covered, the menu and the enemies are gone, and the main menu runs. The next run of
// the game looks at the stored sensitivity.
TEST(Pause, BackToTheMenuKeepsTheSensitivityForTheNextRun) {
    TempDir dir;
    {
        House h(dir / "settings.json");
        h.runUntil(kInPlay);
        h.click("OptionButton");
        h.slide(333.7f);
        h.frames(1);
        Control* back = h.engine->controls().find("BackToMenuButton");
        ASSERT_NE(back, nullptr);
        back->click();
        back->click();
        EXPECT_EQ(h.engine->settings().getInt("slideData"), 333);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(h.active("HUD/MenuBlackScreen"));
        EXPECT_FALSE(h.active("HUD/OptionMenu"));
        EXPECT_FALSE(h.active("MorglaParent"));
        EXPECT_FALSE(h.active("KrumloParent"));
        h.frames(3);
        EXPECT_EQ(Scenes::current(), "Menu");
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(h.engine->failures().empty()) << h.engine->failures().front();
    }
    House next(dir / "settings.json");
    next.runUntil(kInPlay);
    EXPECT_EQ(next.sensitivity().sliderValue, 333);
    EXPECT_EQ(next.on<CameraFollowExample>("Player/CameraShakeAnim/PlayerCam/Main Camera").YawSpeed, 333);
}

// A capture on the last day hands over to the game-over sequence. While the house's game-over
// behaviour does not have it yet, the lost game leaves for the main menu, fails nothing, and keeps
// the turn of the staged scenes for a game that plays one.
TEST(Pause, TheLostLastDayNeverFailsAndStoresTheTurnOnlyWhenASequenceRuns) {
    TempDir dir;
    House h(dir / "settings.json");
    h.runUntil(kInPlay);
    startNewDay& day = h.on<startNewDay>("DayCounter");
    Component* gameOver = h.at("GameController").getComponent("playerDead");
    ASSERT_NE(gameOver, nullptr);
    const bool hasSequence = gameOver->classInfo().method("startEndScene") != nullptr;
    day.daysCounter = 5;
    day.startRoutine(day.newDay());
    EXPECT_EQ(day.daysCounter, 6);
    h.frames(3);  // the house (and its day counter) may be gone now
    EXPECT_TRUE(h.engine->failures().empty()) << h.engine->failures().front();
    EXPECT_EQ(h.engine->settings().getInt("DiffGOsceneData"), hasSequence ? 1 : 0);
    if (!hasSequence) {
        EXPECT_EQ(Scenes::current(), "Menu");
    }
}
