// Two lost games on the command line, as a player plays them: the committed script (written by
// tools/make-capture-walk) walks the player out into the upper hall on each of five days, where an
// enemy catches him; the sixth count plays a game-over scene and goes back to the menu, where the
// player starts the next game. One run writes the state at the moments the script's comments name.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "test_support.h"

using nlohmann::json;

namespace {

// What the script's comments say: the seed and settings it was found with, when the player is up
// on each day, and when the menu is up.
struct Moments {
    std::string seed, settings;
    std::map<std::pair<int, int>, double> up;             // (game, day) -> s
    std::map<int, double> menu;                           // game -> s
    std::map<std::pair<int, int>, std::string> caughtBy;  // (game, day) -> "Morgla", "Krumlo"
};

Moments momentsOf(const std::string& script) {
    Moments m;
    std::istringstream in(script);
    std::string line;
    const std::regex up(R"(^# game (\d+), day (\d+): the player is up at ([0-9.]+) s)");
    const std::regex made(
        R"(^# Written by tools/make-capture-walk --seed (\d+)\b.*, with the settings (\{.*\}):)");
    const std::regex caught(R"(^# game (\d+), day (\d+): caught by (.+)$)");
    const std::regex menu(R"(^# game (\d+) lost: the menu is up at ([0-9.]+) s)");
    std::smatch g;
    while (std::getline(in, line)) {
        if (std::regex_search(line, g, made)) {
            m.seed = g[1];
            m.settings = g[2];
        } else if (std::regex_search(line, g, up))
            m.up[{std::stoi(g[1]), std::stoi(g[2])}] = std::stod(g[3]);
        else if (std::regex_search(line, g, caught))
            m.caughtBy[{std::stoi(g[1]), std::stoi(g[2])}] = g[3];
        else if (std::regex_search(line, g, menu))
            m.menu[std::stoi(g[1])] = std::stod(g[2]);
    }
    return m;
}

const json* objectIn(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

bool active(const json& dump, const std::string& path) {
    const json* o = objectIn(dump, path);
    return o && (*o)["activeInHierarchy"].get<bool>();
}

// The behaviour's entry in the dump: "enabled" and "fields".
const json& behaviourIn(const json& dump, const std::string& path, const std::string& cls) {
    static const json none = json::object();
    if (const json* o = objectIn(dump, path))
        for (const json& b : (*o)["behaviours"])
            if (b["class"] == cls) return b;
    return none;
}

const json& fields(const json& dump, const std::string& path, const std::string& cls) {
    return behaviourIn(dump, path, cls).at("fields");
}

float distanceXZ(const json& dump, const std::string& a, const std::string& b) {
    const json& p = (*objectIn(dump, a))["position"];
    const json& q = (*objectIn(dump, b))["position"];
    return std::hypot(p[0].get<float>() - q[0].get<float>(), p[2].get<float>() - q[2].get<float>());
}

}  // namespace

TEST(CaptureWalk, FiveCapturesLoseTheGameAndTwoLostGamesShowTheTwoScenesInTurn) {
    const std::string scriptFile = std::string(MORGLA_TEST_DIR) + "/fixtures/capture-walk.txt";
    const Moments m = momentsOf(testing_support::readFile(scriptFile));
    ASSERT_EQ(m.up.size(), 10u) << "the script names the start of five days of two games";
    ASSERT_EQ(m.menu.size(), 2u);
    ASSERT_EQ(m.caughtBy.size(), 10u) << "and who caught him on each";
    ASSERT_FALSE(m.seed.empty()) << "the script names its seed and settings";

    testing_support::TempDir dir;
    testing_support::writeFile(dir / "settings.json", m.settings);
    // The enemies in play: both, or only Morgla ("morglakrumloboth" 0 or 1).
    std::vector<std::string> inPlay = {"Morgla"};
    if (json::parse(m.settings).value("morglakrumloboth", 0) == 0) inPlay.push_back("Krumlo");
    struct Look {
        std::string what;
        int game, day;
        double at;
    };
    std::vector<Look> looks;
    for (const auto& [gameDay, up] : m.up)
        looks.push_back({"in bed", gameDay.first, gameDay.second, up - 1.0});
    // A staged scene shows for about 20 s before the menu; 5 s before it the game-over text is up.
    for (const auto& [game, menu] : m.menu) {
        looks.push_back({"game over", game, 6, menu - 5.0});
        looks.push_back({"menu", game, 6, menu + 0.5});
    }
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Scene",
                                     "--seed",
                                     m.seed,
                                     "--settings",
                                     (dir / "settings.json").string(),
                                     "--input",
                                     scriptFile,
                                     "--seconds",
                                     std::to_string(m.menu.at(2) + 0.5)};
    for (size_t i = 0; i < looks.size(); ++i) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(looks[i].at));
        args.push_back((dir / ("look" + std::to_string(i) + ".json")).string());
    }
    auto r = testing_support::runMorgla(args);
    ASSERT_EQ(r.status, 0) << r.output;

    for (size_t i = 0; i < looks.size(); ++i) {
        const Look& l = looks[i];
        SCOPED_TRACE("game " + std::to_string(l.game) + ", day " + std::to_string(l.day) + ", " + l.what +
                     " at " + std::to_string(l.at) + " s");
        const json dump =
            json::parse(testing_support::readFile(dir / ("look" + std::to_string(i) + ".json")));
        if (l.what == "menu") {
            EXPECT_EQ(dump["scene"], "Menu");
            // The first loss played the first scene and stored 1; the second played the other.
            EXPECT_EQ(dump["settings"].value("DiffGOsceneData", -1), l.game == 1 ? 1 : 0);
            continue;
        }
        ASSERT_EQ(dump["scene"], "Scene");
        EXPECT_EQ(fields(dump, "DayCounter", "startNewDay").at("daysCounter").get<float>(), l.day);
        if (l.what == "in bed") {
            // The wake-up: the player lies in bed, the enemies wait at their start places until he is up.
            EXPECT_FALSE(active(dump, "Player"));
            EXPECT_TRUE(active(dump, "PlayerInBed"));
            EXPECT_LT(distanceXZ(dump, "Player", "PlayerStartPos"), 1e-3f);
            for (const std::string& who : inPlay) {
                EXPECT_LT(distanceXZ(dump, who + "Parent", who + "StartPos"), 1e-3f) << who;
                const json& ai = behaviourIn(dump, who + "Parent", "EnemyAI" + who);
                EXPECT_FALSE(ai.at("enabled").get<bool>()) << who << " waits for the wake-up";
                EXPECT_FALSE(ai.at("fields").at("huntPlayer").get<bool>()) << who;
            }
            // Each catcher's zoom runs at its first capture of a game: it tells who has caught him.
            bool byMorgla = false, byKrumlo = false;
            for (int d = 1; d < l.day; ++d) {
                const std::string& who = m.caughtBy.at({l.game, d});
                byMorgla |= who.find("Morgla") != std::string::npos;
                byKrumlo |= who.find("Krumlo") != std::string::npos;
            }
            const json& caught = fields(dump, "Player", "playerCaught");
            EXPECT_EQ(caught.at("stopFOV").get<bool>(), byMorgla);
            EXPECT_EQ(caught.at("stopFOVKrumlo").get<bool>(), byKrumlo);
        } else {
            const bool first = l.game == 1;
            EXPECT_TRUE(active(dump, "HUD/GameOverText"));
            EXPECT_EQ(active(dump, "House/Basement/TortureCorner/GameOverScene1"), first);
            EXPECT_EQ(active(dump, "House/Sewer/Walkway/GameOverScene2"), !first);
            EXPECT_FALSE(active(dump, "MorglaParent"));
            EXPECT_TRUE(fields(dump, "GameController", "playerDead").at("endSceneRunning").get<bool>());
        }
    }
}
