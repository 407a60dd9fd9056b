// The player's ways between places besides walking, in the real house and by the controls alone:
// the ladder up to the attic, the window out to the backyard and back in, and what a capture on
// the ladder leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "game/days/endDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/PlayerclimbLadder.h"
#include "game/player/playerVevar.h"
#include "scene_lookup.h"

using namespace morgla;

namespace {

// The wake-up of day 1 gives the player control at 20 s and wakes the enemies at 21 s.
constexpr double kAwake = 21.2;

class HouseWays : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.installSystems();
        engine.loadScene("Scene");
        runUntil(kAwake);
        // Nobody hunts the player while he tries the ways out.
        on<EnemyAIMorgla>("MorglaParent").setEnabled(false);
        on<EnemyAIKrumlo>("KrumloParent").setEnabled(false);
    }
    void runUntil(double t) {
        while (engine.time() < t - 1e-6) engine.frame(1.0 / 60);
    }
    void runFor(double s) { runUntil(engine.time() + s); }
    GameObject& at(const std::string& path) { return testing_support::objectAt(engine, path); }
    template <class T>
    T& on(const std::string& path) {
        return testing_support::componentAt<T>(engine, path);
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    // Input as a player gives it, from now on: "+0.5 axis JoystickParent 0 1" lines, times
    // relative to now.
    void input(const std::string& script) {
        std::string out;
        double now = engine.unscaledTime();
        std::istringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            double t = 0;
            int used = 0;
            if (std::sscanf(line.c_str(), "%lf %n", &t, &used) < 1) continue;
            out += std::to_string(now + t) + " " + line.substr(used) + "\n";
        }
        engine.setInputScript(parseInputScript(out, "ways.txt"));
    }
    // The tag of the floor under the player's feet.
    std::string floorTag() {
        Physics::RaycastHit hit;
        Vec3 p = at("Player").transform().position();
        if (!Physics::raycast(p + Vec3{0, -0.5f, 0}, {0, -1, 0}, hit, 2.0f, Physics::layerMask(8))) return "";
        return hit.object->tag();
    }
    Vec3 player() { return at("Player").transform().position(); }

    Engine engine;
};

// At the foot of the attic ladder in the upper hall, facing it (+z), a few steps away.
constexpr Vec3 kLadderFoot{8.3f, 3.5f + 1.23f, 0.6f};
constexpr float kAtticFloor = 7.0f;
constexpr float kBodyCentre = 1.22f;  // above the floor, standing

const char* const kClimbButton = "HUD/Buttons/ClimbButton";
const char* const kCrouchButton = "HUD/CrouchButtonParent";

class Ladder : public HouseWays {
  protected:
    void SetUp() override {
        HouseWays::SetUp();
        at("Player").transform().setPosition(kLadderFoot);
        at("Player").transform().setEulerAngles({0, 0, 0});
        runFor(0.3);
    }
    PlayerclimbLadder& ladder() { return on<PlayerclimbLadder>("Player/StegeController"); }
    bool walking() { return on<FPSControllerNEW>("Player").enabled(); }
    // Walks up to the ladder and presses climb once the climb button is up.
    void climbOn() {
        input("0 axis JoystickParent 0 0.4\n0.8 axis JoystickParent 0 0\n");
        runFor(1.0);
        ASSERT_TRUE(shown(kClimbButton)) << "at the ladder, looking at it, the climb button is up";
        ASSERT_FALSE(shown(kCrouchButton)) << "in place of the crouch button";
        input("0 click ClimbButton\n");
        runFor(0.1);
    }
};

TEST_F(Ladder, TheClimbButtonTakesThePlayerUpOntoTheAtticFloor) {
    EXPECT_FALSE(shown(kClimbButton));
    EXPECT_TRUE(shown(kCrouchButton));
    const float foot = player().y;
    climbOn();
    runFor(0.5);
    EXPECT_GT(player().y, foot + 0.6f) << "he rises";
    EXPECT_FALSE(walking()) << "without the walking's gravity";
    EXPECT_TRUE(shown("Player/ClimbSound"));
    // Up through the hatch, pushed off the top, and a few steps on over the attic's boards.
    runFor(3.5);
    input("0 axis JoystickParent 0 0.4\n0.6 axis JoystickParent 0 0\n");
    runFor(1.5);
    EXPECT_NEAR(player().y, kAtticFloor + kBodyCentre, 0.05f);
    EXPECT_GT(player().z, 3.0f) << "off the hatch";
    EXPECT_EQ(floorTag(), "golvVind");
    EXPECT_TRUE(walking());
    EXPECT_FALSE(ladder().playerclimbing);
    EXPECT_FALSE(ladder().playerStartclimbing);
    EXPECT_FALSE(shown(kClimbButton));
    EXPECT_TRUE(shown(kCrouchButton));
    EXPECT_FALSE(shown("Player/ClimbSound"));
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

TEST_F(Ladder, LookingAwayHalfWayUpEndsTheClimbAndHeFallsBack) {
    const float foot = player().y;
    climbOn();
    runFor(0.8);
    ASSERT_GT(player().y, foot + 1.0f);
    // A quarter turn away: the ladder ray no longer finds the ladder.
    input("0 axis LookPad 0.2 0\n0.6 axis LookPad 0 0\n");
    runFor(0.7);
    EXPECT_FALSE(ladder().seeLadder);
    EXPECT_FALSE(ladder().playerStartclimbing) << "climbing on takes another press";
    EXPECT_TRUE(walking());
    EXPECT_FALSE(shown(kClimbButton));
    EXPECT_TRUE(shown(kCrouchButton));
    runFor(1.5);
    EXPECT_NEAR(player().y, foot, 0.05f) << "back on the hall's floor";
    // Turned back to the ladder, the button is there again, and he does not rise by himself.
    input("0 axis LookPad -0.2 0\n0.6 axis LookPad 0 0\n");
    runFor(1.0);
    EXPECT_TRUE(shown(kClimbButton));
    EXPECT_NEAR(player().y, foot, 0.05f);
}

// Pushed off the top along the world's +z, whichever way he turns meanwhile.
TEST_F(Ladder, TheWalkOffAtTheTopGoesAlongTheWorldsZWhereverHeLooks) {
    climbOn();
    for (int i = 0; i < 300 && (ladder().seeLadder || !ladder().playerIsUp); ++i) runFor(1.0 / 60);
    ASSERT_TRUE(ladder().playerIsUp);
    const Vec3 top = player();
    input("0 axis LookPad 0.2 0\n0.3 axis LookPad 0 0\n");
    runFor(0.3);
    EXPECT_GT(std::abs(at("Player").transform().eulerAngles().y), 30.0f) << "he turned";
    EXPECT_NEAR(player().x, top.x, 1e-3f);
    EXPECT_GT(player().z, top.z + 0.4f);
}

// What the ladder ray meets decides: a ladder shows the climb button, "noLadder" hides it, and
// anything else leaves it as it was.
TEST_F(Ladder, TheRaysTagDecidesWhetherHeSeesTheLadder) {
    input("0 axis JoystickParent 0 0.4\n0.8 axis JoystickParent 0 0\n");
    runFor(1.0);
    struct Case {
        const char* tag;
        bool before, after;
    } cases[] = {
        {"ladder", false, true},
        {"noLadder", true, false},
        {"walls", true, true},
        {"walls", false, false},
    };
    GameObject& rungs = at("House/Upper/UpperHall/Ladder");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.before ? ", seen before" : ", not seen before"));
        rungs.setTag(c.tag);
        ladder().seeLadder = c.before;
        runFor(1.0 / 60);
        EXPECT_EQ(ladder().seeLadder, c.after);
        EXPECT_EQ(shown(kClimbButton), c.after);
    }
    rungs.setTag("ladder");
}

// The ladder gives back only the walking it took: one another part has switched off (the end of
// the game does) stays off while the player is nowhere near a ladder.
TEST_F(HouseWays, TheLadderLeavesAWalkingSwitchedOffElsewhereAlone) {
    FPSControllerNEW& walk = on<FPSControllerNEW>("Player");
    ASSERT_TRUE(walk.enabled());
    ASSERT_FALSE(on<PlayerclimbLadder>("Player/StegeController").seeLadder);
    walk.OnEndGame();
    runFor(0.5);
    EXPECT_FALSE(walk.enabled());
}

TEST_F(Ladder, ACaptureOnTheLadderLetsGoOnceAndTheDayEndReArmsIt) {
    const float foot = player().y;
    climbOn();
    runFor(0.8);
    ASSERT_FALSE(walking());
    // What every capture tells the ladder.
    ladder().playerGetCaught = true;
    runFor(0.1);
    EXPECT_TRUE(ladder().reset);
    EXPECT_TRUE(walking());
    EXPECT_FALSE(shown(kClimbButton));
    EXPECT_TRUE(shown(kCrouchButton));
    EXPECT_FALSE(shown("Player/ClimbSound"));
    // Once: what the capture does with the controls afterwards is not undone by the ladder.
    at(kCrouchButton).setActive(false);
    runFor(1.0);
    EXPECT_FALSE(shown(kCrouchButton));
    EXPECT_NEAR(player().y, foot, 0.05f) << "he fell off";
    // The day end clears the capture and the clean-up's guard.
    endDay& end = on<endDay>("GameController");
    end.startRoutine(end.EndDay());
    runFor(8.0);
    EXPECT_FALSE(ladder().playerGetCaught);
    EXPECT_FALSE(ladder().reset);
    EXPECT_FALSE(ladder().playerclimbing);
}

// The window in the dining room, from a few steps inside it, facing it (+z).
constexpr Vec3 kBeforeWindow{10.0f, 1.23f, 18.0f};
const char* const kDining = "House/Ground/Dining/";

class WindowJump : public HouseWays {
  protected:
    void SetUp() override {
        HouseWays::SetUp();
        at("Player").transform().setPosition(kBeforeWindow);
        at("Player").transform().setEulerAngles({0, 0, 0});
        runFor(0.3);
    }
    float volume(const char* ambience) { return on<AudioSource>(std::string("Sounds/") + ambience).volume; }
    void enemiesSeeHim() {
        on<EnemyAIMorgla>("MorglaParent").seePlayer = true;
        on<EnemyAIKrumlo>("KrumloParent").seePlayer = true;
    }
    void expectTheJump(const char* cam, const char* clip) {
        EXPECT_FALSE(at("Player").activeSelf()) << "the player is gone while the jump plays";
        EXPECT_TRUE(shown(std::string(kDining) + cam));
        EXPECT_TRUE(on<Animation>(std::string(kDining) + cam).isPlaying(clip));
        EXPECT_TRUE(on<Animation>(std::string(kDining) + "Window").isPlaying("windowOpenClose"));
        EXPECT_FALSE(on<EnemyAIMorgla>("MorglaParent").seePlayer);
        EXPECT_FALSE(on<EnemyAIKrumlo>("KrumloParent").seePlayer);
    }
    void expectLandedAt(const char* where, const char* cam) {
        EXPECT_TRUE(at("Player").activeSelf());
        Vec3 landing = at(std::string(where)).transform().position();
        EXPECT_NEAR(player().x, landing.x, 0.05f);
        EXPECT_NEAR(player().z, landing.z, 0.05f);
        EXPECT_NEAR(glm::length(at("Player").transform().eulerAngles()), 0, 1e-3f)
            << "looking straight ahead";
        EXPECT_FALSE(shown(std::string(kDining) + cam));
        EXPECT_TRUE(shown("HUD/CrouchButtonParent/PlayerHukarSigButton"));
    }
};

TEST_F(WindowJump, TheDoorButtonJumpsThePlayerOutToTheBackyardAndBackIn) {
    EXPECT_FALSE(shown("HUD/Buttons/DoorButton"));
    input("0 axis JoystickParent 0 0.4\n0.5 axis JoystickParent 0 0\n");
    runFor(0.8);
    ASSERT_TRUE(shown("HUD/Buttons/DoorButton")) << "at the window, looking at it";

    enemiesSeeHim();
    input("0 click DoorButton\n");
    runFor(0.6);
    expectTheJump("CamIndoor", "CamInToOut");
    EXPECT_NEAR(volume("BackgroundSound"), 0.4f - 0.3f * 0.6f, 0.02f) << "the house's ambience fades";
    EXPECT_NEAR(volume("OutsideSound"), 0.3f * 0.6f, 0.02f) << "and the yard's comes";
    runFor(0.7);
    expectLandedAt("Grounds/Backyard/PlayerOutPos", "CamIndoor");
    EXPECT_EQ(floorTag(), "grus");
    runFor(2.0);
    EXPECT_EQ(volume("BackgroundSound"), 0);
    EXPECT_FLOAT_EQ(volume("OutsideSound"), 0.4f);

    // Turned round to the window (half a turn), in again.
    EXPECT_FALSE(shown("HUD/Buttons/DoorButton")) << "his back is to the window";
    input("0 axis LookPad 0.2 0\n1.2 axis LookPad 0 0\n");
    runFor(1.4);
    ASSERT_TRUE(shown("HUD/Buttons/DoorButton"));
    enemiesSeeHim();
    input("0 click DoorButton\n");
    runFor(0.6);
    expectTheJump("CamOutdoor", "CamOutToIn");
    runFor(0.7);
    EXPECT_NEAR(player().z, at(std::string(kDining) + "PlayerInPos").transform().position().z, 0.05f);
    runFor(2.0);
    EXPECT_FLOAT_EQ(volume("BackgroundSound"), 0.4f);
    EXPECT_EQ(volume("OutsideSound"), 0);
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

// The enemies do not climb or jump: their mesh joins no floors through the hatch or the window.
TEST_F(HouseWays, TheEnemiesMeshGoesNeitherUpTheLadderNorThroughTheWindow) {
    auto* nav = engine.system<NavigationSystem>();
    ASSERT_NE(nav, nullptr);
    // The attic has no other way up: nothing there is on a path from the hall below.
    NavPath up = nav->calculatePath({8.3f, 3.5f, 0.6f}, {8.3f, kAtticFloor, 3.5f});
    EXPECT_FALSE(up.complete);
    // Out to the yard, a path goes round by a door, never through the window's opening.
    Vec3 in = at("House/Ground/Dining/PlayerInPos").transform().position();
    Vec3 out = at("Grounds/Backyard/PlayerOutPos").transform().position();
    NavPath round = nav->calculatePath(in - Vec3{0, kBodyCentre, 0}, out - Vec3{0, kBodyCentre, 0});
    for (size_t i = 1; i < round.corners.size(); ++i) {
        Vec3 a = round.corners[i - 1], b = round.corners[i];
        if ((a.z - 20.0f) * (b.z - 20.0f) >= 0) continue;
        float x = a.x + (b.x - a.x) * (20.0f - a.z) / (b.z - a.z);
        EXPECT_GT(std::abs(x - 10.0f), 1.0f) << "the path crosses the back wall at x " << x;
    }
}

// Crouched through the crawl hole into the storage room and through the ventilation duct: inside,
// Morgla counts him hidden and he cannot stand up; out again, both come back.
TEST_F(HouseWays, InACrawlHoleMorglaLosesThePlayerAndTheCrouchButtonIsGone) {
    struct Case {
        const char* way;
        Vec3 start;  // standing, before it
        float yaw;   // facing it
        double inside, through;
        bool eyesShut;
    } cases[] = {
        {"the crawl hole", {8.4f, -3.5f + 1.23f, 8.0f}, -90, 1.6, 3.2, false},
        {"the ventilation duct", {24.3f, -3.5f + 1.23f, 5.3f}, 0, 2.2, 5.5, true},
    };
    auto& morgla = on<EnemyAIMorgla>("MorglaParent");
    const char* crouch = "HUD/CrouchButtonParent/PlayerHukarSigButton";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        at("Player").transform().setPosition(c.start);
        at("Player").transform().setEulerAngles({0, c.yaw, 0});
        input("0 click PlayerHukarSigButton\n");
        runFor(0.5);
        morgla.seePlayer = true;
        input("0 axis JoystickParent 0 1\n");
        runFor(c.inside);
        EXPECT_TRUE(morgla.playerInHole);
        EXPECT_TRUE(morgla.playerHiding);
        EXPECT_FALSE(morgla.seePlayer);
        EXPECT_FALSE(shown(crouch)) << "no standing up in here";
        EXPECT_EQ(shown("MorglaParent/MorglaEyes"), !c.eyesShut);
        runFor(c.through - c.inside);
        input("0 axis JoystickParent 0 0\n");
        runFor(0.3);
        EXPECT_FALSE(morgla.playerInHole) << "he came out at " << player().x << ", " << player().z;
        EXPECT_FALSE(morgla.playerHiding);
        EXPECT_TRUE(shown(crouch));
        EXPECT_TRUE(shown("MorglaParent/MorglaEyes"));
        input("0 click PlayerHukarSigButton\n");
        runFor(0.5);
    }
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

// The well in the backyard: the winch button shows while the player looks at the handle; held,
// the handle turns and the rope draws the bucket up, with the creak; let go, it stops; once the
// rope's end is up the winch is done for good.
TEST_F(HouseWays, HoldingTheWinchButtonDrawsTheBucketUpUntilTheRopeEnds) {
    at("Player").transform().setPosition({24.6f, 1.23f, 32.0f});
    at("Player").transform().setEulerAngles({0, -90, 0});
    runFor(0.3);
    EXPECT_FALSE(shown("HUD/Buttons/WinchButton")) << "looking over the handle";
    input("0 axis LookPad 0 -0.1\n0.3 axis LookPad 0 0\n");
    runFor(0.5);
    ASSERT_TRUE(shown("HUD/Buttons/WinchButton")) << "looking at the handle";

    const char* rope = "Grounds/Backyard/Well/Rope";
    auto& creak = on<AudioSource>("Grounds/Backyard/Well/VevLjud");
    auto& winch = on<playerVevar>("Grounds/Backyard/Well/VevaHolder");
    const float low = at(rope).transform().position().y;
    const Vec3 handle = at("Grounds/Backyard/Well/BrunnsVev").transform().eulerAngles();
    input("0 press WinchButton\n");
    runFor(2.0);
    EXPECT_NEAR(at(rope).transform().position().y - low, 2.0f * playerVevar::kRise, 0.05f)
        << "the rope rises";
    EXPECT_NE(at("Grounds/Backyard/Well/BrunnsVev").transform().eulerAngles(), handle) << "the handle turns";
    EXPECT_TRUE(creak.isPlaying());
    input("0 release WinchButton\n");
    runFor(0.5);
    const float held = at(rope).transform().position().y;
    EXPECT_FALSE(winch.playerHoldButton);
    EXPECT_FALSE(creak.isPlaying());
    runFor(1.0);
    EXPECT_EQ(at(rope).transform().position().y, held) << "let go, it stays";

    input("0 press WinchButton\n");
    runFor(12.0);
    EXPECT_TRUE(winch.noMoreVev) << "the rope's end came up at " << at(rope).transform().position().y;
    EXPECT_EQ(at("Grounds/Backyard/Well/BrunnsVev").tag(), "Untagged");
    EXPECT_FALSE(shown("HUD/Buttons/WinchButton"));
    EXPECT_FALSE(creak.isPlaying());
    const float top = at(rope).transform().position().y;
    runFor(1.0);
    EXPECT_EQ(at(rope).transform().position().y, top) << "done for good";
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

// Fallen out of the world, the player stands again in the hall, with the house's ambience.
TEST_F(HouseWays, TheFallOutFloorPutsThePlayerBackInTheHall) {
    at("Player").transform().setPosition({16.0f, -16.0f, 20.0f});
    runFor(1.5);
    Vec3 back = at("House/Ground/Hall/PlayerResetPos").transform().position();
    EXPECT_NEAR(player().x, back.x, 0.05f);
    EXPECT_NEAR(player().z, back.z, 0.05f);
    EXPECT_NEAR(player().y, back.y, 0.3f);
    EXPECT_TRUE(on<FPSControllerNEW>("Player").enabled());
}

}  // namespace
