// Captions of the sounds heard: what each caption says comes from the table beside the sound
// bank; a line shows where its sound is relative to the view, stacks with the others and goes
// when its sound has stopped. First on a small stage of a camera and a few sources, then in the
// house: Morgla coming up behind the player.
#include "game/audio/Captions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scenes.h"
#include "engine/ui.h"
#include "game/audio/soundEffects.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "scene_lookup.h"
#include "test_support.h"

using namespace morgla;
using nlohmann::json;

namespace {

// A camera at the origin looking along +z, a caption bar of `slots` lines, and sources to play.
class Stage : public ::testing::Test {
  protected:
    Stage() {
        engine.installSystems();
        GameObject& eye = engine.scene().create("Main Camera");
        eye.addComponent<Camera>();
        eye.addComponent<AudioListener>();
        GameObject& bar = engine.scene().create("Captions");
        for (int i = 0; i < 4; ++i) {
            GameObject& line = engine.scene().create("Line" + std::to_string(i + 1));
            line.transform().setParent(&bar.transform());
            line.addComponent<UiImage>();
            GameObject& words = engine.scene().create("Words");
            words.transform().setParent(&line.transform());
            words.addComponent<Text>();
            line.setActive(false);
        }
        captions = &bar.addComponent<Captions>();
    }
    void captionsOn() { engine.settings().setInt(GameSettings::kCaptionsOnOff, 1); }
    // A one-shot of `clip` from a source at `where`.
    void play(const std::string& clip, Vec3 where) {
        GameObject& o = engine.scene().create("Source" + std::to_string(++sources_));
        o.transform().setPosition(where);
        auto& s = o.addComponent<AudioSource>();
        s.spatial = true;
        s.minDistance = 1.5f;
        s.maxDistance = 40;
        s.playOneShot(SoundAsset{clip});
    }
    void runFor(double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() < until - 1e-6) engine.frame(1.0 / 60);
    }
    std::string slotText(int i) {
        GameObject* words = engine.scene().byPath("Captions/Line" + std::to_string(i) + "/Words");
        return words->activeInHierarchy() ? words->getComponent<Text>()->text : "";
    }

    Engine engine;
    Captions* captions = nullptr;
    int sources_ = 0;
};

}  // namespace

TEST_F(Stage, AFootstepBehindShowsMarkedBehindAndGoesWhenTheSoundEnds) {
    // Off by default: the sound plays, no line shows.
    play("footstepMorgla1", {0, 0, -4});
    runFor(0.1);
    EXPECT_TRUE(captions->shown.empty());
    EXPECT_TRUE(captions->heard.empty());

    captionsOn();
    play("footstepMorgla2", {0.5f, 0, -4});
    runFor(0.1);
    ASSERT_EQ(captions->shown.size(), 1u) << captions->shown;
    EXPECT_EQ(captions->shown[0]["text"], "Morgla's footsteps");
    EXPECT_EQ(captions->shown[0]["mark"], "behind");
    EXPECT_NE(slotText(1).find("(behind)"), std::string::npos) << slotText(1);
    EXPECT_EQ(captions->heard.back()["mark"], "behind");

    // The step lasts 0.45 s; its line lingers 0.6 s more, then goes.
    runFor(0.45 + captions->linger + 0.05);
    EXPECT_TRUE(captions->shown.empty()) << captions->shown;
    EXPECT_EQ(slotText(1), "");

    // Too far to be heard above a whisper: no line.
    play("footstepMorgla3", {0, 0, -20});
    runFor(0.1);
    EXPECT_TRUE(captions->shown.empty()) << captions->shown;
}

TEST_F(Stage, CuesAtOnceEachShowOnTheirOwnLineAndOneCaptionTakesOneLine) {
    captionsOn();
    play("doorOpen", {-5, 0, 1});           // left
    play("footstepKrumlo1", {6, 0, 0.5f});  // right
    play("footstepKrumlo2", {0, 4, 1});     // Krumlo again, upstairs and louder: the same line
    runFor(0.1);
    ASSERT_EQ(captions->shown.size(), 2u) << captions->shown;
    EXPECT_EQ(captions->shown[0]["text"], "A door opens");
    EXPECT_EQ(captions->shown[0]["mark"], "left");
    EXPECT_EQ(captions->shown[1]["text"], "Krumlo's footsteps");
    EXPECT_EQ(captions->shown[1]["mark"], "above");
    EXPECT_NE(slotText(1), slotText(2));
    EXPECT_NE(slotText(1).find("A door opens"), std::string::npos);
    EXPECT_NE(slotText(2).find("Krumlo's footsteps"), std::string::npos);

    // Paused, the game stands still and the option menu is up: no lines.
    engine.setTimeScale(0);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(captions->shown.empty());
}

TEST(CaptionMarks, WhereASoundIsRelativeToTheView) {
    struct Case {
        Vec3 forward, up, source;
        const char* mark;
    } cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 5}, ""},                // ahead
        {{0, 0, 1}, {0, 1, 0}, {3, 0, 5}, ""},                // ahead, a little right
        {{0, 0, 1}, {0, 1, 0}, {5, 0, 0}, "right"},           // +x is right of +z
        {{0, 0, 1}, {0, 1, 0}, {-5, 0, 1}, "left"},           //
        {{0, 0, 1}, {0, 1, 0}, {1, 0, -5}, "behind"},         //
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -5}, "right"},          // turned to +x: -z is on the right
        {{0, 0, 1}, {0, 1, 0}, {0, 3, 1}, "above"},           // the floor above
        {{0, 0, 1}, {0, 1, 0}, {2, -3.2f, 1}, "below"},       // the floor below
        {{0, 0, 1}, {0, 1, 0}, {0, 1, -8}, "behind"},         // a little up, far behind: same floor
        {{0, 0, 1}, {0, 1, 0}, {0, -1.7f, 1}, ""},            // the door at his feet: same floor, ahead
        {{0, 0, 1}, {0, 1, 0}, {0.5f, -2.5f, -6}, "behind"},  // steps on his own boards, behind him
        {{0, 0, 1}, {0, 1, 0}, {-6, -2.6f, 0}, "left"},       // ... and beside him
        {{0, 0, 1}, {0, 1, 0}, {0, -6, -4}, "below"},         // steps on the floor below
        {{0, -1, 0}, {0, 0, 1}, {0, 0, -5}, "behind"},        // looking straight down, top of view ahead
        {{0, 0, 1}, {0, 1, 0}, {0.1f, 0, 0.1f}, ""},          // at the ear
    };
    for (const Case& c : cases)
        EXPECT_EQ(Captions::markOf({0, 0, 0}, c.forward, c.up, c.source), c.mark)
            << c.source.x << " " << c.source.y << " " << c.source.z;
}

TEST(CaptionTable, EveryOneShotHasARowAndEveryRowNamesASoundOfTheGame) {
    const std::set<std::string> rows = {
#define CAPTION_ROW_NAME(clip, words) #clip,
        SOUND_CAPTIONS(CAPTION_ROW_NAME)
#undef CAPTION_ROW_NAME
    };
#define ONE_CLIP(X, clip, ...) EXPECT_TRUE(rows.count(#clip)) << #clip " has no caption row";
    SOUND_EFFECTS(ONE_CLIP, ONE_CLIP, )
#undef ONE_CLIP
    const std::filesystem::path sounds = std::filesystem::path(MORGLA_TEST_DIR) / ".." / "assets" / "sounds";
    for (const std::string& clip : rows) {
        const bool exists = std::filesystem::exists(sounds / (clip + ".wav")) ||
                            std::filesystem::exists(sounds / (clip + "1.wav")) ||
                            std::filesystem::exists(sounds / (clip + ".ogg"));
        EXPECT_TRUE(exists) << clip << ": no such sound";
    }
    // Numbered clips take their row; a clip without one has no caption.
    EXPECT_EQ(Captions::captionOf("creakingFloor2"), "A floorboard creaks");
    EXPECT_EQ(Captions::captionOf("doorOpen"), "A door opens");
    EXPECT_EQ(Captions::captionOf("footstepGolv3"), "");
    EXPECT_EQ(Captions::captionOf("buttonclick"), "");
}

namespace {

constexpr const char* kCam = "Player/CameraShakeAnim/PlayerCam";
constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
// Day 1 hands over control at 20 s; the enemies wake a second later.
constexpr double kAwake = 21.5;

class House {
  public:
    explicit House(const std::function<void(SettingsStore&)>& prepare) {
        engine.installSystems();
        prepare(engine.settings());
        engine.loadScene("Scene");
    }
    void runFor(double seconds, const std::function<void()>& eachFrame = {}) {
        const double until = engine.time() + seconds;
        while (engine.time() < until - 1e-6 && engine.scene().name() == "Scene") {
            engine.frame(1.0 / 60);
            if (eachFrame) eachFrame();
        }
    }
    GameObject& at(const std::string& path) { return testing_support::objectAt(engine, path); }
    template <class T>
    T& on(const std::string& path) {
        return testing_support::componentAt<T>(engine, path);
    }
    Engine engine;
};

}  // namespace

// Morgla walks up to the player from behind: her footsteps are captioned "behind", then she sees
// him and the chase music's caption follows.
TEST(HouseCaptions, MorglaComingUpFromBehindIsHeardBehindAndThenTheChaseMusic) {
    House h([](SettingsStore& s) {
        s.setInt(GameSettings::kCaptionsOnOff, 1);
        s.setInt(GameSettings::kMorglaKrumloBoth, 1);  // only Morgla
        s.setInt(GameSettings::kNightMareOnOff, 1);    // her chase has its music
    });
    h.runFor(kAwake + 2);
    // Where she is heading: the player stands a few metres ahead of her on her way, his back to her.
    GameObject& morgla = h.at("MorglaParent");
    const Vec3 from = morgla.transform().position();
    h.runFor(0.5);
    Vec3 heading = morgla.transform().position() - from;
    heading.y = 0;
    ASSERT_GT(glm::length(heading), 0.2f) << "she walks";
    heading = glm::normalize(heading);
    GameObject& player = h.at("Player");
    player.transform().setPosition(morgla.transform().position() + heading * 5.0f + Vec3{0, 0.1f, 0});
    player.transform().lookAt(player.transform().position() + heading * 5.0f);

    Captions& captions = h.on<Captions>("HUD/Captions");
    captions.heard = json::array();
    h.runFor(12);
    const json& heard = captions.heard;
    int behind = -1, chase = -1;
    for (int i = 0; i < static_cast<int>(heard.size()); ++i) {
        if (behind < 0 && heard[i]["text"] == "Morgla's footsteps" && heard[i]["mark"] == "behind")
            behind = i;
        if (chase < 0 && heard[i]["text"] == "Chase music") chase = i;
    }
    ASSERT_GE(behind, 0) << heard;
    ASSERT_GT(chase, behind) << heard;
    EXPECT_EQ(heard[chase]["mark"], "") << "music has no place";
}
