// A gamepad works every menu page without a pointer, through the window's own gamepad events: the
// left stick and the pad's arrows move the focus (past a dead zone, repeating while held), A
// presses, left and right move a slider, A opens a list, picks an entry, B closes it or goes back.
// The main menu's options, the in-game option menu and the controls screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/platform_events.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"
#include "game/menu/ControlsScreen.h"
#include "game/menu/controlActions.h"
#include "game/menu/padMenuFocus.h"
#include "game/menu/playerOptions.h"
#include "test_support.h"

using namespace morgla;

namespace {

constexpr Sint16 kFull = 32767;

// The controls screen's rows, by their words.
const std::vector<std::string>& actionWords() {
    static const std::vector<std::string> words = {
#define ACTION_WORDS(words, ...) words,
        CONTROL_ACTIONS(ACTION_WORDS)
#undef ACTION_WORDS
    };
    return words;
}

class PadMenus : public ::testing::Test {
  protected:
    // A fresh game (the settings and bindings files start empty) on a scene.
    void start(const std::string& scene) {
        engine.reset();
        std::filesystem::remove_all(dir / "game");
        std::filesystem::create_directories(dir / "game");
        EngineOptions o;
        o.settingsFile = dir / "game" / "settings.json";
        engine = std::make_unique<Engine>(o);
        engine->installSystems();
        engine->loadScene(scene);
        run(scene == "Scene" ? 22 : 0.1);  // in the house, until the player is up
    }
    void run(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) engine->frame(1.0 / 60);
    }
    // The left stick at (x, y), y up, as the pad reports it (y down).
    void stick(float x, float y) {
        axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * kFull));
        axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * kFull));
        run(1.0 / 60);
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = v;
        platform::dispatchEvent(e);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        platform::dispatchEvent(e);
    }
    // A press and let go, a frame each, and a frame after.
    void tap(SDL_GameControllerButton b) {
        button(b, true);
        run(1.0 / 60);
        button(b, false);
        run(2.0 / 60);
    }
    // A push of the stick that way and back to the middle.
    void flick(float x, float y) {
        stick(x, y);
        stick(0, 0);
    }
    padMenuFocus& page(const std::string& path) {
        GameObject* o = engine->scene().byPath(path);
        EXPECT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
        return *o->getComponent<padMenuFocus>();
    }
    // Puts the focus on a control of the page, by its name.
    void focus(const std::string& path, const std::string& name) {
        page(path).focused = name;
        flick(0, 0);
        ASSERT_EQ(page(path).focused, name);
    }
    void click(const std::string& control) {
        ASSERT_TRUE(Input::controls().find(control)) << control;
        Input::controls().find(control)->click();
        run(2.0 / 60);
    }
    // Every control of a page the focus reaches from its first, a flick of the stick at a time
    // (from each control found, each way; on a slider only up and down move the focus).
    std::set<std::string> reachable(const std::string& path) {
        padMenuFocus& f = page(path);
        f.move({0, 1});
        std::set<std::string> seen = {f.focused};
        std::vector<std::string> todo = {f.focused};
        while (!todo.empty()) {
            const std::string from = todo.back();
            todo.pop_back();
            for (Vec2 way : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}}) {
                f.focused = from;
                flick(way.x, way.y);
                if (seen.insert(f.focused).second) todo.push_back(f.focused);
            }
        }
        return seen;
    }
    float sliderValue(const std::string& name) {
        for (const Ui::ShownSlider& s : Ui::shownSliders())
            if (s.name == name) return s.value;
        ADD_FAILURE() << name << " is not shown";
        return NAN;
    }

    testing_support::TempDir dir;
    std::unique_ptr<Engine> engine;
};

}  // namespace

// The stick moves the focus once per push past the dead zone and repeats while held; the pad's
// arrows step it too, and A presses the focused control.
TEST_F(PadMenus, TheStickMovesTheFocusPastItsDeadZoneAndRepeatsWhileHeld) {
    const std::string options = "MenuCanvas/OptionButtons";
    struct Case {
        const char* what;
        Vec2 push;
        double hold;
        int moves;  // of the focus, the first landing on the first control
    } cases[] = {
        {"a light push, inside the dead zone", {0, -0.45f}, 1.0, 0},
        {"a push down, let go at once", {0, -1}, 0.1, 1},
        {"a push down with a sideways wobble", {0.3f, -0.9f}, 0.1, 1},
        {"held down past the repeat delay", {0, -1}, 0.45, 2},
        {"held down longer: it repeats on", {0, -1}, 0.45 + 0.12 + 0.03, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("Menu");
        click("PlayButton");
        int moves = 0;
        std::string last = page(options).focused;
        stick(c.push.x, c.push.y);
        for (double t = 0; t <= c.hold; t += 1.0 / 60) {
            if (page(options).focused != last) ++moves, last = page(options).focused;
            run(1.0 / 60);
        }
        stick(0, 0);
        EXPECT_EQ(moves, c.moves) << "now on " << last;
    }
    // The pad's arrows: a step each way.
    start("Menu");
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(page("MenuCanvas/allButtons").focused, "PlayButton");
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(engine->scene().byPath(options)->activeInHierarchy()) << "A pressed PLAY";
}

// Each page of the main menu's options, the in-game option menu and the controls screen: the
// focus reaches every control on it, the sliders too.
TEST_F(PadMenus, TheFocusReachesEveryControlOfEachMenuPage) {
    std::set<std::string> playerOptions = {"BackButton", "ControlsButton"};
#define TOGGLE_NAME(name, ...) playerOptions.insert(#name "Toggle");
#define SLIDER_NAME(name, ...) playerOptions.insert(#name "Slider");
    PLAYER_OPTIONS(TOGGLE_NAME, SLIDER_NAME)
#undef TOGGLE_NAME
#undef SLIDER_NAME
    std::set<std::string> controls = {"DefaultsButton", "BackButton"};
    for (size_t i = 1; i <= actionWords().size(); ++i)
        for (const char* cell : {"Keys", "Pad"}) controls.insert("Row" + std::to_string(i) + cell);
    struct Case {
        const char* scene;
        std::vector<std::string> clicks;  // the way to the page
        std::string page;
        std::set<std::string> controls;
    } cases[] = {
        {"Menu",
         {"PlayButton"},
         "MenuCanvas/OptionButtons",
         {"DifficultyDropdown", "EnemyDropdown", "GraphicsDropdown", "DarkerToggle", "ExtraLockToggle",
          "NightmareToggle", "MusicToggle", "MoreOptionsButton", "ContinueButton"}},
        {"Menu", {"PlayButton", "MoreOptionsButton"}, "MenuCanvas/PlayerOptionsPage", playerOptions},
        {"Menu", {"PlayButton", "MoreOptionsButton", "ControlsButton"}, "MenuCanvas/ControlsPage", controls},
        {"Scene",
         {"OptionButton"},
         "HUD/OptionMenu",
         {"ResumeButton", "BackToMenuButton", "MusicToggle", "SensitivitySlider", "KeyLookSpeedSlider",
          "MoreOptionsButton"}},
        {"Scene", {"OptionButton", "MoreOptionsButton"}, "HUD/PlayerOptionsPage", playerOptions},
        {"Scene", {"OptionButton", "MoreOptionsButton", "ControlsButton"}, "HUD/ControlsPage", controls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        start(c.scene);
        for (const std::string& b : c.clicks) click(b);
        const std::set<std::string> seen = reachable(c.page);
        for (const std::string& name : c.controls)
            EXPECT_TRUE(seen.count(name)) << name << " is never focused";
    }
}

// Left and right move a focused slider a twentieth of its range, within the range; up and down
// leave it for the control that way.
TEST_F(PadMenus, LeftAndRightMoveAFocusedSlider) {
    start("Menu");
    click("PlayButton");
    click("MoreOptionsButton");
    const std::string path = "MenuCanvas/PlayerOptionsPage";
    struct Case {
        const char* slider;
        const char* option;
        std::vector<Vec2> flicks;
        int stored;
    } cases[] = {
        {"fieldOfViewSlider", "fieldOfView", {{1, 0}}, 62},                   // 60 ... 100
        {"fieldOfViewSlider", "fieldOfView", {{1, 0}, {1, 0}, {-1, 0}}, 62},  //
        {"fieldOfViewSlider", "fieldOfView", {{-1, 0}}, 60},                  // at its least
        {"brightnessSlider", "brightness", {{-1, 0}, {-1, 0}}, 80},           // 50 ... 250
        {"musicVolumeSlider", "musicVolume", {{1, 0}}, 100},                  // at its most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        focus(path, c.slider);
        const float before = sliderValue(c.slider);
        for (Vec2 f : c.flicks) flick(f.x, f.y);
        run(2.0 / 60);
        EXPECT_EQ(PlayerOptions::value(*PlayerOptions::row(c.option)), c.stored);
        EXPECT_EQ(page(path).focused, c.slider) << "left and right keep the focus on it";
        Ui::setSlider(c.slider, before);  // as it was, for the next case
        run(2.0 / 60);
    }
    // Holding the stick to the right moves it on and on.
    focus(path, "masterVolumeSlider");
    Ui::setSlider("masterVolumeSlider", 0);
    run(2.0 / 60);
    stick(1, 0);
    run(0.4 + 3 * 0.12 + 0.05);
    stick(0, 0);
    run(2.0 / 60);
    EXPECT_EQ(PlayerOptions::value(*PlayerOptions::row("masterVolume")), 5 * 5);
    flick(0, -1);
    EXPECT_NE(page(path).focused, "masterVolumeSlider") << "up leaves it";
}

// A opens a focused list, up and down point at an entry, A chooses it; B closes the list unchanged.
TEST_F(PadMenus, AListOpensPicksAnEntryAndBacksOutWithThePad) {
    start("Menu");
    click("PlayButton");
    const std::string path = "MenuCanvas/OptionButtons";
    auto* list = engine->scene().byPath(path + "/DifficultyDropdown")->getComponent<Dropdown>();
    list->setValue(0);
    struct Case {
        const char* what;
        std::vector<Vec2> flicks;
        SDL_GameControllerButton end;
        int value;
    } cases[] = {
        {"two down, A", {{0, -1}, {0, -1}}, SDL_CONTROLLER_BUTTON_A, 2},
        {"one up from there, A", {{0, 1}}, SDL_CONTROLLER_BUTTON_A, 1},
        {"past the top, A", {{0, 1}, {0, 1}, {0, 1}}, SDL_CONTROLLER_BUTTON_A, 0},
        {"past the bottom, A",
         {{0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}},
         SDL_CONTROLLER_BUTTON_A,
         static_cast<int>(list->options.size()) - 1},
        {"down, then B", {{0, 1}}, SDL_CONTROLLER_BUTTON_B, static_cast<int>(list->options.size()) - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus(path, "DifficultyDropdown");
        tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(list->isOpen());
        for (Vec2 f : c.flicks) flick(f.x, f.y);
        EXPECT_EQ(page(path).focused, "DifficultyDropdown") << "the focus stays on the open list";
        tap(c.end);
        EXPECT_FALSE(list->isOpen());
        EXPECT_EQ(list->value(), c.value);
        EXPECT_TRUE(engine->scene().byPath(path)->activeInHierarchy()) << "B closed only the list";
    }
}

// B goes back a page: out of the pause menu, from the player's options and from the controls screen.
TEST_F(PadMenus, BGoesBackAPage) {
    struct Case {
        const char* scene;
        std::vector<std::string> clicks;
        std::string page, back;  // "" back: the game runs again
    } cases[] = {
        {"Menu",
         {"PlayButton", "MoreOptionsButton"},
         "MenuCanvas/PlayerOptionsPage",
         "MenuCanvas/OptionButtons"},
        {"Menu",
         {"PlayButton", "MoreOptionsButton", "ControlsButton"},
         "MenuCanvas/ControlsPage",
         "MenuCanvas/PlayerOptionsPage"},
        {"Scene", {"OptionButton"}, "HUD/OptionMenu", ""},
        {"Scene",
         {"OptionButton", "MoreOptionsButton", "ControlsButton"},
         "HUD/ControlsPage",
         "HUD/PlayerOptionsPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        start(c.scene);
        for (const std::string& b : c.clicks) click(b);
        ASSERT_TRUE(engine->scene().byPath(c.page)->activeInHierarchy());
        tap(SDL_CONTROLLER_BUTTON_B);
        EXPECT_FALSE(engine->scene().byPath(c.page)->activeInHierarchy());
        if (c.back.empty())
            EXPECT_EQ(engine->timeScale(), 1) << "the game runs again";
        else
            EXPECT_TRUE(engine->scene().byPath(c.back)->activeInHierarchy());
    }
}

// On the controls screen A on a gamepad cell waits for a button: the A that started it is not
// taken, the focus stands still, B is refused (it crouches), a free button is taken; A on the
// waiting cell gives up.
TEST_F(PadMenus, TheControlsScreenTakesTheNextButtonNotTheOneThatOpenedIt) {
    start("Menu");
    for (const char* b : {"PlayButton", "MoreOptionsButton", "ControlsButton"}) click(b);
    const std::string path = "MenuCanvas/ControlsPage";
    auto* screen = engine->scene().byPath(path)->getComponent<ControlsScreen>();
    const int drop = static_cast<int>(std::find(actionWords().begin(), actionWords().end(), "Drop") -
                                      actionWords().begin());  // G, PadY
    const std::string cell = "Row" + std::to_string(drop + 1) + "Pad";
    focus(path, cell);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(screen->waitingRow, drop) << "A started the wait";
    EXPECT_EQ(screen->message->text.rfind("Press a gamepad button for \"Drop\"", 0), 0u)
        << "and was not taken as the new button: " << screen->message->text;
    flick(0, -1);
    EXPECT_EQ(page(path).focused, cell) << "the stick does not move the focus while it waits";
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(screen->waitingRow, drop) << "B crouches: refused";
    EXPECT_TRUE(engine->scene().byPath(path)->activeInHierarchy()) << "and it did not go back";
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(screen->waitingRow, -1) << "A on the waiting cell gives up";
    EXPECT_EQ(Input::bindings().inputsFor("DropButton", BindAction::Hold),
              (std::vector<std::string>{"G", "PadY"}));
    tap(SDL_CONTROLLER_BUTTON_A);
    tap(SDL_CONTROLLER_BUTTON_LEFTSTICK);
    EXPECT_EQ(screen->waitingRow, -1);
    EXPECT_EQ(Input::bindings().inputsFor("DropButton", BindAction::Hold),
              (std::vector<std::string>{"G", "PadLeftStickClick"}));
}
