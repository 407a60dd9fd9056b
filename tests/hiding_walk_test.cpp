// Hiding from Krumlo on the command line, as a player plays it: the committed script (written by
// tools/make-hiding-walk) walks the player from his bedroom to bed 3 and hides him under it;
// Krumlo's round brings him close by the bed, he does not find the player, and once he has gone
// the player comes out unseen. One run writes the state at the moments the script's comments name.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "dump_lookup.h"
#include "test_support.h"

using nlohmann::json;
using testing_support::fields;
using testing_support::objectIn;

namespace {

// What the script's comments say: the seed and settings it was found with and its moments.
struct Moments {
    // Both stay text because they are handed on as they stand: the seed becomes a command line
    // argument and the settings become the contents of settings.json. An empty seed means the
    // script's heading was not recognised.
    std::string seed, settings;
    // Seconds into the run. -1 marks a moment the script did not name, and the test's check that
    // the four rise from above 0 fails if one of them is still -1.
    double hidden = -1, passes = -1, out = -1, unseenUntil = -1;
};

// Tries each line against the four patterns in turn and skips lines that match none, so the
// script's input lines pass through unread. If a comment occurs twice, the later one wins.
Moments momentsOf(const std::string& script) {
    Moments m;
    std::istringstream in(script);
    std::string line;
    // The settings group is greedy: it runs to the last closing brace that a colon follows, so
    // nested braces stay inside it.
    const std::regex made(
        R"(^# Written by tools/make-hiding-walk --seed (\d+)\b.*, with the settings (\{.*\}):)");
    const std::regex hidden(R"(^# hidden under bed 3 at ([0-9.]+) s)");
    const std::regex passes(R"(^# Krumlo passes bed 3 at ([0-9.]+) s)");
    const std::regex out(R"(^# out from under bed 3 at ([0-9.]+) s, unseen until ([0-9.]+) s)");
    std::smatch g;
    while (std::getline(in, line)) {
        if (std::regex_search(line, g, made)) {
            // The matches point into `line`, so they have to be copied out before the next getline
            // overwrites it.
            m.seed = g[1];
            m.settings = g[2];
        } else if (std::regex_search(line, g, hidden))
            m.hidden = std::stod(g[1]);
        else if (std::regex_search(line, g, passes))
            m.passes = std::stod(g[1]);
        else if (std::regex_search(line, g, out)) {
            m.out = std::stod(g[1]);
            m.unseenUntil = std::stod(g[2]);
        }
    }
    return m;
}

// Distance over the ground only; height is left out, so a caller that cares about the storey has
// to check y itself. For (1, 3, 2) and (4, 0, 6) it gives hypot(-3, -4) = 5.
float distanceXZ(const json& dump, const std::string& a, const std::string& b) {
    const json& p = objectIn(dump, a)["position"];
    const json& q = objectIn(dump, b)["position"];
    return std::hypot(p[0].get<float>() - q[0].get<float>(), p[2].get<float>() - q[2].get<float>());
}

// Nobody has seen, is chasing or is taking the player.
void expectUnseen(const json& dump, const std::string& when) {
    // Both enemies' components are asked for the same four flags, so a name with morgla in it is
    // read from Krumlo's as well.
    for (auto [root, cls] :
         {std::pair{"MorglaParent", "EnemyAIMorgla"}, std::pair{"KrumloParent", "EnemyAIKrumlo"}}) {
        const json& e = fields(dump, root, cls);
        for (const char* flag : {"seePlayer", "morglaIsFollow", "playerGetCaught", "morglaLookUnderBed"})
            EXPECT_FALSE(e[flag].get<bool>()) << root << "." << flag << " " << when;
    }
    EXPECT_EQ(fields(dump, "DayCounter", "startNewDay")["daysCounter"].get<float>(), 1) << when;
}

}  // namespace

TEST(HidingWalk, ThePlayerHidesUnderBed3WhileKrumloPassesCloseByAndComesOutUnseen) {
    const std::string script = testing_support::readFile(MORGLA_TEST_DIR "/fixtures/hiding-walk.txt");
    const Moments m = momentsOf(script);
    ASSERT_FALSE(m.seed.empty()) << "the script names no seed";
    // The chain also catches a missing moment, since -1 breaks it wherever it stands.
    ASSERT_TRUE(m.hidden > 0 && m.passes > m.hidden && m.out > m.passes && m.unseenUntil > m.out)
        << "the script's comments do not name its moments in order";

    testing_support::TempDir dir;
    testing_support::writeFile(dir / "settings.json", m.settings);
    // Names a dump after its time in hundredths of a second, so 12.5 gives at1250.json. The run's
    // arguments and the later reading both use this function, so they agree on the name even where
    // the cast cuts digits off.
    const auto at = [&](double t) {
        return dir / ("at" + std::to_string(static_cast<int>(t * 100)) + ".json");
    };
    // The run goes 0.1 s past the last moment so that its dump still falls within it. The input is
    // the same file the moments were read from.
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Scene",
                                     "--seconds",
                                     std::to_string(m.unseenUntil + 0.1),
                                     "--seed",
                                     m.seed,
                                     "--settings",
                                     (dir / "settings.json").string(),
                                     "--input",
                                     MORGLA_TEST_DIR "/fixtures/hiding-walk.txt"};
    // Each dump takes three arguments: the option, the time and the file to write. The third time
    // is half a second before the player comes out.
    for (double t : {m.hidden, m.passes, m.out - 0.5, m.unseenUntil})
        for (const std::string& a : {std::string("--dump-at"), std::to_string(t), at(t).string()})
            args.push_back(a);
    auto r = testing_support::runMorgla(args);
    ASSERT_EQ(r.status, 0) << r.output;
    auto dump = [&](double t) { return json::parse(testing_support::readFile(at(t))); };

    const json hidden = dump(m.hidden);
    EXPECT_FALSE(objectIn(hidden, "Player")["activeInHierarchy"].get<bool>()) << "under the bed";
    for (auto [root, cls] :
         {std::pair{"MorglaParent", "EnemyAIMorgla"}, std::pair{"KrumloParent", "EnemyAIKrumlo"}})
        EXPECT_TRUE(fields(hidden, root, cls)["hidingUnderBed3"].get<bool>()) << root << " knows which bed";

    const json passes = dump(m.passes);
    const float near = distanceXZ(passes, "KrumloParent", "House/Upper/Bedroom3/bedtargetTemp3");
    const float up = objectIn(passes, "KrumloParent")["position"][1].get<float>();
    // This stops the test instead of only noting a failure, because staying unseen proves nothing
    // unless Krumlo was near. The height is needed since the distance alone would also accept him
    // on the floor below.
    ASSERT_TRUE(near < 3.0f && up > 3.0f)
        << "Krumlo is " << near << " m from bed 3 (at height " << up << ") at " << m.passes
        << " s, not passing by it: the script no longer fits the house or the rounds; write it anew "
           "with tools/make-hiding-walk";
    EXPECT_FALSE(objectIn(passes, "Player")["activeInHierarchy"].get<bool>()) << "still under the bed";
    expectUnseen(passes, "as Krumlo passes");
    expectUnseen(dump(m.out - 0.5), "before coming out");

    const json after = dump(m.unseenUntil);
    EXPECT_TRUE(objectIn(after, "Player")["activeInHierarchy"].get<bool>()) << "out from under the bed";
    EXPECT_LT(distanceXZ(after, "Player", "House/Upper/Bedroom3/PlayerPositionBed3"), 2.0f) << "beside bed 3";
    expectUnseen(after, "after coming out");
}
