// The first day on the real house: the day start hands the player over when its rules say, the
// player walks the house from the movement stick, and the floors and drops under him change his
// footsteps and the ambience. One whole run goes through the command line and its state dump.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/ui.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "scene_lookup.h"
#include "test_support.h"

using namespace morgla;
using nlohmann::json;
using testing_support::readFile;
using testing_support::runMorgla;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// With the title fade-in at speed 1: 5 s dark, 1 s title in, 2 s, 1 s title out, 11 s wake-up.
constexpr double kControl = 20.0;
// Then the joystick fades in at speed 1 and the enemies wake.
constexpr double kEnemies = 21.0;

class FirstDay : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.installSystems();
        engine.loadScene("Scene");
    }
    void runUntil(double t) {
        while (engine.time() < t - 1e-6) engine.frame(1.0 / 60);
    }
    GameObject& at(const std::string& path) { return testing_support::objectAt(engine, path); }
    template <class T>
    T& on(const std::string& path) {
        return testing_support::componentAt<T>(engine, path);
    }
    float alpha(const std::string& path) { return on<UiImage>(path).color.a; }
    bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    int played(const std::string& prefix, double since) {
        int n = 0;
        for (const auto& p : Audio::record())
            if (p.clip.rfind(prefix, 0) == 0 && p.time >= since) ++n;
        return n;
    }

    Engine engine;
};

}  // namespace

TEST_F(FirstDay, TheTitleTheWakeUpAndThePlayerComeWhenTheRulesSay) {
    auto& morgla = on<EnemyAIMorgla>("MorglaParent");
    auto& krumlo = on<EnemyAIKrumlo>("KrumloParent");
    EXPECT_FALSE(morgla.enabled());
    EXPECT_FALSE(krumlo.enabled());

    runUntil(4.9);
    EXPECT_EQ(alpha("HUD/BlackScreen"), 1);
    EXPECT_EQ(alpha("HUD/Day1Text/Day1"), 0);
    EXPECT_EQ(played("startText", 0), 0);
    EXPECT_EQ(on<startNewDay>("DayCounter").daysCounter, 1);
    runUntil(6.3);
    EXPECT_EQ(played("startText", 0), 1);
    EXPECT_GT(alpha("HUD/Day1Text/Day1"), 0.95f);

    // The title fades out as the ambience comes up; the view wakes in bed and the dark lifts.
    runUntil(9.2);
    EXPECT_FALSE(active("HUD/Day1Text"));
    EXPECT_TRUE(on<Animation>("PlayerInBed/PlayerBedAnim").isPlaying("PlayerInBed"));
    EXPECT_TRUE(active("Sounds/KliverUrBedLjud"));
    EXPECT_TRUE(active("Sounds/GameMusic/MusicHolder"));
    EXPECT_GT(on<AudioSource>("Sounds/BackgroundSound").volume, 0);
    runUntil(15.5);
    EXPECT_EQ(alpha("HUD/BlackScreen"), 0);

    runUntil(kControl - 0.1);
    EXPECT_FALSE(active("Player"));
    EXPECT_FALSE(active("HUD/JoystickParent"));
    runUntil(kControl + 0.1);
    EXPECT_TRUE(active("Player"));
    EXPECT_FALSE(active("PlayerInBed"));
    EXPECT_TRUE(active("HUD/JoystickParent"));
    EXPECT_LT(glm::distance(at("Player").transform().position(), at("PlayerSpawn").transform().position()),
              0.05f);

    runUntil(kEnemies - 0.1);
    EXPECT_FALSE(morgla.enabled());
    runUntil(kEnemies + 0.1);
    EXPECT_TRUE(morgla.enabled());
    EXPECT_TRUE(krumlo.enabled());
    // Enabled with the wait already over: the first step sent each to a way point of its own.
    for (auto* ai : {&morgla.target, &krumlo.target}) {
        ASSERT_TRUE(*ai);
        EXPECT_EQ((*ai)->name().rfind("Nav", 0), 0u) << (*ai)->name();
    }
    EXPECT_FALSE(morgla.waypointStop || krumlo.waypointStop);
    for (const char* path :
         {"HUD/CrouchButtonParent", "HUD/OptionButton", "HUD/AllBedButtons", "HUD/MittPrick"})
        EXPECT_TRUE(active(path)) << path;
    EXPECT_FALSE(active("Sounds/KliverUrBedLjud"));
    EXPECT_EQ(on<Camera>("Player/CameraShakeAnim/PlayerCam/Main Camera").farClip, 35);

    // One placement set is out, and its successor is stored for the next game.
    const int next = engine.settings().getInt("randomNR");
    ASSERT_GE(next, 1);
    ASSERT_LE(next, 5);
    const int set = next == 1 ? 5 : next - 1;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(active("ItemPlacement/OP" + std::to_string(n)), n == set) << n;
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

TEST_F(FirstDay, FloorsAndDropsSetTheFootstepsAndTheAmbience) {
    runUntil(kEnemies + 0.1);
    // Nobody hunts the player while his floors are tried out.
    on<EnemyAIMorgla>("MorglaParent").setEnabled(false);
    on<EnemyAIKrumlo>("KrumloParent").setEnabled(false);
    GameObject& player = at("Player");
    auto& steps = on<Footsteps>("Player/CameraShakeAnim/PlayerCam");

    // Walking the bedroom onto its rug: the head bob's footfalls sound the rug's steps.
    engine.setInputScript(
        parseInputScript("21.2 axis LookPad -0.2 0\n"
                         "21.8 axis LookPad 0 0\n"
                         "21.9 axis JoystickParent 0 0.5\n",
                         "rug.txt"));
    runUntil(23.0);
    EXPECT_TRUE(steps.isWalking);
    EXPECT_TRUE(steps.walkMatta);
    EXPECT_GE(played("footstepMatta", 21.9), 1);
    engine.setInputScript(parseInputScript("23.1 axis JoystickParent 0 0\n", "stop.txt"));
    runUntil(23.3);

    // Standing a while on each floor: its ambience is up at 0.4 and the one it replaces silent.
    struct Floor {
        const char* where;
        Vec3 at;  // the body's centre above the floor
        bool concrete, matta;
        const char* up;
        const char* down;
    };
    const Floor floors[] = {
        {"cellar", {8.0f, -3.5f + 1.25f, 10.0f}, true, false, "KloakSound", "BackgroundSound"},
        {"hall", {11.0f, 1.25f, 3.3f}, false, false, "BackgroundSound", "KloakSound"},
        {"attic", {4.0f, 8.25f, 12.0f}, false, false, "VindSound", "BackgroundSound"},
        {"balcony", {16.0f, 4.75f, 22.0f}, false, false, "OutsideSound", "BackgroundSound"},
    };
    auto volume = [&](const char* name) { return on<AudioSource>(std::string("Sounds/") + name).volume; };
    for (const Floor& f : floors) {
        SCOPED_TRACE(f.where);
        player.transform().setPosition(f.at);
        runUntil(engine.time() + 2);
        EXPECT_EQ(steps.walkConcrete, f.concrete);
        EXPECT_EQ(steps.walkMatta, f.matta);
        EXPECT_FLOAT_EQ(volume(f.up), 0.4f);
        EXPECT_EQ(volume(f.down), 0);
    }

    // Through the attic's hole: the fall timer starts and counts the drop; the wind gives way to
    // the house's ambience.
    auto& controller = on<FPSControllerNEW>("Player");
    EXPECT_FLOAT_EQ(volume("VindSound"), 0.4f);
    player.transform().setPosition(at("House/Attic/Attic/FallVolumeAttic").transform().position() +
                                   Vec3{0, -0.4f, 0});
    runUntil(engine.time() + 0.1);
    EXPECT_TRUE(controller.fallTimerStarted);
    runUntil(engine.time() + 2);
    EXPECT_GT(controller.timeInAir, 0);
    EXPECT_EQ(volume("VindSound"), 0);
    EXPECT_FLOAT_EQ(volume("BackgroundSound"), 0.4f);
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

// From the bed to the foot of the hall stairs: the stick is tried once before the player has
// control and once after; out of the bedroom (its door opened with the door button), along the
// upper hall and down the stairs, facing west. Turns are 0.6 s at 0.2 of the look pad: 90 degrees.
const std::string kBedToHallStairs =
    "19.9 axis JoystickParent 0 0\n"
    "20.1 axis JoystickParent 0 0\n"
    "21.005 axis LookPad -0.2 0\n21.605 axis LookPad 0 0\n"
    "22.005 axis JoystickParent 0 0.5\n22.725 axis JoystickParent 0 0\n"
    "23.005 axis LookPad 0.2 0\n23.605 axis LookPad 0 0\n"
    "24.005 axis JoystickParent 0 0.5\n24.405 axis JoystickParent 0 0\n"
    "# the bedroom door: open it with the door button, then walk on through it\n"
    "24.605 key E\n"
    "25.405 axis JoystickParent 0 0.5\n27.645 axis JoystickParent 0 0\n"
    "28.005 axis LookPad -0.2 0\n28.605 axis LookPad 0 0\n"
    "29.005 axis JoystickParent 0 0.5\n32.165 axis JoystickParent 0 0\n"
    "33.005 axis LookPad 0.2 0\n33.605 axis LookPad 0 0\n"
    "34.005 axis JoystickParent 0 0.5\n35.285 axis JoystickParent 0 0\n"
    "# down the stairs\n"
    "36.005 axis LookPad 0.2 0\n36.605 axis LookPad 0 0\n"
    "37.005 axis JoystickParent 0 0.5\n40.005 axis JoystickParent 0 0\n"
    "41.005 axis LookPad 0.2 0\n41.605 axis LookPad 0 0\n"
    "42.005 axis JoystickParent 0 0.5\n43.865 axis JoystickParent 0 0\n";

// A settings folder that cannot be written (a full disk, a read-only home): the day goes on, the
// player is told once on screen where the settings cannot be saved, and stderr has one line.
TEST(GameDay, ASettingsStoreThatCannotSaveTellsThePlayerOnceAndTheDayGoesOn) {
    TempDir dir;
    writeFile(dir / "blocker", "a file where the settings folder should be");
    EngineOptions options;
    options.settingsFile = dir / "blocker" / "settings.json";
    Engine engine(options);
    engine.installSystems();
    engine.loadScene("Scene");
    testing::internal::CaptureStderr();
    while (engine.time() < kControl + 0.1) engine.frame(1.0 / 60);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(engine.scene().byPath("Player")->activeInHierarchy()) << "the player left the bed";
    EXPECT_FALSE(engine.scene().byPath("PlayerInBed")->activeInHierarchy());
    EXPECT_GE(engine.settings().getInt("randomNR"), 1) << "the value is kept for the run";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot save the settings to \"" + options.settingsFile.string() + "\""),
              std::string::npos)
        << err;
    EXPECT_NE(engine.notice().find("Settings cannot be saved to " + options.settingsFile.string()),
              std::string::npos)
        << engine.notice();
    EXPECT_EQ(engine.dump()["notice"], engine.notice());
    EXPECT_FALSE(engine.noticeShowing()) << "shown for a while from the write at the start, then gone";
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

TEST(GameDay, AWholeRunWakesThePlayerWhoWalksDownstairsAndBackUp) {
    TempDir dir;
    // The stick is tried once before the player has control and once after. Then: out of the
    // bedroom (its door opened with the door button), along the upper hall, down the stairs, through the hall
    // into the dining room, back and up the stairs. Turns are 0.6 s at 0.2 of the look pad: 90 degrees.
    writeFile(dir / "walk.txt", kBedToHallStairs +
                                    "# north through the arch into the dining room, and back\n"
                                    "44.005 axis LookPad 0.2 0\n44.605 axis LookPad 0 0\n"
                                    "45.005 axis JoystickParent 0 0.5\n49.085 axis JoystickParent 0 0\n"
                                    "50.005 axis LookPad 0.2 0\n51.205 axis LookPad 0 0\n"
                                    "52.005 axis JoystickParent 0 0.5\n56.085 axis JoystickParent 0 0\n"
                                    "57.005 axis LookPad -0.2 0\n57.605 axis LookPad 0 0\n"
                                    "58.005 axis JoystickParent 0 0.5\n59.845 axis JoystickParent 0 0\n"
                                    "# up the stairs\n"
                                    "60.005 axis LookPad -0.2 0\n60.605 axis LookPad 0 0\n"
                                    "61.005 axis JoystickParent 0 0.5\n64.085 axis JoystickParent 0 0\n");
    // A seed whose patrols keep the enemies out of his way: a capture would end the day.
    auto r = runMorgla({"--headless", "--scene", "Scene", "--seconds", "71", "--seed", "6", "--settings",
                        (dir / "settings.json").string(), "--input", (dir / "walk.txt").string(), "--dump",
                        (dir / "dump.json").string()});
    ASSERT_EQ(r.status, 0) << r.output;

    // Only the try before the hand-over found no stick.
    EXPECT_NE(r.output.find("line 1: no active control named \"JoystickParent\""), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("line 2:"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("line 3:"), std::string::npos) << r.output;

    json dump = json::parse(readFile(dir / "dump.json"));
    const json* player = nullptr;
    for (const json& o : dump["objects"])
        if (o["path"] == "Player") player = &o;
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE((*player)["activeInHierarchy"].get<bool>());
    const json& p = (*player)["position"];
    for (const json& o : dump["objects"])
        if (o["path"] == "House/Upper/PlayerBedroom/BedroomDoor/Door") {
            EXPECT_EQ(o["tag"], "innerdoorOpen");
        }
    // At the head of the hall stairs on the upper floor.
    EXPECT_NEAR(p[0].get<float>(), 13.6f, 0.5f) << p;
    EXPECT_NEAR(p[1].get<float>(), 3.5f + 1.2f, 0.1f) << p;
    EXPECT_NEAR(p[2].get<float>(), 11.0f, 0.5f) << p;
    EXPECT_GE(dump["settings"]["randomNR"].get<int>(), 1);

    // What the player sees, from the components' state: his body stands on the floor, his camera
    // draws to 35 m without fog (the default settings), and the ambience plays.
    auto state = [&](const std::string& path, const std::string& cls) {
        for (const json& o : dump["objects"])
            if (o["path"] == path)
                for (const json& c : o["components"])
                    if (c["class"] == cls) return c["state"];
        return json();
    };
    EXPECT_EQ(state("Player", "CharacterBody")["isGrounded"], true);
    EXPECT_EQ(state("Player/CameraShakeAnim/PlayerCam/Main Camera", "Camera")["farClip"], 35.0);
    EXPECT_EQ(dump["renderSettings"]["fog"], false);
    const json ambience = state("Sounds/BackgroundSound", "AudioSource");
    EXPECT_EQ(ambience["isPlaying"], true) << ambience;
    EXPECT_GT(ambience["volume"].get<float>(), 0) << ambience;
}

// From the bed to the kitchen, opening the doors on the way with the door button (E): the
// bedroom's, the stair room's from the hall and the kitchen's; in the kitchen the player turns to
// the kitchen door's open leaf, closes it, and cannot walk back through it.
TEST(GameDay, FromTheBedroomToTheKitchenOpeningTheDoorsOnTheWay) {
    TempDir dir;
    writeFile(dir / "walk.txt",
              kBedToHallStairs +
                  "# north along the hall to the stair room's door; open it; west into the stair room\n"
                  "44.005 axis LookPad 0.2 0\n44.605 axis LookPad 0 0\n"
                  "45.005 axis JoystickParent 0 0.5\n46.885 axis JoystickParent 0 0\n"
                  "47.005 axis LookPad -0.2 0\n47.605 axis LookPad 0 0\n"
                  "47.805 key E\n"
                  "48.605 axis JoystickParent 0 0.5\n50.425 axis JoystickParent 0 0\n"
                  "# north to the kitchen door; open it; into the kitchen\n"
                  "50.805 axis LookPad 0.2 0\n51.405 axis LookPad 0 0\n"
                  "51.805 axis JoystickParent 0 0.5\n52.405 axis JoystickParent 0 0\n"
                  "52.805 key E\n"
                  "53.805 axis JoystickParent 0 0.5\n55.805 axis JoystickParent 0 0\n"
                  "# back to the open leaf, close the door, try to walk out\n"
                  "57.005 axis LookPad 0.2 0\n58.375 axis LookPad 0 0\n"
                  "58.605 key E\n"
                  "60.005 axis LookPad -0.2 0\n60.305 axis LookPad 0 0\n"
                  "60.605 axis JoystickParent 0 0.5\n61.605 axis JoystickParent 0 0\n");
    // A seed whose patrols keep the enemies out of his way: a capture would end the day.
    auto r = runMorgla({"--headless", "--scene", "Scene", "--seconds", "62.5", "--seed", "1", "--settings",
                        (dir / "settings.json").string(), "--input", (dir / "walk.txt").string(), "--dump",
                        (dir / "dump.json").string()});
    ASSERT_EQ(r.status, 0) << r.output;
    json dump = json::parse(readFile(dir / "dump.json"));
    std::map<std::string, const json*> at;
    for (const json& o : dump["objects"]) at[o["path"].get<std::string>()] = &o;
    const std::vector<std::pair<std::string, std::string>> doors = {
        {"House/Upper/PlayerBedroom/BedroomDoor/Door", "innerdoorOpen"},
        {"House/Ground/Hall/StairRoomDoor/Door", "innerdoorOpen"},
        {"House/Ground/StairRoom/KitchenDoorway/Door", "innerdoorClosed"}};
    for (auto& [path, tag] : doors) {
        ASSERT_TRUE(at.count(path)) << path;
        EXPECT_EQ((*at[path])["tag"], tag) << path;
    }
    // In the kitchen (north of its door at z = 12), held by the closed door.
    const json& p = (*at["Player"])["position"];
    EXPECT_NEAR(p[1].get<float>(), 1.2f, 0.1f) << p;
    EXPECT_GT(p[2].get<float>(), 12.3f) << p;
    EXPECT_LT(p[2].get<float>(), 13.5f) << p;
    EXPECT_NEAR(p[0].get<float>(), 5.0f, 1.0f) << p;
}
