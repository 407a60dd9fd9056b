// The player: movement bands and head bob, the turning pad and the tilt, crouching, footsteps and
// the ground probe's ambience, falls and the deadly fall, the look camera and the sensitivity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/audio/backgroundSound.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/SensitivitySlider.h"
#include "game/player/playerCrawl.h"
#include "game/player/playerFallingSound.h"
#include "game/player/saveSensitivityData.h"
#include "game_fixture.h"

using namespace morgla;
using game_testing::GameRun;

namespace {

// The footsteps, the head-bob clips and the look component are all fetched from this object.
// Played sounds carry the same path as their source, so the footstep test compares p.source with
// it letter for letter.
constexpr const char* kCamera = "Player/Head/Main Camera";

// Every test, and nearly every row of a table, builds its own Room, so speeds, surfaces, fades and
// fall timers left by one case don't reach the next.
class Room : public GameRun {
  public:
    // The callback is handed to the base so that a test can fill the settings store before the
    // scene's components read it; a slider built with the room already shows the stored value when
    // the constructor returns.
    explicit Room(const std::function<void(SettingsStore&)>& prepare = {})
        : GameRun("PlayerRoom", {}, prepare) {}

    FPSControllerNEW& controller() { return component<FPSControllerNEW>("Player"); }
    CharacterBody& body() { return component<CharacterBody>("Player"); }
    Footsteps& steps() { return component<Footsteps>(kCamera); }
    Animation& headBob() { return component<Animation>(kCamera); }
    EnemyAIMorgla& morgla() { return component<EnemyAIMorgla>("Morgla"); }
    Transform& player() { return object("Player").transform(); }
    // A control that is not in play (disabled, inactive) takes no input.
    void stick(const std::string& name, Vec2 axes) {
        // The lookup gives null for a control out of play, and the push is then dropped. click
        // below has no such check, so the control it names has to be in play.
        if (Control* c = engine.controls().find(name)) c->setAxes(axes);
    }
    // The pointer is used unchecked: a name that finds no control would crash the test rather than
    // fail it.
    void click(const std::string& name) { engine.controls().find(name)->click(); }
    float volume(const std::string& holder) { return component<AudioSource>(holder).volume; }

    // Puts the player at a place, standing on whatever is under it, and lets him settle.
    void placePlayer(Vec3 feet, float yaw = 0) {
        // The body's position is its centre, so half the height is added to the feet: standing at
        // 2.4 m gives y 1.22 over a floor at 0, crouched at 1.3 m gives 0.67. The height is read
        // now, so a test that wants a crouched player clicks before placing him. The extra 0.02 m
        // starts him just clear of the floor.
        player().setPositionAndRotation(feet + Vec3{0, body().height() / 2 + 0.02f, 0},
                                        math::euler(0, yaw, 0));
        // Six frames are 0.1 s, enough for him to drop the last 2 cm and for the surface under him
        // to be noted.
        frames(6);
    }
};

// Clips of the Footsteps arrays in the fixture.
bool isOneOf(const std::string& clip, const std::string& stem) {
    // The stem must be followed by exactly one digit: "footstepGolv1" matches, "footstepGolv" and
    // "footstepGolv12" do not. The size test also makes sure there is a last character before it
    // is read.
    return clip.rfind(stem, 0) == 0 && clip.size() == stem.size() + 1 && std::isdigit(clip.back());
}

}  // namespace

TEST(Movement, ThePlayerStartsAtThePlayerSpawn) {
    Room room;
    // The height is that of the body's centre, a little above the 1.2 m at which a standing player
    // comes to rest, because the test runs no frames of its own before looking.
    EXPECT_LT(glm::distance(room.player().position(), Vec3{2, 1.25f, -3}), 1e-4f);
    EXPECT_TRUE(room.controller().PlayerIsGrounded);
}

// Speeds are the stick's larger part times that direction's speed: 0.9 forward gives 0.9 * 5 =
// 4.5, -0.5 gives 0.5 * 4 = 2, and (-0.6, 0.2) gives 0.6 * 5 = 3 along the normalized stick. At
// -0.2 the forward 5 still counts, hence 1.0 and not 0.8. Where no band fits, the unit direction
// alone moves him, at 1 m/s. Crouched, the speeds are 1, so half a stick gives 0.5.
TEST(Movement, StickBandsSetTheSpeedAndTheHeadBob) {
    struct Case {
        Vec2 stick;
        bool crouched;
        Vec3 direction;  // in the player's own space
        float speed;     // metres per second
        float bob;       // head-bob clip speed; 0: left as it was
    } cases[] = {
        {{0, 1}, false, {0, 0, 1}, 5, 1.0f},
        {{0, 0.9f}, false, {0, 0, 1}, 4.5f, 1.0f},
        {{0, 0.5f}, false, {0, 0, 1}, 2.5f, 0.7f},
        {{0, 0.2f}, false, {0, 0, 1}, 1.0f, 0.6f},
        // Slightly back counts with the forward band and its speed.
        {{0, -0.2f}, false, {0, 0, -1}, 1.0f, 0.6f},
        // Exactly -0.3 is in no band: the direction is used as it is.
        {{0, -0.3f}, false, {0, 0, -1}, 1.0f, 0},
        {{0, -0.5f}, false, {0, 0, -1}, 2.0f, 0.6f},
        {{0, -1}, false, {0, 0, -1}, 4.0f, 0.6f},
        {{1, 0}, false, {1, 0, 0}, 5.0f, 0.7f},
        {{-0.6f, 0.2f}, false, glm::normalize(Vec3{-0.6f, 0, 0.2f}), 3.0f, 0.7f},
        // Equal parts: the unit direction, head bob untouched.
        {{0.5f, 0.5f}, false, glm::normalize(Vec3{1, 0, 1}), 1.0f, 0},
        {{0, 0}, false, {0, 0, 0}, 0, 0},
        {{0, 1}, true, {0, 0, 1}, 1.0f, 0.6f},
        {{0, 0.5f}, true, {0, 0, 1}, 0.5f, 0.6f},
        {{1, 0}, true, {1, 0, 0}, 1.0f, 0.6f},
        {{0, -1}, true, {0, 0, -1}, 1.0f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick (" << c.stick.x << ", " << c.stick.y << ")"
                                        << (c.crouched ? " crouched" : ""));
        Room room;
        // The crouch comes before the placing, which reads the body's height.
        if (c.crouched) room.click("CrouchButton");
        room.placePlayer({0, 0, 0}, 90);  // facing +x: the stick's forward is the world's +x
        AnimationState& bob = room.headBob()["HeadBobAnimation"];
        // No band sets this odd value, so finding it afterwards proves that the clip's speed was
        // left alone; rows with a bob of 0 expect it back.
        bob.speed = 0.123f;
        room.stick("MoveStick", c.stick);
        // The start of the walk is kept out of the measurement. After it, one second of walking
        // makes the distance in metres equal to the speed in metres per second.
        room.frames(6);
        const Vec3 from = room.player().position();
        room.runFor(1.0);
        Vec3 moved = room.player().position() - from;
        EXPECT_NEAR(moved.y, 0, 0.01f);
        // The yaw of 90 turns the player's forward into world +x and his right into world -z, so a
        // full forward stick should give (5, 0, 0) and a full right stick (0, 0, -5).
        const Vec3 expected = (math::euler(0, 90, 0) * c.direction) * c.speed;
        EXPECT_NEAR(moved.x, expected.x, 0.05f);
        EXPECT_NEAR(moved.z, expected.z, 0.05f);
        EXPECT_FLOAT_EQ(bob.speed, c.bob == 0 ? 0.123f : c.bob);
        EXPECT_NEAR(room.player().eulerAngles().y, 90, 0.01f) << "the stick does not turn the player";
        EXPECT_EQ(room.steps().isWalking, c.speed > 0);
    }
}

// The last row sets both flags to show which wins: day2 is looked at before day3.
TEST(Movement, TheDaysHeadBobClipFollowsTheStick) {
    struct Case {
        bool day2, day3;
        const char* clip;
    } cases[] = {{false, false, "HeadBobAnimation"},
                 {true, false, "HeadBobAnimation2"},
                 {false, true, "HeadBobAnimation3"},
                 {true, true, "HeadBobAnimation2"}};
    for (const Case& c : cases) {
        Room room;
        // The controller and the footsteps hold their own copies of the day flags, so a test has
        // to set both for them to agree.
        room.controller().day2 = room.steps().day2 = c.day2;
        room.controller().day3 = room.steps().day3 = c.day3;
        room.stick("MoveStick", {0, 0.5f});
        room.runFor(0.5);
        for (auto name : {"HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3"}) {
            EXPECT_EQ(room.headBob().isPlaying(name), name == std::string(c.clip)) << name;
            // Half a stick is in the 0.7 band. The two clips that are not the day's must keep
            // their 1.0, which shows that the speed is set on the chosen clip alone.
            EXPECT_FLOAT_EQ(room.headBob()[name].speed, name == std::string(c.clip) ? 0.7f : 1.0f) << name;
        }
        // Letting go stops the clip and the footsteps' source.
        room.stick("MoveStick", {0, 0});
        // One frame is all the stop may take; there is no running on to the end of the clip.
        room.frames(1);
        EXPECT_FALSE(room.headBob().isPlaying(c.clip));
    }
}

TEST(Movement, HeadBobStaysStillWhileHurtAndStopsWhenThePlayerDoesNotMove) {
    Room room;
    room.headBob().play("playerHurt");
    room.stick("MoveStick", {0, 1});
    // Short enough to fall inside the hurt clip. The stick stays forward throughout, so the bob
    // has to start by itself once that clip ends.
    room.runFor(0.3);
    EXPECT_FALSE(room.headBob().isPlaying("HeadBobAnimation")) << "the hurt clip plays on";
    EXPECT_TRUE(room.headBob().isPlaying("playerHurt"));
    room.runFor(1.0);  // the hurt clip is over
    EXPECT_TRUE(room.headBob().isPlaying("HeadBobAnimation"));
    // Held against nothing but standing still (speeds 0, as a trap does): no walking.
    room.controller().forwardSpeed = 0;
    // The stick is still fully forward here, so the walking flag must follow the speed that
    // results and not the stick.
    room.runFor(0.2);
    EXPECT_FALSE(room.steps().isWalking);
    EXPECT_FALSE(room.headBob().isPlaying("HeadBobAnimation"));
}

TEST(Movement, TheTurningPadTurnsTheBodyAndPitchesThePivotOnTheGroundOnly) {
    Room room;
    room.placePlayer({0, 0, 0});
    room.stick("TurnPad", {1, -1});
    room.runFor(1.0);
    // A full pad turns 50 degrees a second and pitches half as fast, with pad down giving a
    // positive pitch. The tolerance of one degree leaves room for one frame of turning, about 0.83
    // degrees.
    EXPECT_NEAR(room.player().eulerAngles().y, 50, 1.0f);
    EXPECT_NEAR(room.object("Player/Pivot").transform().localEulerAngles().x, 25, 1.0f);

    // In the air the pad does nothing.
    room.stick("TurnPad", {0, 0});
    // Letting go of the pad first keeps the yaw still, and placing him sets it back to 0. The
    // tower's top is 6 m up.
    room.placePlayer({340, 6, 3});
    room.stick("MoveStick", {0, 1});
    room.runFor(0.7);  // off the edge
    // An assertion and not an expectation: had he not left the edge, or had he landed already, the
    // pad would be allowed to turn him and the rest would prove nothing.
    ASSERT_FALSE(room.controller().PlayerIsGrounded);
    const float yaw = room.player().eulerAngles().y;
    room.stick("TurnPad", {1, 0});
    room.frames(6);
    EXPECT_NEAR(room.player().eulerAngles().y, yaw, 0.01f);
}

// Past a dead zone the rest of the way is stretched to 0..1. Tipped to -0.8 the pitch is (0.8 -
// 0.6) / (1 - 0.6) = 0.5; at -0.2 it is (0.4 - 0.2) / 0.4 = 0.5 the other way. Sideways 0.55 gives
// (0.55 - 0.1) / 0.9 = 0.5, while -0.5 gives (0.5 + 0.1) / 0.9 = 0.6667. Rows whose z is 0 or more
// give no pitch.
TEST(Movement, DeviceTiltTurnsOutsideItsDeadZones) {
    Room room;
    const FPSControllerNEW& c = room.controller();  // dead zones 0.6 / 0.4 / 0.1
    struct Case {
        Vec3 tilt;
        Vec2 input;
    } cases[] = {
        {{0, 0, 0}, {0, 0}},              // lying flat: nothing
        {{-0.5f, 0, -0.5f}, {0, 0}},      // between the pitch dead zones
        {{-0.8f, 0, -0.5f}, {0, 0.5f}},   // tipped towards the player
        {{-0.2f, 0, -0.5f}, {0, -0.5f}},  // tipped away
        {{-0.8f, 0, 0.5f}, {0, 0}},       // face down: no pitch
        {{0, 0.55f, 0}, {-0.5f, 0}},      // tilted sideways
        {{0, 0.05f, 0}, {0, 0}},          // inside the sideways dead zone
        {{0, -0.5f, 0}, {0.6667f, 0}},    // the other way (the offset is not mirrored)
    };
    for (const Case& k : cases) {
        // The mapping is asked directly, with no frames run, so neither the player's turning nor
        // frame time enters the result.
        Vec2 in = c.tiltInput(k.tilt);
        EXPECT_NEAR(in.x, k.input.x, 1e-3f) << k.tilt.x << " " << k.tilt.y << " " << k.tilt.z;
        EXPECT_NEAR(in.y, k.input.y, 1e-3f) << k.tilt.x << " " << k.tilt.y << " " << k.tilt.z;
    }
}

TEST(Movement, CrouchingLowersTheBodyAndSlowsThePlayer) {
    Room room;
    room.placePlayer({0, 0, 0});
    playerCrawl& crawl = room.component<playerCrawl>("Canvas/CrouchButton");
    Transform& head = room.object("Player/Head").transform();
    UiImage& picture = room.component<UiImage>("Canvas/CrouchButton");
    // centreY is half of height, 0.65 and 1.2, since the body's centre must come down with it for
    // the feet to stay on the floor.
    struct State {
        float height, forward, backward, side, headY, centreY;
        bool crouched;
        const char* sound;
        const char* sprite;
    };
    const State crouched{1.3f, 1, 1, 1, 0.506f, 0.65f, true, "hukaSig", "sprite-crouch"};
    const State standing{2.4f, 5, 4, 5, 1.356f, 1.2f, false, "stand", "sprite-square"};
    // A failed assertion in here leaves the lambda and not the test, so the steps after the call
    // still run.
    auto expect = [&](const State& s) {
        EXPECT_FLOAT_EQ(room.body().height(), s.height);
        EXPECT_EQ(room.controller().forwardSpeed, s.forward);
        EXPECT_EQ(room.controller().backwardSpeed, s.backward);
        EXPECT_EQ(room.controller().sidestepSpeed, s.side);
        EXPECT_FLOAT_EQ(head.localPosition().y, s.headY);
        EXPECT_EQ(room.controller().playerCrouch, s.crouched);
        EXPECT_EQ(crawl.PlayerHukarSig, s.crouched);
        EXPECT_EQ(picture.sprite.name, s.sprite);
        EXPECT_NEAR(room.player().position().y, s.centreY, 0.03f) << "the body settles on the floor";
        ASSERT_FALSE(Audio::record().empty());
        // Looks at the newest sound of all, which works because the player stands still and no
        // footstep follows the crouch sound.
        EXPECT_EQ(Audio::record().back().clip, s.sound);
        EXPECT_LT(glm::distance(Audio::record().back().position, Vec3{0, 2, 5}), 1e-4f)
            << "heard at the holder";
    };
    // Going round twice shows that a second crouch starts from fully restored values and that
    // nothing drifts from one toggle to the next.
    for (const State* s : {&crouched, &standing, &crouched, &standing}) {
        room.click("CrouchButton");
        room.runFor(0.5);
        expect(*s);
    }
    // standUp always stands, also when standing.
    crawl.standUp();
    room.runFor(0.5);
    expect(standing);
    // Two from the loop and one from the call on a player already standing, which therefore plays
    // the sound again.
    EXPECT_EQ(room.played("stand"), 3);
    room.click("CrouchButton");
    // A single frame after the click: standing up so soon after crouching must still end with
    // every standing value in place.
    room.frames(1);
    crawl.standUp();
    room.runFor(0.5);
    expect(standing);
}

// The three flags at the end of a row are the surface state Footsteps should hold; all false means
// the plain floor, the one surface nightmare mode silences.
TEST(Footsteps, EachSurfaceHasItsStepsAndNightmareSilencesThePlainFloor) {
    struct Case {
        const char* tile;
        Vec3 at;
        bool nightmare;
        const char* steps;  // clip stem heard, or null for silence
        bool concrete, matta, water;
    } cases[] = {
        {"GolvTile", {60, 0, -4}, false, "footstepGolv", false, false, false},
        {"GolvTile", {60, 0, -4}, true, nullptr, false, false, false},
        {"ConcreteTile", {80, 0, -4}, false, "footstepGolv", true, false, false},  // the concrete array
        {"ConcreteTile", {80, 0, -4}, true, "footstepGolv", true, false, false},
        {"MattaTile", {100, 0, -4}, false, "footstepMatta", false, true, false},
        {"MattaTile", {100, 0, -4}, true, "footstepMatta", false, true, false},
        {"ResetTile", {160, 0, -4}, true, "footstepWater", false, false, true},
        // Gravel has no array of its own and keeps the surface of before (the plain floor).
        {"GrusTile", {180, 0, -4}, false, "footstepGolv", false, false, false},
        {"GrusTile", {180, 0, -4}, true, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile << (c.nightmare ? " in nightmare mode" : ""));
        // The setting has to be in the store before the room is built. The bool is stored as 0 or
        // 1.
        Room room([&](SettingsStore& s) { s.setInt("NightMareOnOff", c.nightmare); });
        room.placePlayer(c.at);
        room.stick("MoveStick", {0, 0.5f});
        // Taken after the placing, so that sounds from building the room and settling are passed
        // over in the record.
        const double since = room.engine.unscaledTime();
        room.runFor(2.0);
        Footsteps& steps = room.steps();
        EXPECT_EQ(steps.walkConcrete, c.concrete);
        EXPECT_EQ(steps.walkMatta, c.matta);
        EXPECT_EQ(steps.walkWater, c.water);
        int heard = 0;
        for (const auto& p : Audio::record()) {
            // Other sources play during the walk as well; counting just the camera's leaves the
            // steps themselves.
            if (p.time < since || p.source != kCamera) continue;
            ++heard;
            EXPECT_TRUE(c.steps && isOneOf(p.clip, c.steps)) << p.clip;
            EXPECT_TRUE(p.oneShot);
        }
        // The head bob steps at each footfall: 1.4 loops a second at 0.7.
        if (c.steps) {
            // Two seconds at 1.4 loops a second make 2.8 loops, so two or three footfalls fit,
            // depending on where in the loop the clip steps.
            EXPECT_GE(heard, 2);
            EXPECT_LE(heard, 3);
        } else {
            EXPECT_EQ(heard, 0);
        }
    }
}

// The order carries the test: gravel must come straight after the rug to show that the rug's flag
// is kept, and concrete last to show that a known surface clears it.
TEST(Footsteps, TheSurfaceStaysWhenTheGroundHasAnotherTag) {
    Room room;
    room.placePlayer({100, 0, 0});  // rug
    EXPECT_TRUE(room.steps().walkMatta);
    room.placePlayer({180, 0, 0});  // gravel
    EXPECT_TRUE(room.steps().walkMatta);
    room.placePlayer({80, 0, 0});  // concrete
    EXPECT_TRUE(room.steps().walkConcrete);
    EXPECT_FALSE(room.steps().walkMatta);
}

TEST(GroundProbe, ItStillFindsTheFloorWhileThePlayerCrouches) {
    Room room;
    room.click("CrouchButton");
    room.placePlayer({100, 0, 0});  // rug
    EXPECT_TRUE(room.steps().walkMatta);
    room.placePlayer({80, 0, 0});  // concrete
    EXPECT_TRUE(room.steps().walkConcrete);
    // Confirms that he was still crouched during both checks; had he stood up, they would have
    // shown nothing about the low body.
    EXPECT_FLOAT_EQ(room.body().height(), 1.3f);
}

TEST(Footsteps, NoStepIsHeardWhileThePlayerStandsStill) {
    Room room;
    room.placePlayer({0, 0, 0});
    room.frames(2);
    EXPECT_FALSE(room.steps().isWalking);
    // Empties the record so that its size counts what the direct calls below add.
    Audio::clearRecord();
    room.steps().step();
    EXPECT_TRUE(Audio::record().empty());
    // The flag is set by hand and step called with no frame between, so the controller gets no
    // chance to set it back for a player who stands still.
    room.steps().isWalking = true;
    room.steps().step();
    ASSERT_EQ(Audio::record().size(), 1u);
    EXPECT_TRUE(isOneOf(Audio::record()[0].clip, "footstepGolv"));
}

// Every volume starts at 0.2, so 0.2 in the table means untouched, 0.4 faded up and 0 faded out.
// On concrete, for example, the sewer rises to 0.4, the indoor sound falls to 0, and the other two
// stay where they were.
TEST(GroundProbe, TheFloorUnderThePlayerChoosesTheAmbience) {
    struct Case {
        Vec3 at;
        float background, outside, kloak, vind;  // volumes after 1.5 s, all from 0.2
        bool ladderSound;
    } cases[] = {
        {{60, 0, 0}, 0.4f, 0, 0, 0, false},           // indoor floor
        {{80, 0, 0}, 0, 0.2f, 0.4f, 0.2f, true},      // concrete: the sewer
        {{100, 0, 0}, 0.2f, 0.2f, 0.2f, 0.2f, true},  // rug: no change
        {{120, 0, 0}, 0, 0.4f, 0.2f, 0.2f, true},     // balcony: outside
        {{140, 0, 0}, 0, 0.2f, 0.2f, 0.4f, false},    // attic: wind
        {{160, 0, 0}, 0.2f, 0.2f, 0.2f, 0.2f, true},  // the fall-out floor
        {{180, 0, 0}, 0.2f, 0.2f, 0.2f, 0.2f, true},  // gravel: another tag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at x " << c.at.x);
        // placePlayer is not used in this test because it runs frames of its own; the same height
        // of 1.22 is given directly instead.
        Room room;
        // Before the first step, so that the spawn's floor has no say.
        room.player().setPosition(c.at + Vec3{0, 1.22f, 0});
        room.runFor(1.5);
        EXPECT_NEAR(room.volume("BackgroundSound"), c.background, 1e-4f);
        EXPECT_NEAR(room.volume("OutsideSound"), c.outside, 1e-4f);
        EXPECT_NEAR(room.volume("KloakSound"), c.kloak, 1e-4f);
        EXPECT_NEAR(room.volume("VindSound"), c.vind, 1e-4f);
        EXPECT_EQ(room.active("ClimbLadderSound"), c.ladderSound);
    }
}

// The two towers are walked off in the same way, so the fall volume is what differs between the
// rows.
TEST(Falling, OnlyAFallAfterAFallVolumeIsDeadly) {
    struct Case {
        const char* what;
        float towerX;
        bool deadly;
    } cases[] = {{"no fall volume", 340, false}, {"after a fall volume", 300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room;
        room.placePlayer({c.towerX, 6, -3});
        room.stick("MoveStick", {0, 1});
        // Walk off the edge and fall 6 m.
        bool wasInAir = false, windWhileFalling = false;
        float airSpeed = -1;
        // He starts on the ground, so being grounded counts as landing only once he has been in
        // the air. The limit of 200 frames, about 3.3 s, keeps a player who never falls from
        // hanging the test.
        for (int i = 0; i < 200 && !(wasInAir && room.controller().PlayerIsGrounded); ++i) {
            room.frames(1);
            if (!room.controller().PlayerIsGrounded) {
                wasInAir = true;
                Vec3 v = room.body().velocity();
                // Overwritten on every airborne frame, so the value checked is from the last one
                // before landing. Leaving out y keeps the falling speed out of it.
                airSpeed = std::hypot(v.x, v.z);
                windWhileFalling =
                    windWhileFalling || room.component<playerFallingSound>("FallSound").soundPlaying;
            }
        }
        // The loop can also end by running out of frames; these two checks tell that apart from a
        // real landing.
        ASSERT_TRUE(wasInAir);
        ASSERT_TRUE(room.controller().PlayerIsGrounded);
        EXPECT_NEAR(room.player().position().y, 1.2f, 0.05f);
        EXPECT_NEAR(airSpeed, 5 * 0.25f, 0.05f) << "a quarter of the control in the air";
        EXPECT_EQ(windWhileFalling, c.deadly);
        EXPECT_EQ(room.played("fallWindSound"), c.deadly ? 1 : 0);
        // Being caught is looked at one frame after the landing, to give it time to reach the
        // enemy.
        room.frames(1);
        EXPECT_EQ(room.morgla().playerGetCaught, c.deadly);
        EXPECT_EQ(room.morgla().playerFallDeath, c.deadly);
        EXPECT_EQ(room.played("landSound"), c.deadly ? 1 : 0);
        EXPECT_EQ(room.controller().forwardSpeed, c.deadly ? 0 : 5);
        EXPECT_EQ(room.controller().backwardSpeed, c.deadly ? 0 : 4);
        EXPECT_EQ(room.controller().sidestepSpeed, c.deadly ? 0 : 5);
        // After either fall the timer is stopped and cleared, so the time of this fall can't count
        // towards a later one.
        EXPECT_FALSE(room.controller().fallTimerStarted);
        EXPECT_EQ(room.controller().timeInAir, 0);
        EXPECT_FALSE(room.component<playerFallingSound>("FallSound").soundPlaying);
        if (c.deadly) {
            // Passing the volume also turned the ambience from indoors to outdoors.
            EXPECT_LT(room.volume("BackgroundSound"), 0.2f);
            EXPECT_GT(room.volume("OutsideSound"), 0.2f);
        }
    }
}

TEST(Falling, ShortDropsAfterAFallVolumeAddUp) {
    Room room;
    room.placePlayer({380, 6, -3});
    room.stick("MoveStick", {0, 1});
    int landings = 0;
    bool inAir = false;
    float firstLanding = 0;
    // The stick is held throughout, so after the first landing he walks on and off the next edge
    // by himself.
    for (int i = 0; i < 400 && landings < 2; ++i) {
        room.frames(1);
        bool grounded = room.controller().PlayerIsGrounded;
        if (inAir && grounded) {
            ++landings;
            if (landings == 1) {
                // A drop of 3 m, about 0.3 s: survived, and its time is kept.
                firstLanding = room.controller().timeInAir;
                EXPECT_GT(firstLanding, 0.2f);
                EXPECT_LE(firstLanding, 0.5f);
                EXPECT_FALSE(room.morgla().playerGetCaught);
                EXPECT_EQ(room.controller().forwardSpeed, 5);
            }
        }
        // Remembers this frame for the next: a landing is the change from air to ground, so
        // standing on the ground is not counted again.
        inAir = !grounded;
    }
    // Without two landings the checks below would describe the wrong moment.
    ASSERT_EQ(landings, 2);
    // The second 3 m drop takes it over half a second: deadly.
    EXPECT_TRUE(room.morgla().playerGetCaught);
    EXPECT_TRUE(room.morgla().playerFallDeath);
    EXPECT_EQ(room.controller().forwardSpeed, 0);
    // The first, survived landing must be silent; one sound in all means that it belongs to the
    // deadly one.
    EXPECT_EQ(room.played("landSound"), 1);
    EXPECT_NEAR(room.player().position().y, 1.2f, 0.05f);
}

TEST(Falling, TheWindFadesInWhileFallingAndOutOnTheGround) {
    Room room;
    room.controller().setEnabled(false);  // on the ground it would call playerFallingNot every step
    playerFallingSound& wind = room.component<playerFallingSound>("FallSound");
    wind.playerFalling();
    wind.playerFalling();
    EXPECT_EQ(room.played("fallWindSound"), 1) << "started once";
    room.runFor(0.25);
    // The fade runs at about 2 a second, so a quarter of a second brings it a little past half and
    // the whole way takes half a second. The tolerance covers one frame's step of about 0.033.
    EXPECT_NEAR(room.volume("FallSound"), 0.55f, 0.04f);
    EXPECT_TRUE(wind.fadingSound);
    room.runFor(0.3);
    // Compared exactly, since the fade must stop at 1 and not overshoot by part of a frame's step;
    // the same holds for 0 at the end.
    EXPECT_EQ(room.volume("FallSound"), 1);
    EXPECT_FALSE(wind.fadingSound);
    wind.playerFallingNot();
    room.runFor(0.25);
    EXPECT_NEAR(room.volume("FallSound"), 0.5f, 0.04f);
    room.runFor(0.3);
    EXPECT_EQ(room.volume("FallSound"), 0);
}

TEST(Movement, OnEndGameTakesTheSticksAndTheControllerOutOfPlay) {
    Room room;
    room.placePlayer({0, 0, 0});
    room.controller().OnEndGame();
    EXPECT_FALSE(room.component<Joystick>("Canvas/MoveStick").enabled());
    EXPECT_FALSE(room.component<Joystick>("Canvas/TurnPad").enabled());
    EXPECT_FALSE(room.controller().enabled());
    const Vec3 at = room.player().position();
    // The push is made although the stick is out of play, to show that it no longer reaches the
    // player.
    room.stick("MoveStick", {0, 1});
    room.runFor(0.5);
    EXPECT_LT(glm::distance(room.player().position(), at), 1e-4f);
}

// The rate is five degrees a second for each unit of sensitivity: 10 gives 50, 150 gives 750 and
// 600 gives 3000.
TEST(Look, TheLookPadTurnsTheBodyAtTheSensitivitysRate) {
    struct Case {
        int sensitivity;
        float degreesPerSecond;
    } cases[] = {{10, 50}, {150, 750}, {600, 3000}};
    for (const Case& c : cases) {
        Room room;
        room.placePlayer({0, 0, 0});
        room.engine.controls().find("SensitivitySlider")->setValue(c.sensitivity);
        // Gives the slider's new value time to reach the holder and from there the look before the
        // pad is pushed.
        room.frames(3);
        EXPECT_EQ(room.component<saveSensitivityData>("SavedValue").sliderValue, c.sensitivity);
        room.stick("LookPad", {1, 0});
        // Kept short because yaw wraps at 360: at 3000 degrees a second this is 150 degrees, while
        // 0.12 s would already be a full turn.
        room.frames(3);  // 0.05 s
        EXPECT_NEAR(room.player().eulerAngles().y, c.degreesPerSecond * 0.05f, 0.01f) << c.sensitivity;
    }
}

TEST(Look, TheHeadTiltsHalfAsFastAndNeverBeyondEightyDegrees) {
    Room room;
    CameraFollowExample& look = room.component<CameraFollowExample>(kCamera);
    Transform& head = room.object("Player/Head").transform();
    room.stick("LookPad", {0, 1});
    room.frames(3);
    // The default sensitivity of 150 turns at 750 degrees a second and tilts at half that, 375, so
    // 0.05 s gives 18.75 degrees. The head's own angle is the negative of rotationx, read back as
    // 360 - 18.75 = 341.25.
    EXPECT_NEAR(look.rotationx, 375 * 0.05f, 0.01f);
    EXPECT_NEAR(head.localEulerAngles().x, 360 - 375 * 0.05f, 0.01f) << "up is a negative pitch";
    // Far longer than needed: unlimited, the tilt would go on by 1125 degrees, so reaching exactly
    // 80 shows the limit at work.
    room.runFor(3);
    EXPECT_EQ(look.rotationx, 80);
    EXPECT_NEAR(head.localEulerAngles().x, 280, 0.01f);
    room.stick("LookPad", {0, -1});
    room.runFor(3);
    EXPECT_EQ(look.rotationx, -80);
    EXPECT_NEAR(head.localEulerAngles().x, 80, 0.01f);
    EXPECT_NEAR(head.localEulerAngles().y, 0, 0.01f);

    // Without the player in control the pad still turns the body, but the head stays.
    room.object("PlayerActive").setActive(false);
    room.stick("LookPad", {1, 1});
    room.runFor(0.5);
    EXPECT_EQ(look.rotationx, -80);
    EXPECT_NEAR(look.PitchSpeed, 0, 0);
    // Half a second at 750 degrees a second is 375, one full turn and 15 degrees more. A duration
    // that happened to end on a whole turn would read as no turn at all.
    EXPECT_GT(room.player().eulerAngles().y, 1);
}

TEST(Look, TheMouseLooksOnlyWhileThePlayerIsInControlAndTheGameRuns) {
    Room room;
    room.frames(2);
    EXPECT_TRUE(Input::mouseLook());
    Time::setTimeScale(0);  // paused: the mouse is a pointer on the menu
    room.frames(2);
    EXPECT_FALSE(Input::mouseLook());
    Time::setTimeScale(1);
    room.frames(2);
    EXPECT_TRUE(Input::mouseLook());
    room.object("PlayerActive").setActive(false);  // in bed, caught
    room.frames(2);
    EXPECT_FALSE(Input::mouseLook());
    room.object("PlayerActive").setActive(true);
    room.frames(2);
    room.component<CameraFollowExample>(kCamera).setEnabled(false);  // the look itself gone
    // Read without running a frame: switching the look off must release the mouse at once, not at
    // the next update.
    EXPECT_FALSE(Input::mouseLook());
}

// The first row never writes the key, so it covers a store with no value in it. The others show
// that a stored number, even a low one like 10, is used as it is.
TEST(Sensitivity, AStoredZeroMeansOneHundredFifty) {
    struct Case {
        int stored;
        float value;
        int storedAfterSlider;
    } cases[] = {{0, 150, 150}, {320, 320, 320}, {10, 10, 10}};
    for (const Case& c : cases) {
        Room room([&](SettingsStore& s) {
            if (c.stored) s.setInt("slideData", c.stored);
        });
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(room.component<SensitivitySlider>("Canvas/SensitivitySlider").hSliderValue, c.value);
        EXPECT_EQ(room.setting("slideData"), c.storedAfterSlider) << "the slider stores the default at once";
        // The holder and the look take the value over within one frame of the room's start.
        room.frames(1);
        EXPECT_EQ(room.component<saveSensitivityData>("SavedValue").sliderValue, c.value);
        EXPECT_EQ(room.component<CameraFollowExample>(kCamera).YawSpeed, c.value);
    }
    // The holder alone (no slider): created from the store, 150 for a stored 0.
    for (int stored : {0, 275}) {
        Engine e;
        e.installSystems();
        if (stored) e.settings().setInt("slideData", stored);
        GameObject& holder = e.scene().create("SavedValue");
        auto& data = holder.addComponent<saveSensitivityData>();
        // Read straight after the component is added, with no frame run, so the value has to be
        // there from its creation.
        EXPECT_EQ(data.sliderValue, stored ? stored : 150);
        EXPECT_TRUE(holder.survivesLoad());
        // Unlike the slider, the holder doesn't write its default back: with nothing stored, the
        // key must still be absent.
        EXPECT_FALSE(e.settings().hasKey("slideData") && stored == 0);
    }
}

// In every row y is half the screen's height, x is 0.69 of half the width (640 * 0.69 = 441.6, 400
// * 0.69 = 276) and the thumb is 0.06 of it (640 * 0.06 = 38.4). The odd size 1281 by 721 halves
// to 640 and 360, and so gives the same numbers as 1280 by 720.
TEST(Sensitivity, TheSliderSitsRightOfTheScreensCentre) {
    struct Case {
        Vec2 screen;
        Rect rect;
        float thumb;
    } cases[] = {
        {{1280, 720}, {441.6f, 360, 388.6911f, 36.86746f}, 38.4f},
        {{1281, 721}, {441.6f, 360, 388.6911f, 36.86746f}, 38.4f},  // whole-number halves
        {{800, 480}, {276, 240, 242.9319f, 24.5783f}, 24},
    };
    for (const Case& c : cases) {
        Rect r = SensitivitySlider::sliderRect(c.screen);
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(r.w, c.rect.w, 1e-3f);
        EXPECT_NEAR(r.h, c.rect.h, 1e-3f);
        EXPECT_NEAR(SensitivitySlider::thumbWidth(c.screen), c.thumb, 1e-3f);
    }
}
