// The controls screen on the small screen-controls stage: a new key for "Take and use" drives the
// hand button from the next frame and after a restart (bindings.json), a key that already does
// another action is refused with a message, and the defaults come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "game/menu/ControlsScreen.h"
#include "game/menu/padMenuFocus.h"
#include "test_support.h"
#include "ui_probe.h"

using namespace morgla;

namespace {

constexpr int kTakeAndUse = 8;  // its row of the controls table
constexpr int kCrouch = 10;

class Rebinding : public ::testing::Test {
  protected:
    Rebinding() { start(); }
    void start() {
        engine.reset();
        EngineOptions o;
        o.settingsFile = dir / "settings.json";
        engine = std::make_unique<Engine>(o);
        engine->installSystems();
        engine->loadSceneFile(MORGLA_TEST_DIR "/fixtures/ui_controls.json");
        GameObject& page = engine->scene().create("ControlsPage");
        page.setActive(false);
        GameObject& message = engine->scene().create("Message");
        screen = &page.addComponent<ControlsScreen>();
        screen->message.reset(&message.addComponent<Text>());
        page.setActive(true);
        probe = engine->scene().byPath("Probe")->getComponent<UiProbe>();
        engine->frame(1.0 / 60);
    }
    void press(const std::string& key) {
        engine->setInputScript(parseInputScript("0 key " + key + "\n", "test"));
        engine->frame(1.0 / 60);
        engine->frame(1.0 / 60);
    }
    std::vector<std::string> handInputs() {
        return Input::bindings().inputsFor("HandButton", BindAction::Hold);
    }

    testing_support::TempDir dir;
    std::unique_ptr<Engine> engine;
    ControlsScreen* screen = nullptr;
    UiProbe* probe = nullptr;
};

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST_F(Rebinding, ANewKeyForTheHandButtonWorksAtOnceAndAfterARestart) {
    screen->listen(kTakeAndUse, false);
    press("K");
    EXPECT_EQ(screen->waitingRow, -1);
    EXPECT_TRUE(has(handInputs(), "K"));
    EXPECT_FALSE(has(handInputs(), "Space")) << "the key it had is free";
    EXPECT_TRUE(has(handInputs(), "PadA")) << "the gamepad's binding stays";
    EXPECT_TRUE(has(handInputs(), "MouseLeft")) << "so does the mouse's";

    const int before = probe->clicks;
    press("K");
    EXPECT_EQ(probe->clicks, before + 1) << "K clicks the hand button";
    press("Space");
    EXPECT_EQ(probe->clicks, before + 1) << "Space does nothing now";

    start();  // a new run reads bindings.json
    EXPECT_TRUE(has(handInputs(), "K"));
    press("K");
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "bindings.json"));

    screen->restoreDefaults();
    EXPECT_TRUE(has(handInputs(), "Space"));
    EXPECT_FALSE(has(handInputs(), "K"));
}

TEST_F(Rebinding, AKeyThatDoesAnotherActionIsRefusedAndTheWrongDeviceWaits) {
    const auto table = Input::bindings().all();
    screen->listen(kTakeAndUse, false);
    press("E");  // opens doors
    EXPECT_EQ(screen->waitingRow, kTakeAndUse) << "still waiting for another key";
    EXPECT_NE(screen->message->text.find("E already does \"Open and close doors\""), std::string::npos)
        << screen->message->text;
    press("PadY");  // a gamepad button for the keyboard's column
    EXPECT_EQ(screen->waitingRow, kTakeAndUse);
    EXPECT_EQ(Input::bindings().all(), table);

    // Its own key again is no conflict; a click on the waiting button again gives up.
    press("Space");
    EXPECT_EQ(screen->waitingRow, -1);
    EXPECT_EQ(Input::bindings().all(), table);
    screen->listen(kCrouch, true);
    screen->listen(kCrouch, true);
    EXPECT_EQ(screen->waitingRow, -1);
    press("PadRightShoulder");
    EXPECT_EQ(Input::bindings().all(), table);
}

// A gamepad works the main menu without a pointer: the pad's arrows move the focus, A clicks.
TEST(PadFocus, TheGamepadReachesTheMenusControlsAndPressesThem) {
    Engine engine;
    engine.installSystems();
    engine.loadScene("Menu");
    auto key = [&](const std::string& k) {
        engine.setInputScript(parseInputScript("0 key " + k + "\n", "test"));
        engine.frame(1.0 / 60);
        engine.frame(1.0 / 60);
    };
    auto focusOf = [&](const std::string& page) {
        return engine.scene().byPath(page)->getComponent<padMenuFocus>()->focused;
    };
    key("PadDown");
    EXPECT_EQ(focusOf("MenuCanvas/allButtons"), "PlayButton");
    key("PadA");
    ASSERT_TRUE(engine.scene().byPath("MenuCanvas/OptionButtons")->activeInHierarchy());

    // Down the two columns of the options panel: every control on the way, then CONTINUE.
    std::set<std::string> visited;
    for (const char* way : {"PadDown", "PadDown", "PadDown", "PadDown", "PadDown", "PadDown", "PadRight",
                            "PadUp", "PadUp", "PadUp", "PadUp", "PadUp", "PadUp"}) {
        key(way);
        visited.insert(focusOf("MenuCanvas/OptionButtons"));
    }
    for (const char* control : {"DifficultyDropdown", "EnemyDropdown", "MoreOptionsButton", "ContinueButton",
                                "GraphicsDropdown", "MusicToggle", "NightmareToggle", "DarkerToggle"})
        EXPECT_TRUE(visited.count(control)) << control;

    // The focused one is tinted, and only while it has the focus.
    const std::string now = focusOf("MenuCanvas/OptionButtons");
    auto* focused = engine.scene().byPath("MenuCanvas/OptionButtons/" + now)->getComponent<Selectable>();
    EXPECT_NE(focused->normalColor.g, 1.0f);
    key("PadDown");
    ASSERT_NE(focusOf("MenuCanvas/OptionButtons"), now);
    EXPECT_EQ(focused->normalColor.g, 1.0f);
}
