// Input: the window's key, mouse, touch and gamepad events on the controls of a fixture scene,
// the mapping table, and the bindings file beside the settings file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/platform_events.h"
#include "engine/ui.h"
#include "ui_probe.h"

namespace morgla {
namespace {

namespace fs = std::filesystem;

// Only the scancode names the key; the keycode and every other field stay zero. The state is taken
// from the type, so the two can't disagree.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    return e;
}

// A finger at a screen point of a 1280 x 720 window (SDL gives fingers in 0..1).
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, Vec2 p, Vec2 screen = {1280, 720}) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    // The finger's position is divided by the size given here, so a test that changes the window
    // size must pass that same size. (150, 570) in 1280 x 720 becomes about (0.117, 0.792).
    e.tfinger.x = p.x / screen.x;
    e.tfinger.y = p.y / screen.y;
    return e;
}

// Leaving `which` at 0 makes an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event as one
// that SDL made from a finger. The point is cut to whole pixels.
SDL_Event mouseButton(Uint32 type, Vec2 p, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    return e;
}

// The position and the relative movement are set separately and need not agree, so a test can send
// movement alone, as mouse look needs.
SDL_Event mouseMotion(Vec2 p, Vec2 rel, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    e.motion.xrel = static_cast<Sint32>(rel.x);
    e.motion.yrel = static_cast<Sint32>(rel.y);
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    return e;
}

// The value is SDL's raw range, -32768 to 32767, with a stick's Y axis growing downwards: pushing
// a stick up is negative here and positive on the controls.
SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(Uint32 type, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Goes straight to the dispatcher without passing through SDL's event queue. The tests run frame()
// afterwards, before they check what the controls made of the event.
void send(const SDL_Event& e) {
    platform::dispatchEvent(e);
}

// A file that can't be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An engine on the fixture scene of ui_controls.json with its settings in a folder of its own.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Naming the folder after the running test keeps different tests apart when they run as
        // parallel processes.
        dir =
            fs::temp_directory_path() /
            ("morgla_input_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that broke off must go first: start() would read an old
        // bindings.json, and the test would not begin from the defaults.
        fs::remove_all(dir);
        fs::create_directories(dir);
        start();
    }
    void TearDown() override {
        // The engine goes before the folder it was given for its files.
        engine.reset();
        fs::remove_all(dir);
    }
    // Also stands for the next run of the program: a second call builds a new engine on the same
    // folder, which reads back what the last one stored. Call it only with the folder in place,
    // and take no component pointer across it.
    void start(fs::path settings = {}) {
        // The old engine is destroyed before the new one is built. Assigning over it would have
        // both alive at once, while input is reached through static calls that belong to neither.
        engine.reset();
        EngineOptions o;
        // An empty path selects the test's own folder. The bindings file is looked for beside this
        // one, so the choice here also decides where bindings.json lies.
        o.settingsFile = settings.empty() ? dir / "settings.json" : settings;
        engine = std::make_unique<Engine>(o);
        engine->installSystems();
        engine->loadSceneFile(MORGLA_TEST_DIR "/fixtures/ui_controls.json");
        // The names must exist in the fixture with these components, as the results of find() are
        // used unchecked. The pointers are looked up again for each engine.
        probe = find("Probe")->getComponent<UiProbe>();
        stick = find("JoystickParent")->getComponent<Joystick>();
        pad = find("LookPad")->getComponent<Joystick>();
    }
    // The fixed step of 1/60 s is part of the expected look values: pixels moved in one frame
    // times 60 give pixels per second.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    // These point into the current engine's scene and own nothing; they are stale once the engine
    // is reset.
    UiProbe* probe = nullptr;
    Joystick* stick = nullptr;
    Joystick* pad = nullptr;
};

// The tolerance leaves room for expected values written with a few digits, such as 0.70711 for a
// diagonal. The text tells which case of a table failed.
void expectAxes(const Joystick& j, Vec2 want, const std::string& what) {
    EXPECT_NEAR(j.position().x, want.x, 1e-3) << what;
    EXPECT_NEAR(j.position().y, want.y, 1e-3) << what;
}

// ---- Keyboard -----------------------------------------------------------------------------------

TEST_F(InputTest, AKeyPressesItsButtonAndLettingGoClicksIt) {
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    frame();
    EXPECT_TRUE(Input::keyHeld("Space"));
    EXPECT_EQ(probe->lastPressed, "Space");
    EXPECT_EQ(probe->presses, 1);
    // Going down counts as a press only; the click comes when the key is let go.
    EXPECT_EQ(probe->clicks, 0);
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true));  // the key's repeat is no new press
    frame();
    EXPECT_EQ(probe->presses, 1);
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    frame();
    EXPECT_EQ(probe->releases, 1);
    EXPECT_EQ(probe->clicks, 1);

    // The script's keys go through the same table.
    engine->setInputScript(parseInputScript("0 key Space\n", "test"));
    frame(2);
    EXPECT_EQ(probe->clicks, 2);
}

// A click may store new bindings (the pause menu's turn-speed slider does as the menu closes);
// the frame's pass over the table must not read the table it replaced.
TEST_F(InputTest, AClickThatStoresNewBindingsLeavesTheFramesPassWhole) {
    int stored = 0;
    // The listener holds `stored` by reference, which works because no frame, and so no click,
    // runs after the test body has ended.
    find("HandButton")->getComponent<Button>()->onClick.addListener([&] {
        // The count goes up before it is used, so the three clicks store 0.6, 0.7 and 0.8. Each
        // value differs from the one before, so each click really changes the bindings.
        Input::bindings().setLookSpeed(0.5f + 0.1f * ++stored);
    });
    for (int i = 0; i < 3; ++i) {
        send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
        frame();
        send(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
        frame();
    }
    EXPECT_EQ(stored, 3);
    EXPECT_FLOAT_EQ(Input::bindings().lookSpeed(), 0.8f);
    Input::bindings().resetToDefaults();
}

// Opposite keys cancel and the sum is held to length 1: W with D gives (0.707, 0.707), not (1, 1),
// and W with A and D leaves plain (0, 1).
TEST_F(InputTest, WasdPushesTheMovementStick) {
    struct Case {
        std::vector<SDL_Scancode> keys;
        Vec2 axes;
    } cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_S}, {0, -1}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_D}, {1, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {0.70711f, 0.70711f}},
        {{SDL_SCANCODE_A, SDL_SCANCODE_S}, {-0.70711f, -0.70711f}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 1}},
    };
    for (auto& k : cases) {
        std::string what;
        for (auto sc : k.keys) what += SDL_GetScancodeName(sc);
        // The probe's counters run on through all cases, so each case compares against their
        // values at its start.
        int stops = probe->stops, walks = probe->walks;
        for (auto sc : k.keys) send(keyEvent(SDL_KEYDOWN, sc));
        frame(3);
        expectAxes(*stick, k.axes, what);
        // W and S together cancel to zero, and the stick then counts as not held: no walk is
        // reported, and letting go reports no stop.
        bool moving = k.axes != Vec2{0, 0};
        EXPECT_EQ(stick->held(), moving) << what;
        // A held stick reports a walk in each frame, so three frames give three; letting go gives
        // exactly one stop.
        EXPECT_EQ(probe->walks - walks, moving ? 3 : 0) << what;
        for (auto sc : k.keys) send(keyEvent(SDL_KEYUP, sc));
        frame();
        expectAxes(*stick, {0, 0}, what + " let go");
        EXPECT_EQ(probe->stops - stops, moving ? 1 : 0) << what;
    }
}

// Arrow keys and the gamepad's right stick turn the look pad at the bindings' look speed, a share
// of a swipe's full deflection; the movement stick keeps its full push. The share is the player's:
// kept in the bindings file, read back by the next run, held within its range.
TEST_F(InputTest, KeysAndTheGamepadTurnALookPadAtTheLookSpeedKeptWithTheBindings) {
    struct Case {
        float share;  // 0: the default
        // A share of 3 is cut to 1 and 0.01 is raised to the minimum. The order matters: the last
        // case leaves the minimum in the file, which is checked after the loop.
        float want;
    } cases[] = {{0, Bindings::kDefaultLookSpeed}, {0.5f, 0.5f}, {3, 1}, {0.01f, Bindings::kMinLookSpeed}};
    for (const Case& k : cases) {
        std::string what = "share " + std::to_string(k.share);
        if (k.share > 0) {
            Input::bindings().setLookSpeed(k.share);
            start();  // the next run reads it back
        }
        EXPECT_FLOAT_EQ(Input::bindings().lookSpeed(), k.want) << what;
        send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
        // D is held together with the arrow key to show that the share slows the look pad alone,
        // while the movement stick still reaches 1.
        send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
        frame();
        expectAxes(*pad, {k.want, 0}, what + ", arrow key");
        expectAxes(*stick, {1, 0}, what + ", D on the movement stick");
        send(keyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));
        send(keyEvent(SDL_KEYUP, SDL_SCANCODE_D));
        // Full negative Y is the stick pushed all the way up, so the pad's Y comes out positive
        // and equal to the share.
        send(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768));
        frame();
        expectAxes(*pad, {0, k.want}, what + ", right stick up");
        // A stick has no release event; its last value stands until another arrives, so it is
        // centred before the next case.
        send(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0));
        frame();
    }
    EXPECT_EQ(json::parse(readFile(dir / "bindings.json"))["keyLookSpeed"], Bindings::kMinLookSpeed);
    Input::bindings().resetToDefaults();
    // Starting again shows that the reset reached the file too, and not just the table in memory.
    start();
    EXPECT_FLOAT_EQ(Input::bindings().lookSpeed(), Bindings::kDefaultLookSpeed);
}

// ---- Touch --------------------------------------------------------------------------------------

TEST_F(InputTest, AFingerOnTheStickMovesItAtAnyWindowSize) {
    // The stick is 200 x 200 reference pixels, 50 from the bottom left corner: centre (150, 570).
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{2560, 1440}}) {
        Ui::setScreenSize(screen);
        // The controls scale with the window's height: at 1440 the factor is 2, so the stick's
        // centre (150, 570) lies at (300, 1140).
        float s = screen.y / 720;
        int stops = probe->stops;
        send(fingerEvent(SDL_FINGERDOWN, 5, Vec2{150, 570} * s, screen));
        frame();
        EXPECT_TRUE(stick->fingerDown());
        expectAxes(*stick, {0, 0}, "down at the centre");
        send(fingerEvent(SDL_FINGERMOTION, 5, Vec2{200, 520} * s, screen));
        frame();
        // The finger moved 50 reference pixels each way and the stick's radius is 100, which gives
        // 0.5. Going from 570 to 520 is upwards, so Y is positive.
        expectAxes(*stick, {0.5f, 0.5f}, "moved up and right");
        send(fingerEvent(SDL_FINGERUP, 5, Vec2{200, 520} * s, screen));
        frame();
        EXPECT_FALSE(stick->held());
        EXPECT_EQ(probe->stops, stops + 1);
    }
}

TEST_F(InputTest, OneFingerOnTheStickAndOneOnTheLookPadWorkAtOnce) {
    // Coming down 50 pixels right of the centre already gives 0.5; the stick needs no motion event
    // first.
    send(fingerEvent(SDL_FINGERDOWN, 1, {200, 570}));
    send(fingerEvent(SDL_FINGERDOWN, 2, {900, 300}));
    send(fingerEvent(SDL_FINGERMOTION, 2, {915, 300}));
    frame();
    expectAxes(*stick, {0.5f, 0}, "stick");
    // 15 pixels in a frame of 1/60 s are 900 pixels per second, and 900 / 1500 is 0.6.
    EXPECT_NEAR(pad->axis("Horizontal"), 15 * 60 / 1500.0f, 1e-3);
    EXPECT_TRUE(pad->held());

    // The look finger sliding over the stick leaves the stick to its own finger.
    send(fingerEvent(SDL_FINGERMOTION, 2, {150, 470}));
    // Both fingers are now at the same point, 100 pixels above the stick's centre. A finger
    // belongs to the control it came down on, so only finger 1 pushes the stick, to its full (0,
    // 1).
    send(fingerEvent(SDL_FINGERMOTION, 1, {150, 470}));
    frame();
    expectAxes(*stick, {0, 1}, "stick pushed up");
    // Finger 2 is lifted while over the stick, yet it lets go of the look pad, where it started.
    send(fingerEvent(SDL_FINGERUP, 2, {150, 470}));
    frame();
    EXPECT_FALSE(pad->held());
    EXPECT_TRUE(stick->held());
    expectAxes(*stick, {0, 1}, "stick still held");
}

// ---- Mouse --------------------------------------------------------------------------------------

TEST_F(InputTest, TheMouseClicksControlsUntilMouseLookTurnsItIntoTheLookPad) {
    EXPECT_FALSE(Input::mouseLook());
    send(mouseButton(SDL_MOUSEBUTTONDOWN, {900, 600}));  // on the look pad
    frame();
    EXPECT_TRUE(pad->fingerDown());
    send(mouseButton(SDL_MOUSEBUTTONUP, {900, 600}));
    frame();
    EXPECT_EQ(probe->presses, 0);  // as a pointer the mouse does not press the hand button
    send(mouseButton(SDL_MOUSEBUTTONDOWN, {150, 130}));
    // The pointer moves 10 pixels with the button down and stays on the hand button, so letting go
    // still counts as a click.
    send(mouseMotion({160, 140}, {10, 10}, true));
    frame();
    EXPECT_EQ(probe->presses, 1);
    send(mouseButton(SDL_MOUSEBUTTONUP, {160, 140}));
    frame();
    EXPECT_EQ(probe->clicks, 1);
    // A mouse event that SDL makes from a finger is not a second pointer.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, {150, 130}, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    frame();
    // The count stays at 1: the event was dropped because of its SDL_TOUCH_MOUSEID. Otherwise one
    // touch would press the button twice, as finger and as mouse.
    EXPECT_EQ(probe->presses, 1);

    Input::setMouseLook(true);
    EXPECT_TRUE(Input::mouseLook());
    send(mouseButton(SDL_MOUSEBUTTONDOWN, {900, 600}));  // anywhere: the binding presses the hand button
    frame();
    EXPECT_EQ(probe->presses, 2);
    send(mouseButton(SDL_MOUSEBUTTONUP, {900, 600}));
    // Only the relative movement matters under mouse look; the position is left at (0, 0). SDL's
    // -10 is upwards, so the drag's Y is +10.
    send(mouseMotion({0, 0}, {20, -10}, false));
    frame();
    EXPECT_EQ(probe->clicks, 2);
    EXPECT_NEAR(pad->dragDelta().x, 20, 1e-3);
    EXPECT_NEAR(pad->dragDelta().y, 10, 1e-3);
    // 20 * 60 / 1500 is 0.8 and 10 * 60 / 1500 is 0.4. The look speed's share is not applied to
    // the mouse, unlike keys and gamepad.
    EXPECT_NEAR(pad->axis("Horizontal"), 20 * 60 / 1500.0f, 1e-3);
    EXPECT_NEAR(pad->axis("Vertical"), 10 * 60 / 1500.0f, 1e-3);
    // Mouse movement lasts for one frame: with no new event the pad returns to zero, where a
    // gamepad axis would keep its value.
    frame();
    expectAxes(*pad, {0, 0}, "the mouse stopped");
    Input::setMouseLook(false);
    EXPECT_EQ(Input::acceleration(), Vec3(0, 0, 0));  // no tilt sensor on a desktop
}

// ---- Gamepad ------------------------------------------------------------------------------------

TEST_F(InputTest, TheGamepadsSticksAndButtonsDriveTheControls) {
    struct Case {
        Sint16 lx, ly, rx;
        Vec2 move, look;
    } cases[] = {
        {32767, 0, 0, {1, 0}, {0, 0}},
        {0, -32768, 0, {0, 1}, {0, 0}},
        {16384, 0, 0, {(0.5f - 0.2f) / 0.8f, 0}, {0, 0}},
        {4000, -4000, 0, {0, 0}, {0, 0}},                           // inside the dead zone
        {0, 0, -32767, {0, 0}, {-Bindings::kDefaultLookSpeed, 0}},  // a look pad takes the look speed's share
    };
    for (auto& k : cases) {
        // All three axes are sent in each case, zeros included, so that no value from the case
        // before remains.
        send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, k.lx));
        send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, k.ly));
        send(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, k.rx));
        frame();
        std::string what = std::to_string(k.lx) + "," + std::to_string(k.ly) + "," + std::to_string(k.rx);
        expectAxes(*stick, k.move, "move " + what);
        expectAxes(*pad, k.look, "look " + what);
        EXPECT_EQ(stick->held(), k.move != Vec2(0, 0)) << what;
    }
    send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    frame();
    EXPECT_TRUE(Input::keyHeld("PadA"));
    send(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    frame();
    // The one click comes from letting go of A. The trigger is an axis in SDL, but pulled this far
    // it is reported as a held key.
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_TRUE(Input::keyHeld("PadRightTrigger"));
}

TEST_F(InputTest, LosingFocusLetsGoOfKeysAndFingers) {
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    send(fingerEvent(SDL_FINGERDOWN, 3, {150, 130}));  // on the hand button
    frame();
    // These must hold first, or the checks below would pass without anything having been let go.
    ASSERT_TRUE(stick->held());
    ASSERT_EQ(probe->presses, 1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    frame();
    EXPECT_FALSE(Input::keyHeld("W"));
    EXPECT_FALSE(stick->held());
    // Losing focus releases the button without clicking it, so leaving the window mid-press does
    // not set off the button's action.
    EXPECT_EQ(probe->releases, 1);
    EXPECT_EQ(probe->clicks, 0);
}

// ---- Bindings -----------------------------------------------------------------------------------

TEST_F(InputTest, TheDefaultTableIsValid) {
    // An empty string from problemWith means that the row is valid.
    for (const Binding& b : Bindings::defaults()) EXPECT_EQ(Bindings::problemWith(b), "") << b.input;
    for (const char* name :
         {"W", "Space", "Escape", "LeftCtrl", "Up", "F11", "MouseLeft", "PadA", "PadLeftStick"})
        EXPECT_TRUE(Bindings::isInput(name)) << name;
    // Input names have no spaces, while SDL's own name for this key has one.
    EXPECT_FALSE(Bindings::isInput("Left Ctrl"));
    // The refusals in turn: an unknown input, a single key for a whole stick, a gamepad stick for
    // a button, and mouse motion used as a stick.
    EXPECT_THROW(Input::bindings().add({"Wubble", "HandButton", BindAction::Hold}), std::invalid_argument);
    EXPECT_THROW(Input::bindings().add({"W", "JoystickParent", BindAction::Stick}), std::invalid_argument);
    EXPECT_THROW(Input::bindings().add({"PadLeftStick", "HandButton", BindAction::Hold}),
                 std::invalid_argument);
    EXPECT_THROW(Input::bindings().add({"MouseMotion", "LookPad", BindAction::Stick}), std::invalid_argument);
}

TEST_F(InputTest, ReboundKeysAreKeptInTheirOwnFileBesideTheSettings) {
    Bindings& b = Input::bindings();
    fs::path file = dir / "bindings.json";
    EXPECT_EQ(b.file(), file);
    EXPECT_FALSE(fs::exists(file));  // nothing is written until something changes

    // K takes the place of Space alone; the mouse and gamepad entries for the same control stay,
    // as the list below shows.
    b.rebind("HandButton", BindAction::Hold, "K");
    // A setting is written as well to show that the two files stay apart: settings.json must hold
    // this one value and no bindings.
    Settings::setInt("musikOnOff", 1);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(b.inputsFor("HandButton", BindAction::Hold),
              (std::vector<std::string>{"K", "MouseLeft", "PadA"}));
    auto stored = json::parse(readFile(file));
    // The search text is the compact form that dump() writes, with the keys in alphabetical order.
    EXPECT_NE(stored["bindings"].dump().find(R"({"action":"hold","control":"HandButton","input":"K"})"),
              std::string::npos);
    EXPECT_EQ(json::parse(readFile(dir / "settings.json")), json({{"musikOnOff", 1}}));

    // A copy, so that there is something to compare with once start() has replaced the engine.
    std::vector<Binding> table = b.all();
    start();  // the next run reads the table back
    EXPECT_EQ(Input::bindings().all(), table);
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    frame(2);
    EXPECT_EQ(probe->clicks, 0);
    // Down and up both arrive before the next frame, and the tap must still give a click. The same
    // tap of Space just before gave none, since its binding is gone.
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_K));
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_K));
    frame(2);
    EXPECT_EQ(probe->clicks, 1);

    Input::bindings().remove("K", "HandButton");
    EXPECT_EQ(Input::bindings().inputsFor("HandButton", BindAction::Hold),
              (std::vector<std::string>{"MouseLeft", "PadA"}));
    Input::bindings().resetToDefaults();
    EXPECT_EQ(Input::bindings().all(), Bindings::defaults());
    start();
    EXPECT_EQ(Input::bindings().all(), Bindings::defaults());
}

TEST_F(InputTest, ABrokenBindingsFileIsKeptAsideAndTheDefaultsAreUsed) {
    // Each case pairs a file's text with a part of the message it must give. One bad entry refuses
    // the whole file: in the fourth case entry 1 is valid, yet the full default table is used.
    // Entries are counted from 1.
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"{ \"bindings\": [", "is not valid JSON"},
        {"[1, 2]", "does not hold"},
        {R"({"bindings": [{"input": "W", "control": "JoystickParent"}]})", "entry 1 is not"},
        {R"({"bindings": [{"input": "W", "control": "A", "action": "up"}, {"input": "Wubble", "control": "B", "action": "hold"}]})",
         "entry 2: \"Wubble\" is not an input"},
        {R"({"bindings": [{"input": "W", "control": "A", "action": "jump"}]})", "\"jump\" is not an action"},
        {R"({"bindings": [{"input": "PadLeftStick", "control": "A", "action": "hold"}]})",
         "can only drive a \"stick\""},
        {R"({"bindings": [], "keyLookSpeed": 7})", "\"keyLookSpeed\" that is not a number from 0.05 to 1"},
        {R"({"bindings": [], "keyLookSpeed": "fast"})", "\"keyLookSpeed\" that is not a number"},
    };
    fs::path file = dir / "bindings.json";
    for (auto& k : cases) {
        SCOPED_TRACE(k.text);
        // Clears the file set aside by the case before, so that each case starts with nothing but
        // its own bindings.json.
        for (auto& f : fs::directory_iterator(dir)) fs::remove(f.path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before start() reads it.
        std::ofstream(file) << k.text;
        ::testing::internal::CaptureStderr();
        start();
        std::string err = ::testing::internal::GetCapturedStderr();
        const Bindings& b = Input::bindings();
        EXPECT_NE(err.find(file.string()), std::string::npos) << err;
        EXPECT_NE(err.find("using the default bindings"), std::string::npos) << err;
        EXPECT_NE(b.problem().find(k.problem), std::string::npos) << b.problem();
        EXPECT_EQ(b.all(), Bindings::defaults());
        // The file is moved, not copied: the old name is free again and the player's text is kept
        // unchanged under the name ending in .broken.
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(b.setAside(), fs::path(file.string() + ".broken"));
        EXPECT_EQ(readFile(b.setAside()), k.text);
    }
    // The defaults must work and not merely be listed, so Space clicks the hand button again. The
    // probe is from the last start(), so its count begins at zero.
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    frame(2);
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(InputTest, AFailedWriteLeavesTheTableAsItWas) {
    // A plain file in the folder's place makes every write below it fail, whatever rights the test
    // runs with.
    std::ofstream(dir / "blocked") << "a file where the settings folder should be";
    start(dir / "blocked" / "settings.json");
    Bindings& b = Input::bindings();
    EXPECT_THROW(b.rebind("HandButton", BindAction::Hold, "K"), BindingsError);
    // The new row must not stay in memory when it can't be stored, or the table and the file would
    // differ until the next run.
    EXPECT_EQ(b.all(), Bindings::defaults());
}

}  // namespace
}  // namespace morgla
