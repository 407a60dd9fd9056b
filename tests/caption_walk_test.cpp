// Captions in a whole run, as a player plays it: the committed script (written by
// tools/make-caption-walk) has captions on, only Morgla in play, in nightmare mode (only a
// nightmare chase has music); the player walks into the upper hall and turns his back to where
// she comes from. The dump's caption list must show her steps "behind" and then the chase music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "dump_lookup.h"
#include "test_support.h"

using nlohmann::json;
using testing_support::fields;
using testing_support::objectIn;

namespace {

// The rest of the line after the first `prefix` in `text` ("" if none).
std::string lineAfter(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    if (at == std::string::npos) return "";
    const size_t from = at + prefix.size();
    return text.substr(from, text.find('\n', from) - from);
}

const json& captionsIn(const json& dump) {
    for (const json& b : objectIn(dump, "HUD/Captions")["behaviours"])
        if (b["class"] == "Captions") return b["fields"];
    throw std::runtime_error("no captions in the dump");
}

// How far she is from him across the floor, and the angle between his heading and the way to her.
struct Seen {
    float distance, angle;
};

Seen morglaSeenByPlayer(const json& dump) {
    const json& player = objectIn(dump, "Player");
    const json& p = player["position"];
    const json& m = objectIn(dump, "MorglaParent")["position"];
    const float yaw = player["eulerAngles"][1].get<float>() * 3.14159265f / 180;
    const float dx = m[0].get<float>() - p[0].get<float>(), dz = m[2].get<float>() - p[2].get<float>();
    const float distance = std::hypot(dx, dz);
    const float cosine = (dx * std::sin(yaw) + dz * std::cos(yaw)) / distance;
    return {distance, std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180 / 3.14159265f};
}

}  // namespace

TEST(CaptionWalk, MorglaComingUpBehindIsCaptionedBehindAndThenTheChaseMusic) {
    const std::string scriptFile = std::string(MORGLA_TEST_DIR) + "/fixtures/caption-walk.txt";
    const std::string script = testing_support::readFile(scriptFile);
    // What the script's comments say: the seed and settings it was found with, and the moments.
    const std::string seed = lineAfter(script, "# Written by tools/make-caption-walk --seed ");
    const std::string settingsText = lineAfter(seed, ", with the settings ");
    ASSERT_FALSE(settingsText.empty()) << "the script names its seed and settings";
    const json settings = json::parse(settingsText.substr(0, settingsText.rfind(':')));
    ASSERT_EQ(settings.value("captionsOnOff", 0), 1);
    ASSERT_EQ(settings.value("NightMareOnOff", 0), 1);
    const std::string comes = lineAfter(script, "# Morgla comes towards him at ");
    const std::string behindText = lineAfter(script, "# her steps are heard behind him at ");
    const std::string chaseText = lineAfter(behindText, "; the chase music starts at ");
    ASSERT_FALSE(comes.empty() || behindText.empty() || chaseText.empty()) << "the script names its moments";
    const double comesAt = std::stod(comes), behindAt = std::stod(behindText), chaseAt = std::stod(chaseText);

    testing_support::TempDir dir;
    testing_support::writeFile(dir / "settings.json", settings.dump());
    const std::vector<double> at = {comesAt, comesAt + 1.0, std::max(behindAt, chaseAt) + 1.0};
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Scene",
                                     "--seed",
                                     std::to_string(std::stoi(seed)),
                                     "--settings",
                                     (dir / "settings.json").string(),
                                     "--input",
                                     scriptFile,
                                     "--seconds",
                                     std::to_string(*std::max_element(at.begin(), at.end()))};
    for (size_t i = 0; i < at.size(); ++i) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(at[i]));
        args.push_back((dir / ("at" + std::to_string(i) + ".json")).string());
    }
    auto r = testing_support::runMorgla(args);
    ASSERT_EQ(r.status, 0) << r.output;
    auto dump = [&](size_t i) {
        return json::parse(testing_support::readFile(dir / ("at" + std::to_string(i) + ".json")));
    };

    // She walks towards him, behind his back.
    const Seen before = morglaSeenByPlayer(dump(0)), after = morglaSeenByPlayer(dump(1));
    EXPECT_GT(before.angle, 135) << "she is behind him";
    EXPECT_GT(after.angle, 135);
    EXPECT_LT(after.distance, before.distance - 0.5f) << "and comes closer";

    // The captions heard: her steps marked behind, then the chase music (music has no place).
    const json last = dump(2);
    const json& heard = captionsIn(last)["heard"];
    int behind = -1, chase = -1;
    for (int i = 0; i < static_cast<int>(heard.size()); ++i) {
        const json& h = heard[i];
        if (behind < 0 && h["text"] == "Morgla's footsteps" && h["mark"] == "behind") behind = i;
        if (behind >= 0 && chase < 0 && h["text"] == "Chase music") chase = i;
    }
    ASSERT_GE(behind, 0) << heard;
    ASSERT_GE(chase, 0) << "no chase music after her steps behind: " << heard;
    EXPECT_EQ(heard[chase]["mark"], "");
    EXPECT_NEAR(heard[behind]["time"].get<double>(), behindAt, 0.05);
    EXPECT_NEAR(heard[chase]["time"].get<double>(), chaseAt, 0.05);
}
