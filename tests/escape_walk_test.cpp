// The way out by the main door, played from an input script alone (walking, looking, the hand and
// door buttons): each committed script (written by tools/make-escape-walk from a bot run) is
// replayed headless without the bot. Before the handle is pressed every lock of the door is gone;
// the press takes the player's controls, "EndScene" follows and, after its film, the menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "dump_lookup.h"
#include "test_support.h"

using nlohmann::json;
using testing_support::fields;
using testing_support::objectIn;

namespace {

struct Escape {
    const char* name;    // the case, as the test prints it
    const char* script;  // under tests/fixtures
};

// A row for each script that exists. The enemies key in each script's settings keeps Morgla out.
const Escape kEscapes[] = {
    {"Set1Normal", "escape-set1-Normal.txt"},
    {"Set3Extreme", "escape-set3-Extreme.txt"},
};

// What the script's comments say: the seed and settings it was written with and its moments.
struct Moments {
    std::string seed, settings;
    double pressed = -1, endScene = -1, menu = -1;
};

Moments momentsOf(const std::string& script) {
    Moments m;
    std::istringstream in(script);
    std::string line;
    const std::regex made(
        R"(^# Written by tools/make-escape-walk .*--seed (\d+)\b.*, with the settings (\{.*\}):)");
    const std::regex pressed(R"(^# the handle pressed at ([0-9.]+) s)");
    const std::regex end(R"(^# "EndScene" at ([0-9.]+) s)");
    const std::regex menu(R"(^# the menu by ([0-9.]+) s)");
    std::smatch g;
    while (std::getline(in, line) && line.rfind("#", 0) == 0) {
        if (std::regex_search(line, g, made)) {
            m.seed = g[1];
            m.settings = g[2];
        } else if (std::regex_search(line, g, pressed))
            m.pressed = std::stod(g[1]);
        else if (std::regex_search(line, g, end))
            m.endScene = std::stod(g[1]);
        else if (std::regex_search(line, g, menu))
            m.menu = std::stod(g[1]);
    }
    return m;
}

// The first behaviour of that class anywhere in the scene.
const json& fieldsOf(const json& dump, const std::string& cls) {
    for (const json& o : dump["objects"])
        for (const json& b : o["behaviours"])
            if (b["class"] == cls) return b["fields"];
    throw std::runtime_error("no " + cls + " in the dump");
}

bool active(const json& dump, const std::string& path) {
    return objectIn(dump, path)["activeInHierarchy"].get<bool>();
}

class EscapeWalk : public ::testing::TestWithParam<Escape> {};

TEST_P(EscapeWalk, TheScriptRemovesEveryLockPressesTheHandleAndReachesTheFilmThenTheMenu) {
    const std::string file = std::string(MORGLA_TEST_DIR "/fixtures/") + GetParam().script;
    const Moments m = momentsOf(testing_support::readFile(file));
    ASSERT_FALSE(m.seed.empty()) << file << " names no seed and settings";
    ASSERT_TRUE(m.pressed > 0 && m.endScene > m.pressed && m.menu > m.endScene)
        << file << ": its comments do not name its moments in order";

    testing_support::TempDir dir;
    // A settings file of its own: the game writes the next placement set into it at the day start.
    testing_support::writeFile(dir / "settings.json", m.settings);
    // Dumps: the frame before the press (the handle, the last lock, may be fitted just before it), a
    // second after it, in the film, and when the menu is back.
    const std::vector<std::pair<std::string, double>> at = {{"before", m.pressed - 1.0 / 60},
                                                            {"pressed", m.pressed + 1.0},
                                                            {"film", m.endScene + 1.0},
                                                            {"menu", m.menu}};
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Scene",
                                     "--seconds",
                                     std::to_string(m.menu + 0.1),
                                     "--seed",
                                     m.seed,
                                     "--settings",
                                     (dir / "settings.json").string(),
                                     "--input",
                                     file};
    for (const auto& [name, t] : at)
        for (const std::string& a :
             {std::string("--dump-at"), std::to_string(t), (dir / (name + ".json")).string()})
            args.push_back(a);
    auto r = testing_support::runMorgla(args);
    ASSERT_EQ(r.status, 0) << r.output;
    auto dump = [&](const std::string& name) {
        return json::parse(testing_support::readFile(dir / (name + ".json")));
    };

    const json before = dump("before");
    ASSERT_EQ(before["scene"], "Scene");
    const json& door = fields(before, "GameController", "CheckExitDoor");
    for (const char* lock : {"plankorBort", "hangLockBort", "electricityBort", "burBort", "handtagOK"})
        EXPECT_TRUE(door[lock].get<bool>()) << lock << " before the handle is pressed";
    // The extra locks of the mode, where it has them: the screw out, the special key in its hole.
    if (door["hardLockActivated"].get<bool>()) {
        EXPECT_TRUE(fieldsOf(before, "PickUp")["hardLockOK"].get<bool>()) << "the hard lock's screw";
    }
    if (active(before, "House/Ground/Hall/MainDoorArea/ExtraLockExtreme")) {
        EXPECT_TRUE(active(before, "House/Ground/Hall/MainDoorArea/ExtraLockExtreme/SpecialKeyInPlace"))
            << "the extreme lock";
    }
    EXPECT_TRUE(active(before, "HUD/JoystickParent")) << "the player still walks";

    const json pressed = dump("pressed");
    ASSERT_EQ(pressed["scene"], "Scene");
    EXPECT_FALSE(active(pressed, "HUD/JoystickParent")) << "the handle's press takes the controls";

    EXPECT_EQ(dump("film")["scene"], "EndScene");
    EXPECT_EQ(dump("menu")["scene"], "Menu");
}

INSTANTIATE_TEST_SUITE_P(Scripts, EscapeWalk, ::testing::ValuesIn(kEscapes),
                         [](const ::testing::TestParamInfo<Escape>& i) { return std::string(i.param.name); });

}  // namespace
