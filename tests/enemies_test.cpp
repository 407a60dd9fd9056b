// The enemies' machine, one physics step at a time, on a recording body: state and perception
// in, commands out (way points and the player are plain objects; no engine runs); and the eyes'
// look on a small scene.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyCore.h"
#include "game/enemies/enemySight.h"
#include "game_fixture.h"

using namespace morgla;

namespace {

// What the core perceives (set by the test) and what it commanded (read by the test).
class FakeBody : public EnemyBody {
  public:
    // Perception.
    Vec3 at{0, 0, 0};
    bool isMoving = false;
    bool hasArrived = false;
    bool practice = false;
    bool nightmareOn = false;
    std::deque<int> draws;  // the random source's next answers
    std::vector<std::pair<int, int>> drawRanges;
    // Commands.
    float speed = -1, stopping = -1;
    Vec3 destination{0, 0, 0};
    std::string lastClip;
    std::vector<std::string> clips;
    int routines = 0, talks = 0, laughs = 0;

    float stepTime() const override { return 0.02f; }
    Vec3 position() const override { return at; }
    Vec3 forward() const override { return {0, 0, 1}; }
    bool moving() const override { return isMoving; }
    bool arrived() const override { return hasArrived; }
    int random(int a, int b) override {
        drawRanges.push_back({a, b});
        if (draws.empty()) return a;
        int n = draws.front();
        draws.pop_front();
        return n;
    }
    bool practiceOrOutOfPlay() const override { return practice; }
    bool nightmare() const override { return nightmareOn; }
    GameObject* findObject(const std::string&) const override { return nullptr; }
    void setSpeed(float s) override { speed = s; }
    void setStoppingDistance(float d) override { stopping = d; }
    void setDestination(Vec3 p) override { destination = p; }
    void clip(const std::string& name) override {
        lastClip = name;
        clips.push_back(name);
    }
    void clipRate(const std::string& name, float rate) override { rates[name] = rate; }
    void stopClip(const std::string& name) override { stopped.push_back(name); }
    std::vector<std::string> stopped;
    std::map<std::string, float> rates;
    void setRotation(Quat) override {}
    void setActive(GameObject* o, bool on) override {
        if (o) o->setActive(on);
    }
    std::vector<GameObject*> destroyTagged(const std::string&) override { return {}; }
    void startRoutine(Routine) override { ++routines; }
    void talk() override { ++talks; }
    void laugh() override { ++laughs; }
};

// Both enemies on plain objects, their way points spread along x, the player far away.
struct Pair {
    GameObject morglaRoot{"MorglaParent"}, krumloRoot{"KrumloParent"};
    GameObject morglaEye{"MorglaEyes"}, krumloEye{"KrumloEyes"};
    GameObject player{"Player"}, playerSee{"PlayerSee"}, camera{"Main Camera"}, controller{"GameController"};
    std::vector<std::unique_ptr<GameObject>> navs;
    EnemyAIMorgla& m = morglaRoot.addComponent<EnemyAIMorgla>();
    EnemyAIKrumlo& k = krumloRoot.addComponent<EnemyAIKrumlo>();
    FakeBody* mb = new FakeBody;
    FakeBody* kb = new FakeBody;

    Pair() {
        m.setBody(std::unique_ptr<EnemyBody>(mb));
        k.setBody(std::unique_ptr<EnemyBody>(kb));
        m.krumlo.reset(&krumloRoot);
        m.gameController.reset(&controller);
        k.gameController.reset(&controller);
        k.morgla.reset(&morglaRoot);
        m.morglaEye.reset(&morglaEye);
        k.krumloEye.reset(&krumloEye);
        m.player.reset(&player);
        k.playerSeePoint.reset(&playerSee);
        m.playerPos.reset(&camera);
        k.playerPos.reset(&camera);
        camera.transform().setPosition({100, 0, 0});
        for (int i = 1; i <= 16; ++i) {
            navs.push_back(std::make_unique<GameObject>("Nav" + std::to_string(i)));
            navs.back()->transform().setPosition({float(10 * i), 0, 0});
            m.wayPoint(i).reset(navs.back().get());
        }
        for (int i = 1; i <= 9; ++i) {
            navs.push_back(std::make_unique<GameObject>("Nav" + std::to_string(i) + "Krumlo"));
            navs.back()->transform().setPosition({0, 0, float(10 * i)});
            k.wayPoint(i).reset(navs.back().get());
        }
        for (auto* e : {&m.walkSpeed, &k.walkSpeed}) *e = 1.5f;
        m.attackDistance = k.attackDistance = 2.5f;
        m.morglasFollowSpeed = k.morglasFollowSpeed = 4.3f;
    }
    void stepMorgla(int n = 1) {
        for (int i = 0; i < n; ++i) EnemyCore<EnemyAIMorgla>::step(m, *mb);
    }
    void stepKrumlo(int n = 1) {
        for (int i = 0; i < n; ++i) EnemyCore<EnemyAIKrumlo>::step(k, *kb);
    }
    void stepFor(float seconds) { stepMorgla(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

}  // namespace

TEST(EnemyCore, WayPointsGoByPairsAndANumberThatSelectsNothingKeepsTheTarget) {
    Pair p;
    struct Case {
        int number;
        const char* morgla;  // target after newNav
        const char* krumlo;
    };
    for (const Case& c :
         {Case{1, "Nav1", "Nav1Krumlo"}, Case{2, "Nav1", "Nav1Krumlo"}, Case{3, "Nav2", "Nav2Krumlo"},
          Case{18, "Nav9", "Nav9Krumlo"}, Case{19, "Nav10", "Nav9Krumlo"}, Case{32, "Nav16", "Nav9Krumlo"}}) {
        p.m.target = p.m.wayPoint(9);
        p.k.target = p.k.wayPoint(9);
        p.m.number = p.k.number = static_cast<float>(c.number);
        EnemyCore<EnemyAIMorgla>::newNav(p.m, *p.mb);
        EnemyCore<EnemyAIKrumlo>::newNav(p.k, *p.kb);
        EXPECT_EQ(p.m.target->name(), c.morgla) << c.number;
        EXPECT_EQ(p.k.target->name(), c.krumlo) << c.number;
        EXPECT_EQ(p.mb->speed, p.m.walkSpeed);
    }
}

TEST(EnemyCore, ArrivalWaitsTenSecondsThenDrawsAnyWayPoint) {
    Pair p;
    p.m.target = p.m.wayPoint(3);
    p.m.waypointStart = true;
    p.mb->hasArrived = true;
    p.stepMorgla();
    p.mb->hasArrived = false;  // on its way again once the wait is over
    EXPECT_TRUE(p.m.waypointStop);
    EXPECT_EQ(p.mb->destination, p.m.wayPoint(3)->transform().position());
    p.mb->draws = {11};
    p.stepFor(9.9f);
    EXPECT_TRUE(p.m.waypointStop) << "the wait is ten seconds";
    EXPECT_EQ(p.m.target->name(), "Nav3");
    p.stepFor(0.2f);
    EXPECT_FALSE(p.m.waypointStop);
    EXPECT_EQ(p.m.target->name(), "Nav6");  // 11 selects the sixth
    ASSERT_FALSE(p.mb->drawRanges.empty());
    EXPECT_EQ(p.mb->drawRanges.back(), (std::pair<int, int>{1, 33}));
    // Krumlo draws among his nine only.
    p.k.target = p.k.wayPoint(2);
    p.k.waypointStop = true;
    p.k.timer = 20;
    p.stepKrumlo();
    EXPECT_EQ(p.kb->drawRanges.back(), (std::pair<int, int>{1, 19}));
}

TEST(EnemyCore, TheWatchdogsMoveAnEnemyHeldAgainstAWall) {
    struct Case {
        bool movingInPlace;  // velocity but no progress (pushing), or standing
        float seconds;       // when the new way point comes
    };
    for (const Case& c : {Case{false, 40.1f}, Case{true, 80.1f}}) {
        Pair p;
        p.m.target = p.m.wayPoint(2);
        p.m.waypointStop = false;
        p.m.waypointStart = true;
        p.mb->isMoving = c.movingInPlace;
        p.mb->draws = {31, 31, 31};
        p.stepFor(c.seconds - 0.3f);
        EXPECT_EQ(p.m.target->name(), "Nav2") << c.movingInPlace;
        p.stepFor(0.4f);
        EXPECT_EQ(p.m.target->name(), "Nav16") << c.movingInPlace;
    }
    // In Practice only the patrol watchdog runs: standing, it acts at 40 s of its own.
    Pair p;
    p.mb->practice = true;
    p.m.target = p.m.wayPoint(2);
    p.m.waypointStart = true;
    p.m.safeTimer = -100;  // keep the patrol watchdog away
    p.stepFor(45);
    EXPECT_EQ(p.m.target->name(), "Nav2");
    EXPECT_EQ(p.m.safeTimerStandStill, 0);
}

TEST(EnemyCore, KrumlosDrawsOfNineteenAndMoreKeepHisTarget) {
    Pair p;
    p.k.target = p.k.wayPoint(6);
    for (int n : {19, 25, 32}) {
        p.kb->draws = {n};
        EnemyCore<EnemyAIKrumlo>::newWayPoint(p.k, *p.kb, 1, 33);
        EXPECT_EQ(p.k.target->name(), "Nav6Krumlo") << n;
    }
    p.kb->draws = {18};
    EnemyCore<EnemyAIKrumlo>::newWayPoint(p.k, *p.kb, 1, 33);
    EXPECT_EQ(p.k.target->name(), "Nav9Krumlo");
}

TEST(EnemyCore, ASeenPlayerIsChasedSixSecondsWithoutSightGiveASearchAndEightSecondsANewWayPoint) {
    Pair p;
    p.m.target = p.m.wayPoint(4);
    p.m.waypointStart = true;
    p.m.seePlayer = true;
    p.mb->isMoving = true;
    p.stepMorgla();
    EXPECT_TRUE(p.m.morglaIsFollow);
    EXPECT_TRUE(p.m.huntPlayer);
    EXPECT_EQ(p.m.target.get(), &p.player);
    EXPECT_EQ(p.mb->speed, 4.3f);
    EXPECT_EQ(p.mb->lastClip, "Walk");

    p.m.seePlayer = false;
    p.stepFor(5.9f);
    EXPECT_TRUE(p.m.morglaIsFollow) << "six seconds without sight";
    EXPECT_EQ(p.m.target.get(), &p.player);
    p.stepFor(0.2f);
    EXPECT_FALSE(p.m.morglaIsFollow);
    EXPECT_FALSE(p.m.huntPlayer);
    EXPECT_TRUE(p.m.startTimerSearch && p.m.MorglaSearching);
    EXPECT_EQ(p.mb->speed, 0) << "the search holds her still";

    p.mb->isMoving = false;
    p.mb->draws = {9};
    p.stepFor(7.8f);
    EXPECT_TRUE(p.m.startTimerSearch);
    EXPECT_EQ(p.mb->lastClip, "Look");
    EXPECT_EQ(p.mb->talks, 0);
    p.stepFor(0.3f);
    EXPECT_FALSE(p.m.startTimerSearch);
    EXPECT_EQ(p.m.target->name(), "Nav5");
    EXPECT_EQ(p.mb->talks, 1);
    EXPECT_EQ(p.mb->speed, p.m.walkSpeed);

    // Krumlo laughs once per chase, at its first moving step while seen, and searches with "search".
    p.k.seePlayer = true;
    p.kb->isMoving = true;
    p.stepKrumlo(3);
    EXPECT_EQ(p.kb->laughs, 1);
    EXPECT_EQ(p.k.target.get(), &p.playerSee);
}

TEST(EnemyCore, TheWalkClipsRateFollowsTheSpeedAndTheChaseMusicFollowsTheChaseInNightmare) {
    for (bool nightmare : {false, true}) {
        Pair p;
        GameObject musicHolder{"MorglaHuntMusicHolder"};
        auto& music = musicHolder.addComponent<fadeUpDownMorglaHunt>();
        p.m.MorglaHuntMusicHolder.reset(&musicHolder);
        p.mb->nightmareOn = nightmare;
        p.m.walkAnimSpeed = 1.0f;
        p.m.morglasAnimFollowSpeed = 2.0f;
        p.m.target = p.m.wayPoint(5);
        p.mb->isMoving = true;
        p.stepMorgla();
        EXPECT_EQ(p.mb->lastClip, "Walk");
        EXPECT_EQ(p.mb->rates["Walk"], 1.0f);
        EXPECT_EQ(p.mb->speed, p.m.walkSpeed);
        p.m.seePlayer = true;
        p.stepMorgla();
        EXPECT_EQ(p.mb->rates["Walk"], 2.0f) << "running";
        EXPECT_EQ(p.mb->speed, p.m.morglasFollowSpeed);
        EXPECT_EQ(music.startFade, nightmare);
        p.m.seePlayer = false;
        p.stepFor(6.1f);
        EXPECT_FALSE(music.startFade) << "the chase is over";
    }
}

TEST(EnemyCore, TheCatchNeedsSightAndTheEyeNearThePlayersEye) {
    struct Case {
        bool sees;
        Vec3 camera;  // the eye is at the origin; the body elsewhere does not count
        bool caught;
    };
    for (const Case& c : {Case{true, {0, 0, 2.4f}, true}, Case{false, {0, 0, 1.0f}, false},
                          Case{true, {0, 0, 2.6f}, false}, Case{true, {0, 2.0f, 1.0f}, true}}) {
        Pair p;
        p.morglaRoot.transform().setPosition({0, -5, 0});
        p.camera.transform().setPosition(c.camera);
        p.m.target = p.m.wayPoint(1);
        p.m.seePlayer = c.sees;
        p.m.morglaIsFollow = true;  // already chasing: sight this step only
        p.stepMorgla();
        EXPECT_EQ(p.m.playerGetCaught, c.caught) << c.camera.z << " " << c.sees;
        EXPECT_EQ(p.m.attackingPlayer, c.caught);
        EXPECT_EQ(p.mb->routines, c.caught ? 1 : 0);
        // The other enemy is told, and stops where it stands at its next step.
        EXPECT_EQ(p.k.playerGetCaught, c.caught);
        if (!c.caught) continue;
        p.k.target = p.k.wayPoint(3);
        p.kb->speed = 1.4f;
        p.kb->isMoving = true;
        p.kb->draws = {7};
        p.stepKrumlo(200);
        EXPECT_EQ(p.k.target->name(), "Nav3Krumlo");
        EXPECT_TRUE(p.kb->drawRanges.empty());
    }
    // A player in a crawl hole is not caught, seen or not; nor by an enemy out of play (or in
    // Practice), which is hidden and walks through him: it does not even give chase.
    for (bool inHole : {true, false}) {
        Pair p;
        p.camera.transform().setPosition({0, 0, 1});
        p.m.target = p.m.wayPoint(1);
        p.m.seePlayer = true;
        p.m.playerInHole = inHole;
        p.mb->practice = !inHole;
        p.stepMorgla();
        EXPECT_FALSE(p.m.playerGetCaught) << inHole;
        if (!inHole) {
            EXPECT_FALSE(p.m.morglaIsFollow);
        }
    }
}

TEST(EnemyCore, APlayerWhoSlipsUnderABedWhileChasedIsCaughtThereAfterThreeSeconds) {
    Pair p;
    GameObject bed1{"bedtargetTemp1"}, bed3{"bedtargetTemp3"};
    bed1.transform().setPosition({20, 0, 0});
    bed3.transform().setPosition({0, 0, 3});
    p.m.bedtargetTemp1.reset(&bed1);
    p.m.bedtargetTemp3.reset(&bed3);
    p.m.seePlayer = true;
    p.mb->isMoving = true;
    p.stepMorgla();
    ASSERT_TRUE(p.m.morglaIsFollow);
    // He slips under bed 3 in her sight: she heads for that bed's point and stops seeing him.
    p.m.playerHidingUnderBed = p.m.hidingUnderBed3 = true;
    p.stepMorgla();
    EXPECT_EQ(p.m.target.get(), &bed3);
    EXPECT_FALSE(p.m.seePlayer);
    // Within 4 m of the point she stands, and after 3 s she looks under the bed.
    p.mb->isMoving = false;
    p.stepFor(2.9f);
    EXPECT_FALSE(p.m.morglaLookUnderBed);
    EXPECT_EQ(p.mb->speed, 0);
    p.stepFor(0.2f);
    EXPECT_TRUE(p.m.morglaLookUnderBed);
    EXPECT_EQ(p.mb->lastClip, "lookBed");
    EXPECT_TRUE(p.k.morglaGetPlayer && p.k.playerGetCaught);
    EXPECT_FALSE(p.m.playerGetCaught) << "her own flag stays; looking under the bed holds her";

    // A player already under a bed when an unchasing enemy comes by is not searched for.
    Pair q;
    q.m.bedtargetTemp1.reset(&bed1);
    q.m.target = q.m.wayPoint(2);
    q.m.playerHidingUnderBed = q.m.hidingUnderBed1 = true;
    q.stepFor(5);
    EXPECT_EQ(q.m.target->name(), "Nav2");
    EXPECT_FALSE(q.m.morglaLookUnderBed);
}

TEST(EnemyCore, ANewDayStartsAtOnceWithAWayPointAndNothingOfYesterday) {
    Pair p;
    p.m.playerGetCaught = p.m.attackingPlayer = p.m.morglaIsFollow = p.m.huntPlayer = true;
    p.m.morglaLookUnderBed = p.m.hidingUnderBed2 = p.m.krumloGetPlayer = true;
    p.m.timerBed = 2;
    p.m.target = p.m.wayPoint(8);
    p.m.newDay();
    p.mb->draws = {3};
    p.stepMorgla();
    EXPECT_FALSE(p.m.playerGetCaught || p.m.attackingPlayer || p.m.morglaIsFollow || p.m.huntPlayer);
    EXPECT_FALSE(p.m.morglaLookUnderBed || p.m.hidingUnderBed2 || p.m.krumloGetPlayer);
    EXPECT_EQ(p.m.timerBed, 0);
    EXPECT_EQ(p.m.target->name(), "Nav2");
}

TEST(EnemySight, TheRangeShrinksARowForCrouchingAndForHidingAndPracticeIsShortest) {
    struct Case {
        int mode;
        bool crouch, hide;
        float range;
    };
    for (const Case& c : {Case{2, false, false, 800}, Case{3, true, false, 600}, Case{3, false, true, 600},
                          Case{2, true, true, 400}, Case{0, false, false, 700}, Case{0, true, false, 500},
                          Case{0, true, true, 300}, Case{1, false, false, 200}, Case{4, false, false, 200},
                          Case{4, true, false, 150}, Case{1, true, true, 100}})
        EXPECT_EQ(sightRangeSquared(c.mode, c.crouch, c.hide), c.range) << c.mode << c.crouch << c.hide;
}

// The eye's look on a small scene: an eye looking north (+z), the player 8 m ahead.
TEST(EnemySight, TheLineMustReachThePlayerThroughGlassNotWallsAndOutOfRangeKeepsTheFlag) {
    struct Case {
        const char* between;  // an object switched on between them, or ""
        float range2;         // squared range
        Vec3 player;
        bool inHole;
        bool before, after;
    };
    const Case cases[] = {
        {"", 100, {0, 1.2f, 8}, false, false, true},       // in view and range: seen
        {"Wall", 100, {0, 1.2f, 8}, false, true, false},   // a wall hides him
        {"Glass", 100, {0, 1.2f, 8}, false, false, true},  // glass lets sight through
        {"", 36, {0, 1.2f, 8}, false, false, false},       // out of range: not newly seen ...
        {"", 36, {0, 1.2f, 8}, false, true, true},         // ... and not lost either
        {"", 100, {0, 1.2f, -8}, false, true, false},      // behind the eye: out of its view
        {"", 100, {0, 1.2f, 8}, true, false, false},       // in a crawl hole: not newly seen ...
        {"", 100, {0, 1.2f, 8}, true, true, true},         // ... nor cleared
    };
    for (const Case& c : cases) {
        game_testing::GameRun run("EnemySight");
        if (*c.between) run.object(c.between).setActive(true);
        run.object("Player").transform().setPosition(c.player);
        run.frames(2);
        bool see = c.before;
        look({run.object("Eye").transform().position(), &run.object("Player"),
              run.object("Eye").getComponent<Camera>(), ~1024, c.range2, c.inHole},
             see);
        EXPECT_EQ(see, c.after) << c.between << " range " << c.range2 << " z " << c.player.z << " hole "
                                << c.inHole << " before " << c.before;
    }
}
