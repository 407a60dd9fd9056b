// Captures on the real house: the capture's presentations take control and hand over to the day
// end, which puts the house, the enemies and the player back and starts the next day; a capture on
// the last day leads to a game-over scene and the main menu. The captures are raised through the
// flags the catchers set.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "dump_lookup.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scenes.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "game/days/endDay.h"
#include "game/days/playerCaughtUnderBed.h"
#include "game/days/playerDead.h"
#include "game/days/resetDay.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/playerCaught.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/player/FPSControllerNEW.h"
#include "scene_lookup.h"

using namespace morgla;
using nlohmann::json;
using testing_support::fields;
using testing_support::objectIn;

namespace {

constexpr const char* kCam = "Player/CameraShakeAnim/PlayerCam";
constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
// Day 1 hands over control at 20 s; the enemies wake a second later.
constexpr double kAwake = 21.5;
// From a capture to the reset: the presentation (at most 1 s), then 2 + 2 + 3 s of the day end.
constexpr double kToReset = 8.5;
// From the reset to the next day's control: the title (1/3 s in, 2 s, 1 s out), 11 s, the stick.
constexpr double kWakeUp = 17.0;

double distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
// On the floor plan: an enemy's agent stands on the navigation mesh, a little above its marker.
double apart(Vec3 a, Vec3 b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
}

class House : public testing_support::HouseRun {
  public:
    using HouseRun::HouseRun;
    void runFor(double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() < until - 1e-6 && engine.scene().name() == "Scene") engine.frame(1.0 / 60);
    }
    // Runs until the scene has changed or `seconds` have passed.
    void runUntilScene(const std::string& name, double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() < until && engine.scene().name() != name) engine.frame(1.0 / 60);
    }
    int setting(const std::string& key) { return engine.settings().getInt(key); }
    playerCaught& caught() { return on<playerCaught>("Player"); }
    endDay& dayEnd() { return on<endDay>("GameController"); }
    startNewDay& day() { return on<startNewDay>("DayCounter"); }
    EnemyAIMorgla& morgla() { return on<EnemyAIMorgla>("MorglaParent"); }
    EnemyAIKrumlo& krumlo() { return on<EnemyAIKrumlo>("KrumloParent"); }

    // The checks of a day's start: the player lies in bed, the enemies stand at their start
    // places, waiting, with their state cleared.
    void expectPutBack(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(active("Player"));
        EXPECT_TRUE(active("PlayerInBed"));
        EXPECT_LT(distance(pos("Player"), pos("PlayerStartPos")), 1e-3);
        EXPECT_LT(apart(pos("MorglaParent"), pos("MorglaStartPos")), 1e-3);
        EXPECT_LT(apart(pos("KrumloParent"), pos("KrumloStartPos")), 1e-3);
        for (bool flag : {morgla().playerGetCaught, morgla().huntPlayer, morgla().attackingPlayer,
                          morgla().morglaHearObject, krumlo().playerGetCaught, krumlo().huntPlayer,
                          krumlo().attackingPlayer, krumlo().ragdollSpawn})
            EXPECT_FALSE(flag);
        EXPECT_TRUE(morgla().waypointStop);
        EXPECT_EQ(morgla().timer, 20);
        EXPECT_EQ(krumlo().timer, 20);
        EXPECT_FALSE(morgla().enabled());
        EXPECT_FALSE(krumlo().enabled());
        EXPECT_FALSE(caught().soundPlaying);
        EXPECT_FALSE(dayEnd().enDayStart);
    }
};

// Raises the catch of one enemy as its catch routine does: the capture flag and the zoom.
void catchBy(House& h, bool morgla) {
    playerCaught& c = h.caught();
    if (morgla) {
        c.morglaTakePlayer = true;
        c.startFOV = true;
    } else {
        c.krumloTakePlayer = true;
        c.startFOVKrumlo = true;
    }
}

}  // namespace

TEST(Capture, EachEnemysCaptureEndsTheDayAndTheNextWakeUpHasTheNextTitle) {
    struct Case {
        bool morgla;
        const char* eye;
        int sounds;  // the ordinary capture sound
    } cases[] = {{true, "MorglaParent/MorglaEyes", 1},
                 {false, "KrumloParent/SleepingkrumloEye/KrumloEyes", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morgla ? "Morgla" : "Krumlo");
        House h;
        h.runFor(kAwake);
        ASSERT_TRUE(h.active("Player"));
        h.morgla().playerCaughtLastTime = false;  // the quiet variant: no blow, no fall
        h.on<InventoryController>("GameController").havecrowbar = true;
        const Vec3 toEye = glm::normalize(h.pos(c.eye) - h.pos(kCam));
        const float before = glm::dot(h.at(kCam).transform().forward(), toEye);
        const double caughtAt = h.engine.time();
        catchBy(h, c.morgla);
        h.runFor(0.15);

        // Control is gone at once, the carried item dropped, and the view turns to the catcher.
        EXPECT_FALSE(h.active("HUD/JoystickParent"));
        EXPECT_FALSE(h.active("HUD/LookPad"));
        EXPECT_FALSE(h.active("HUD/OptionButton"));
        EXPECT_EQ(h.on<FPSControllerNEW>("Player").forwardSpeed, 0);
        EXPECT_TRUE(h.on<PickUp>(std::string(kEye) + "/HandHolder").playerTaken);
        EXPECT_FALSE(h.on<InventoryController>("GameController").havecrowbar);
        GameObject* dropped = h.on<InventoryController>("GameController").dropObject.get();
        ASSERT_NE(dropped, nullptr);
        EXPECT_GT(glm::dot(h.at(kCam).transform().forward(), toEye), before);
        EXPECT_LT(h.on<Camera>(kEye).fieldOfView, 60) << "the zoom runs";
        h.runFor(0.6);
        EXPECT_GT(glm::dot(h.at(kCam).transform().forward(), toEye), 0.99f);
        // Many presentation instances run, and the sound still plays once.
        EXPECT_EQ(h.played("PCaught", caughtAt), c.sounds);
        EXPECT_EQ(h.played("PCaughtNightmare", caughtAt), 0);
        if (c.morgla) {
            EXPECT_LE(h.on<Camera>(kEye).fieldOfView, 30) << "the quiet capture keeps the zoom";
        }

        // The day end: a second start while it runs changes nothing.
        h.runFor(1.5);
        EXPECT_TRUE(h.dayEnd().enDayStart);
        EXPECT_FALSE(h.caught().morglaTakePlayer || h.caught().krumloTakePlayer);
        h.dayEnd().startRoutine(h.dayEnd().EndDay());
        h.runFor(kToReset - 2.25);
        h.expectPutBack("after the reset");
        EXPECT_EQ(h.day().daysCounter, 2);
        EXPECT_EQ(h.on<Camera>(kEye).fieldOfView, 60);
        EXPECT_EQ(h.on<UiImage>("HUD/BlackScreen").color.a, 1);

        // The next wake-up: the day-2 title, then the player and the enemies are back in play.
        h.runFor(0.7);
        EXPECT_GT(h.on<UiImage>("HUD/Day2Text/Day2").color.a, 0.9f);
        EXPECT_EQ(h.played("startText", caughtAt), 1);
        h.runFor(kWakeUp - 0.7);
        EXPECT_TRUE(h.active("Player"));
        EXPECT_TRUE(h.active("HUD/JoystickParent"));
        EXPECT_TRUE(h.morgla().enabled());
        EXPECT_TRUE(h.on<FPSControllerNEW>("Player").day2);
        EXPECT_EQ(h.on<FPSControllerNEW>("Player").forwardSpeed, 5);
        EXPECT_EQ(h.day().daysCounter, 2) << "one day end for the two starts";
        // The item lies where it was dropped; the view looks ahead again.
        EXPECT_FALSE(dropped->destroyed());
        EXPECT_LT(distance(dropped->transform().position(), h.pos("PlayerStartPos")), 30);
        EXPECT_LT(std::abs(h.at(kCam).transform().localEulerAngles().y), 1e-3);
        EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
    }
}

TEST(Capture, TheDayEndClosesEveryDoorPutsFurnitureBackAndRemovesSprungTraps) {
    House h;
    h.runFor(kAwake);
    // A fallen lamp is a copy lying somewhere; a sprung trap and a set one.
    GameObject& lamp = h.at("House/Ground/LivingRoom/LampaTVroom");
    const Vec3 lampHome = lamp.transform().position();
    instantiate("LampaTVroom", lampHome + Vec3{1.5f, 0, 0.5f}, Quat{1, 0, 0, 0});
    destroy(&lamp);
    GameObject* sprung = instantiate("BearTrap", h.pos("PlayerStartPos") + Vec3{1, -1, 0}, Quat{1, 0, 0, 0});
    sprung->setTag("BearTrapActivated");
    GameObject* set = instantiate("BearTrap", h.pos("PlayerStartPos") + Vec3{-1, -1, 0}, Quat{1, 0, 0, 0});
    h.runFor(0.1);

    catchBy(h, true);
    h.runFor(kToReset + 6);
    EXPECT_EQ(find("LampaTVroom(Clone)"), nullptr);
    GameObject* back = find("LampaTVroom");
    ASSERT_NE(back, nullptr);
    EXPECT_LT(distance(back->transform().position(), h.pos("House/Ground/LivingRoom/LampaTVroomPos")), 1e-3);
    EXPECT_EQ(find("BearTrap(Clone)"), set);
    EXPECT_EQ(findAllWithTag("BearTrapActivated").size(), 0u);

    // Every door object stands in the pose its closing clip ends in, open or shut before.
    const resetDay& doors = h.on<resetDay>("DayCounter");
    for (const resetDay::Closing& c : resetDay::closings()) {
        GameObject& leaf = *(doors.*c.door);
        Animation& anim = *leaf.getComponent<Animation>();
        EXPECT_FALSE(anim.isPlaying()) << leaf.path();
        // Sampling the end of the clip again must not move the leaf.
        const Quat pose = leaf.transform().localRotation();
        const Vec3 place = leaf.transform().localPosition();
        anim[c.clip].setTime(anim[c.clip].length());
        anim[c.clip].speed = 1;
        anim.play(c.clip);
        h.engine.frame(1.0 / 60);
        EXPECT_LT(glm::length(leaf.transform().localPosition() - place), 1e-3) << leaf.path();
        EXPECT_GT(std::abs(glm::dot(leaf.transform().localRotation(), pose)), 0.9999f) << leaf.path();
    }
}

TEST(Capture, HazardPresentationsEndTheDayFromTheirFlags) {
    struct Case {
        const char* name;
        bool playerCaught::*flag;
        double lastStep;
        bool blackScreen, falls;
    } cases[] = {
        {"the creature", &playerCaught::monsterTakePlayer, 4.1, true, false},
        {"electricity", &playerCaught::PlayerGetsElectric, 4.1, true, true},
        {"the torture device", &playerCaught::PlayerGetTortyr, 4.1, true, true},
        {"an explosion", &playerCaught::explodingPlayer, 0.2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House h;
        h.runFor(kAwake);
        h.morgla().ragdollSpawn = true;  // knocked out: told of the death, but not by an explosion
        h.caught().*c.flag = true;
        h.runFor(0.1);
        EXPECT_FALSE(h.active("HUD/JoystickParent"));
        EXPECT_FALSE(h.dayEnd().enDayStart);
        h.runFor(c.lastStep);
        EXPECT_TRUE(h.dayEnd().enDayStart);
        EXPECT_EQ(h.active("HUD/BlackScreenMonsterEat"), c.blackScreen);
        EXPECT_EQ(
            h.on<Animation>(kCam).isPlaying("PlayerDie") || h.at(kEye).transform().localPosition().y < -1,
            c.falls);
        EXPECT_FALSE(h.caught().*c.flag);
        h.runFor(kToReset);
        h.expectPutBack("after the day end");
        EXPECT_FALSE(h.active("HUD/BlackScreenMonsterEat"));
        EXPECT_LT(glm::length(h.at(kEye).transform().localPosition()), 1e-3) << "the fall is undone";
        EXPECT_EQ(h.day().daysCounter, 2);
    }
}

TEST(Capture, UnderTheBedTheCarriedItemStaysUnderTheBedAndTheHidingIsUndone) {
    House h;
    h.runFor(kAwake);
    // The player lies under bed 1 with the crowbar: hidden, his body out of play, the bed's view on.
    GameObject& bedView = h.at("House/Upper/PlayerBedroom/Bed1/BedViewHolder1");
    const Vec3 underBed = bedView.transform().position();
    h.at("Player").transform().setPosition(underBed + Vec3{0, 0.2f, 0});
    h.runFor(0.1);
    h.on<InventoryController>("GameController").havecrowbar = true;
    h.at("Player").setActive(false);
    bedView.setActive(true);
    h.at("HUD/AllBedButtons/BedButton1").setActive(true);
    h.morgla().hidingUnderBed1 = h.morgla().playerHidingUnderBed = true;

    playerCaughtUnderBed& underBed_ = h.on<playerCaughtUnderBed>("GameController");
    underBed_.startRoutine(underBed_.EndDayUnderBed());
    h.runFor(7.0);
    GameObject* dropped = h.on<InventoryController>("GameController").dropObject.get();
    ASSERT_NE(dropped, nullptr);
    EXPECT_LT(apart(dropped->transform().position(), underBed), 2.5);
    EXPECT_FALSE(bedView.activeInHierarchy());
    EXPECT_FALSE(h.at("HUD/AllBedButtons/BedButton1").activeInHierarchy());
    EXPECT_FALSE(h.active("Player"));
    EXPECT_LT(distance(h.pos("Player"), h.pos("PlayerStartPos")), 1e-3);
    EXPECT_LT(apart(h.pos("MorglaParent"), h.pos("MorglaStartPos")), 1e-3);
    EXPECT_FALSE(h.morgla().hidingUnderBed1 || h.morgla().playerHidingUnderBed);
    EXPECT_FALSE(h.morgla().waypointStop) << "after an under-bed capture Morgla walks on";
    EXPECT_EQ(h.day().daysCounter, 2);
    h.runFor(kWakeUp + 2);
    EXPECT_TRUE(h.active("Player"));
    ASSERT_FALSE(dropped->destroyed());
    EXPECT_LT(apart(dropped->transform().position(), underBed), 2.5);
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

TEST(Capture, OnlyTheEnemiesInPlayGoBackToTheirStart) {
    struct Case {
        int inPlay;
        bool morglaBack, krumloBack;
    } cases[] = {{1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inPlay);
        House h([&](SettingsStore& s) { s.setInt("morglakrumloboth", c.inPlay); });
        h.runFor(kAwake);
        const Vec3 away{10.0f, 0.0f, 13.6f};
        h.at("MorglaParent").transform().setPosition(away);
        h.at("KrumloParent").transform().setPosition(away + Vec3{1, 0, 0});
        catchBy(h, c.inPlay == 1);
        h.runFor(kToReset);
        EXPECT_EQ(apart(h.pos("MorglaParent"), h.pos("MorglaStartPos")) < 1e-3, c.morglaBack);
        EXPECT_EQ(apart(h.pos("KrumloParent"), h.pos("KrumloStartPos")) < 1e-3, c.krumloBack);
    }
}

// ---- The last day -------------------------------------------------------------------------------

namespace {

// Loses a game: a capture by Morgla on each day from `firstDay` to the last, each once the player
// is in control again. At each next day's start (right after its reset) the state dump is taken.
// Returns the dumps.
std::vector<json> loseAGame(House& h, int firstDay = 1) {
    std::vector<json> dumps;
    h.runFor(kAwake);
    h.day().daysCounter = static_cast<float>(firstDay);
    for (int day = firstDay; day <= 5; ++day) {
        EXPECT_TRUE(h.active("Player")) << "day " << day;
        catchBy(h, true);
        h.runFor(kToReset);
        dumps.push_back(h.engine.dump());
        if (day < 5) h.runFor(kWakeUp);
    }
    return dumps;
}

}  // namespace

TEST(GameOver, FiveCapturesEndInAStagedSceneAndTheMenuTheScenesTakeTurns) {
    // Three lost games in a row: the torture scene, the sewer scene, the torture scene again. The
    // first two are whole games of five captures; the third is lost on its last day.
    std::map<std::string, int32_t> settings;
    const char* expected[] = {"GameOverScene1", "GameOverScene2", "GameOverScene1"};
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game + 1);
        House h([&](SettingsStore& s) {
            for (const auto& [k, v] : settings) s.setInt(k, v);
        });
        std::vector<json> dumps = loseAGame(h, game < 2 ? 1 : 5);
        ASSERT_EQ(dumps.size(), game < 2 ? 5u : 1u);
        for (size_t d = 0; d < dumps.size(); ++d) {
            const json& player = objectIn(dumps[d], "Player");
            EXPECT_FALSE(player["activeInHierarchy"].get<bool>()) << "after capture " << d + 1;
            EXPECT_TRUE(objectIn(dumps[d], "PlayerInBed")["activeInHierarchy"].get<bool>() ||
                        d + 1 == dumps.size());
            for (const char* who : {"Morgla", "Krumlo"}) {
                const json& at = objectIn(dumps[d], std::string(who) + "Parent")["position"];
                const json& start = objectIn(dumps[d], std::string(who) + "StartPos")["position"];
                EXPECT_NEAR(at[0].get<double>(), start[0].get<double>(), 1e-3)
                    << who << " after capture " << d + 1;
                EXPECT_NEAR(at[2].get<double>(), start[2].get<double>(), 1e-3)
                    << who << " after capture " << d + 1;
            }
        }
        // The sixth count: a staged scene instead of a title.
        EXPECT_EQ(h.day().daysCounter, 6);
        const std::string scene = expected[game];
        h.runFor(2.5);
        EXPECT_TRUE(h.active(std::string(scene == "GameOverScene1" ? "House/Basement/TortureCorner/"
                                                                   : "House/Sewer/Walkway/") +
                             scene));
        EXPECT_TRUE(h.on<playerDead>("GameController").endSceneRunning);
        EXPECT_FALSE(h.active("MorglaParent"));
        EXPECT_FALSE(h.active("PlayerInBed"));
        EXPECT_LT(h.on<UiImage>("HUD/BlackScreen").color.a, 0.05f);
        const double shownAt = h.engine.time();
        if (scene == "GameOverScene1") {
            h.runFor(10.5);
            EXPECT_TRUE(
                h.on<Animation>("House/Basement/TortureCorner/IronMaiden/TortyrDoorHHinge/TortyrDoorH")
                    .isPlaying("HDclose"));
            h.runFor(1.0);
            EXPECT_TRUE(h.active("HUD/GameOverText"));
            EXPECT_EQ(h.played("morglaLaughSound", shownAt), 1);
        } else {
            h.runFor(15.5);
            EXPECT_TRUE(h.active("House/Sewer/Canal/Monster"));
            EXPECT_TRUE(h.on<Animation>("House/Sewer/Canal/Monster").isPlaying("attack"));
            EXPECT_EQ(h.played("monsterAttackSound", shownAt), 1);
            h.runFor(3.0);
            EXPECT_TRUE(h.active("HUD/GameOverText"));
            h.runFor(3.0);
            EXPECT_EQ(h.played("krumloLaugh", shownAt), 1);
        }
        h.runUntilScene("Menu", 15);
        EXPECT_EQ(h.engine.scene().name(), "Menu");
        EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
        settings = h.engine.settings().values();
    }
}

TEST(GameOver, PracticeShowsTheNoticeAndLeavesTheSceneChoiceAlone) {
    House h([](SettingsStore& s) {
        s.setInt("DiffData", 4);
        s.setInt("DiffGOsceneData", 1);
    });
    h.runFor(kAwake);
    h.day().daysCounter = 5;
    catchBy(h, true);
    h.runFor(0.5);
    h.runFor(kToReset - 0.5);
    EXPECT_EQ(h.day().daysCounter, 6);
    h.runFor(1);
    EXPECT_TRUE(h.active("HUD/GameOverText"));
    EXPECT_FALSE(h.active("House/Basement/TortureCorner/GameOverScene1"));
    EXPECT_FALSE(h.active("House/Sewer/Walkway/GameOverScene2"));
    EXPECT_EQ(h.setting("DiffGOsceneData"), 1);
    h.runUntilScene("Menu", 8);
    EXPECT_EQ(h.engine.scene().name(), "Menu");
}

TEST(GameOver, KnockedOutBodiesAreGoneBeforeAStagedSceneShows) {
    House h;
    h.runFor(kAwake);
    GameObject* body =
        instantiate("MorglaRagdoll", h.pos("MorglaStartPos") + Vec3{2, 0.5f, 0}, Quat{1, 0, 0, 0});
    GameObject* shot =
        instantiate("KrumloRagdollShoot", h.pos("KrumloStartPos") + Vec3{2, 0.5f, 0}, Quat{1, 0, 0, 0});
    ASSERT_TRUE(body && shot);
    h.day().daysCounter = 5;
    h.morgla().playerCaughtLastTime = false;  // the quiet capture: the day end starts after 0.2 s
    catchBy(h, true);
    h.runFor(7.3);
    // The staged scene is still behind the black screen: the bodies went with its first step.
    EXPECT_GT(h.on<UiImage>("HUD/BlackScreen").color.a, 0.9f);
    EXPECT_EQ(find("MorglaRagdoll(Clone)"), nullptr);
    EXPECT_EQ(find("KrumloRagdollShoot(Clone)"), nullptr);
}

// A wardrobe's nook hides the crouch button while the player stands in it. Caught there, he is
// taken out of play and back to his bed without leaving the nook, so the nook gives the button
// back to no one: it stays hidden through the day end and returns with the next day's controls.
TEST(Capture, CaughtInAWardrobeNookTheCrouchButtonWaitsForTheNextDay) {
    House h;
    h.runFor(kAwake);
    const char* crouch = "HUD/CrouchButtonParent";
    h.at("Player").transform().setPosition(h.pos("House/Upper/PlayerBedroom/Wardrobe/HideNook"));
    h.runFor(0.3);
    ASSERT_FALSE(h.active(crouch)) << "in the nook";
    catchBy(h, false);
    h.runFor(1.0);
    const double until = h.engine.time() + kToReset + kWakeUp - 1.0;
    while (h.engine.time() < until && !h.active("HUD/JoystickParent")) {
        h.runFor(1.0 / 60);
        ASSERT_FALSE(h.active(crouch)) << "at " << h.engine.time() << " s, before the next day's controls";
    }
    h.runFor(2.0);
    EXPECT_TRUE(h.active("HUD/JoystickParent"));
    EXPECT_TRUE(h.active(crouch)) << "back with the next day's controls";
}

// A deadly landing ends the day by itself, with both enemies and with Morgla out of play (she only
// stands still after a fall): the next day starts, or on the last day the game is over.
TEST(Capture, ADeadlyFallEndsTheDayWhoeverIsInPlay) {
    struct Case {
        int inPlay;
        int day;
    } cases[] = {{0, 1}, {2, 1}, {2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemies " << c.inPlay << ", day " << c.day);
        House h([&](SettingsStore& s) { s.setInt("morglakrumloboth", c.inPlay); });
        h.runFor(kAwake);
        h.day().daysCounter = static_cast<float>(c.day);
        h.on<InventoryController>("GameController").havecrowbar = true;
        // Long enough in the air since a fall volume: the next step on the ground is deadly.
        FPSControllerNEW& move = h.on<FPSControllerNEW>("Player");
        move.fallTimerStarted = true;
        move.timeInAir = 0.6f;
        h.runFor(0.2);
        ASSERT_TRUE(h.morgla().playerFallDeath);
        EXPECT_FALSE(h.active("HUD/JoystickParent"));
        EXPECT_FALSE(h.on<InventoryController>("GameController").havecrowbar);
        EXPECT_TRUE(h.on<Animation>(std::string(kCam)).isPlaying("PlayerDie"));
        h.runFor(kToReset);
        EXPECT_EQ(h.day().daysCounter, c.day + 1);
        if (c.day < 5) {
            if (c.inPlay == 0) {
                h.expectPutBack("after the fall");
            } else {  // Morgla, out of play, stays where she was
                EXPECT_TRUE(h.active("PlayerInBed"));
                EXPECT_FALSE(h.morgla().playerGetCaught || h.krumlo().playerGetCaught);
            }
            h.runFor(kWakeUp);
            EXPECT_TRUE(h.active("Player"));
            EXPECT_EQ(move.forwardSpeed, 5);
            EXPECT_FALSE(h.morgla().playerGetCaught);
        } else {
            h.runUntilScene("Menu", 40);
            EXPECT_EQ(h.engine.scene().name(), "Menu");
        }
        EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
    }
}
