// Fighting back and hiding in the real house: the shotgun's shells and its shot at Morgla, whose
// body falls while her figure is hidden and who comes back after the mode's time at one of her
// start places; the taser's dart; the pepper spray's charges; the hiding places under the beds and
// in the coffins.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/limp.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "game/common/fieldAccess.h"
#include "game/days/gameSettings.h"
#include "game/days/playerDead.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/MorglaBreak.h"
#include "game/enemies/krumloRestart.h"
#include "game/enemies/morglaRestart.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/items/ShootArrow.h"
#include "game/items/checkShotgun.h"
#include "game/items/checkSprayCounter.h"
#include "game/items/shootGun.h"
#include "game/items/shootGunButton.h"
#include "game/items/sprayPepper.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/bedButton.h"
#include "game/player/bedEyes.h"
#include "game/player/coffinButton.h"
#include "scene_lookup.h"
#include "test_support.h"

using namespace morgla;

namespace {

constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
constexpr const char* kShootRay = "Player/CameraShakeAnim/PlayerCam/Main Camera/ShootRay";
constexpr const char* kTaserRay = "Player/CameraShakeAnim/PlayerCam/Main Camera/ShootTaserRay";
// Day 1 hands over control at 20 s; the enemies wake a second later.
constexpr double kAwake = 21.5;
// A knocked-out body lies 10 s (15 s in Extreme) and fades for 5 s.
constexpr double kBodyGone = 15.5;

double apart(Vec3 a, Vec3 b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
}

class House : public testing_support::HouseRun {
  public:
    explicit House(int mode = GameSettings::Normal, int who = 0)
        : HouseRun([&](SettingsStore& s) {
              s.setInt(GameSettings::kDiffData, mode);
              s.setInt(GameSettings::kMorglaKrumloBoth, who);
          }) {}
    GameObject* named(const std::string& name) { return find(name); }
    EnemyAIMorgla& morgla() { return on<EnemyAIMorgla>("MorglaParent"); }
    EnemyAIKrumlo& krumlo() { return on<EnemyAIKrumlo>("KrumloParent"); }

    // The player stands `metres` from an enemy, facing it, on a side with nothing in between.
    void faceEnemy(const std::string& enemy, float metres) {
        const Transform& e = at(enemy).transform();
        const Vec3 chest = e.position() + Vec3{0, 1.5f, 0};
        for (int turn = 0; turn < 8; ++turn) {
            Vec3 dir = math::angleAxis(45.0f * turn, {0, 1, 0}) * e.forward();
            dir.y = 0;
            dir = glm::normalize(dir);
            if (Physics::raycast(chest, dir, metres + 0.6f, Physics::layerMask(8))) continue;
            GameObject& player = at("Player");
            player.transform().setPosition(e.position() + dir * metres + Vec3{0, 0.1f, 0});
            player.transform().setRotation(math::lookRotation(-dir));
            at(kEye).transform().setLocalRotation(Quat{1, 0, 0, 0});
            return;
        }
        throw std::runtime_error("no free side round " + enemy);
    }
    // The shotgun in hand with `shells` in it, as the hand leaves it after loading.
    void loadShotgun(int shells) {
        on<InventoryController>("GameController").haveshotGun = true;
        checkShotgun& gun = on<checkShotgun>("GameController");
        gun.HowMuchAmmo = static_cast<float>(shells);
        gun.Loaded = shells > 0;
        on<shootGun>(kShootRay).readyToShoot = shells > 0;
        at(kShootRay).setActive(true);
        at("HUD/Buttons/ShootButtonHolder/ShootButton").setActive(shells > 0);
    }
    void pressFire() { on<shootGunButton>("HUD/Buttons/ShootButtonHolder/ShootButton").TaskOnClick(); }
};

}  // namespace

// Two shells, then one, then none: each press with a shell fires and is heard, the second empties
// the gun (the button goes, the gun opens); a press on the empty gun does nothing at all.
TEST(Shotgun, EachPressSpendsAShellUntilTheGunIsEmpty) {
    House h;
    h.runFor(kAwake);
    // Aimed at nothing within reach: straight up through the open stair well is not needed; any
    // shot spends its shell and makes its noise whatever it meets.
    h.loadShotgun(2);
    checkShotgun& gun = h.on<checkShotgun>("GameController");
    shootGun& shot = h.on<shootGun>(kShootRay);
    struct Press {
        float shellsAfter;
        bool buttonAfter, loadedAfter;
        const char* sound;
    };
    for (const Press& p : {Press{1, true, true, "gunShot"}, Press{0, false, false, "gunShotOpen"}}) {
        SCOPED_TRACE(p.sound);
        const double t = h.engine.unscaledTime();
        const size_t noises = findAll("ShotNoise(Clone)").size();
        h.pressFire();
        h.runFor(0.1);
        EXPECT_EQ(gun.HowMuchAmmo, p.shellsAfter);
        EXPECT_EQ(gun.Loaded, p.loadedAfter);
        EXPECT_EQ(shot.readyToShoot, p.loadedAfter);
        EXPECT_EQ(h.active("HUD/Buttons/ShootButtonHolder/ShootButton"), p.buttonAfter);
        EXPECT_EQ(h.played(p.sound, t), 1);
        EXPECT_GT(findAll("ShotNoise(Clone)").size(), noises) << "the enemies hear every shot";
    }
    EXPECT_EQ(gun.HowMuchAmmo, 0);
    // Empty: a press (the button is hidden, but a press may still come) changes nothing.
    const double t = h.engine.unscaledTime();
    h.pressFire();
    h.runFor(0.1);
    EXPECT_EQ(gun.HowMuchAmmo, 0);
    EXPECT_EQ(h.played("gunShot", t) + h.played("gunShotOpen", t), 0);
    EXPECT_FALSE(shot.shooting);
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

// Morgla shot in Normal: her shot body falls where she stood and lies on the floor while her figure
// is hidden, the shot notice shows; she sees and catches no one; once the body has faded she comes
// back after 60 s at one of her four start places, her knock-out forgotten.
TEST(Shotgun, ShotMorglaFallsAndComesBackAfterTheModesTimeAtAStartPlace) {
    House h;
    h.runFor(kAwake);
    h.faceEnemy("MorglaParent", 5);
    h.loadShotgun(1);
    const Vec3 stood = h.pos("MorglaParent");
    h.pressFire();
    h.runFor(0.2);
    EnemyAIMorgla& m = h.morgla();
    EXPECT_TRUE(m.hitByGun);
    EXPECT_TRUE(m.ragdollSpawn);
    GameObject* body = h.named("MorglaRagdollShoot(Clone)");
    ASSERT_NE(body, nullptr) << "no shot body";
    EXPECT_LT(apart(body->transform().position(), stood), 0.5);
    EXPECT_FALSE(h.active("MorglaParent/MorglaAnim")) << "her own figure hides while the body lies";
    EXPECT_TRUE(h.active("HUD/Notices/MorglaGoneNormalShotText/Picture"));

    // Knocked out, she takes no notice of a player standing right before her.
    h.faceEnemy("MorglaParent", 1.5);
    h.runFor(3);
    EXPECT_FALSE(m.seePlayer || m.playerGetCaught || m.morglaIsFollow);
    LimpBody& limp = *body->getComponent<LimpBody>();
    EXPECT_LT(limp.lowestPoint() - stood.y, 0.3) << "the body lies on the floor";
    // It settles within a few seconds; how long depends on where she stood (on her round).
    double settling = 0;
    while (limp.fastestSpeed() >= 0.2 && settling < 3) {
        h.runFor(0.1);
        settling += 0.1;
    }
    EXPECT_LT(limp.fastestSpeed(), 0.2) << "and has come to rest";
    h.at("Player").transform().setPosition(h.pos("PlayerStartPos"));

    h.runFor(kBodyGone - settling);
    EXPECT_EQ(h.named("MorglaRagdollShoot(Clone)"), nullptr) << "the faded body is gone";
    morglaRestart& r = h.on<morglaRestart>("GameController");
    EXPECT_TRUE(r.startTimer2);
    EXPECT_GT(r.timerCount, 55);
    EXPECT_FALSE(h.active("MorglaParent/MorglaAnim")) << "she is not back before her time";

    h.runFor(60);
    EXPECT_FALSE(r.startTimer2);
    EXPECT_TRUE(h.active("MorglaParent/MorglaAnim"));
    EXPECT_FALSE(m.hitByGun || m.ragdollSpawn || m.huntPlayer || m.seePlayer);
    const int n = static_cast<int>(r.RandomNR);
    ASSERT_TRUE(n >= 1 && n <= 4);
    EXPECT_LT(apart(h.pos("MorglaParent"), h.pos("StartPlaces/MorglaStartPos" + std::to_string(n))), 1.0);
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

// A shot enemy is no invisible wall: while its body lies on the floor and its figure is hidden,
// nothing of it stands where it stood (a ray at chest height, where the player's body would meet
// it, goes through); once back at a start place it is solid again. Hard: back 30 s after the body.
TEST(Shotgun, AShotEnemyIsNotSolidWhileOutAndSolidAgainOnItsReturn) {
    struct Case {
        const char* root;
        const char* body;
        int who;  // "morglakrumloboth": the other enemy out of the way
    };
    for (const Case& c : {Case{"MorglaParent", "MorglaRagdollShoot(Clone)", 1},
                          Case{"KrumloParent", "KrumloRagdollShoot(Clone)", 2}}) {
        SCOPED_TRACE(c.root);
        House h(GameSettings::Hard, c.who);
        h.runFor(kAwake);
        h.faceEnemy(c.root, 3);
        h.loadShotgun(1);
        GameObject& enemy = h.at(c.root);
        // Does a ray at chest height from `side` metres off towards the enemy's place meet it?
        auto meets = [&](Vec3 place, Vec3 side) {
            const Vec3 chest = place + Vec3{0, 1.5f, 0};
            Physics::RaycastHit hit;
            return Physics::raycast(chest + side, -glm::normalize(side), hit, glm::length(side) + 1.0f) &&
                   hit.object == &enemy;
        };
        const Vec3 stood = h.pos(c.root);
        const Vec3 side = h.pos("Player") - stood;
        ASSERT_TRUE(meets(stood, Vec3{side.x, 0, side.z})) << "standing, the enemy is in the way";
        h.pressFire();
        h.runFor(0.5);
        ASSERT_NE(h.named(c.body), nullptr);
        EXPECT_FALSE(meets(stood, Vec3{side.x, 0, side.z})) << "knocked out, nothing stands where it stood";

        h.at("Player").transform().setPosition(h.pos("PlayerStartPos"));
        h.runFor(kBodyGone + 30 + 0.5);
        ASSERT_TRUE(h.active(std::string(c.root) + "/" + (c.who == 1 ? "MorglaAnim" : "KrumloAnim")))
            << "back in play";
        const Vec3 back = h.pos(c.root);
        bool solid = false;
        for (Vec3 from : {Vec3{1.5f, 0, 0}, Vec3{-1.5f, 0, 0}, Vec3{0, 0, 1.5f}, Vec3{0, 0, -1.5f}})
            solid = solid || meets(back, from);
        EXPECT_TRUE(solid) << "back in play it is solid again";
        EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
    }
}

// Back from a knock-out, an enraged Morgla (the iron maiden does not calm her as the weapons do)
// sets off at her enraged return speed and her chase's walk rate; a calm one keeps her pace.
TEST(KnockOut, AnEnragedMorglaReturnsAtHerEnragedSpeed) {
    for (bool enraged : {true, false}) {
        SCOPED_TRACE(enraged ? "enraged" : "calm");
        House h;
        h.runFor(kAwake);
        EnemyAIMorgla& m = h.morgla();
        NavMeshAgent& agent = h.on<NavMeshAgent>("MorglaParent");
        agent.speed = 1.0f;
        m.playerHaveTeddy = enraged;
        m.hitByIronLady = m.ragdollSpawn = true;
        h.on<morglaRestart>("GameController").noArrow();
        EXPECT_FALSE(m.hitByIronLady || m.ragdollSpawn);
        ASSERT_GT(m.morglasVarSpeed, 0) << "the house sets her enraged return speed";
        EXPECT_EQ(agent.speed, enraged ? m.morglasVarSpeed : 1.0f);
        if (enraged) {
            EXPECT_EQ(h.on<Animation>("MorglaParent/MorglaAnim")[EnemyAIMorgla::kWalk].speed,
                      m.morglasAnimFollowSpeed);
        }
    }
}

// Morgla's breaking body: copied where she stood, it breaks where it first meets the floor, or,
// held off the floor, once it has lain its time (15 s in Extreme); the top, head and arms come
// loose and fall on their own with one crash. 5 s later her return countdown runs with the
// falling body's time of the mode, and the pieces are gone.
TEST(KnockOut, MorglaBreakBreaksApartAndStartsHerReturn) {
    struct Case {
        int mode;
        bool held;          // kept off the floor: it breaks by time alone
        double wholeUntil;  // seconds after its copy is made
        double breaksBy;
        float countdown;  // the restart's `timerCount` once the pieces go
    };
    for (const Case& c :
         {Case{GameSettings::Normal, false, 0.1, 1.0, 30}, Case{GameSettings::Normal, true, 9.8, 10.1, 30},
          Case{GameSettings::Extreme, true, 14.8, 15.1, 0}}) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.held ? " held" : " dropped"));
        House h(c.mode);
        h.runFor(kAwake);
        const double made = h.engine.unscaledTime();
        GameObject* body =
            instantiate("MorglaBreak", Vec3{17.0f, 4.6f, 9.5f}, math::angleAxis(80.0f, {1, 0, 0}));
        ASSERT_NE(body, nullptr);
        MorglaBreak& b = *body->getComponent<MorglaBreak>();
        if (c.held) body->getComponent<Rigidbody>()->setKinematic(true);
        h.runFor(c.wholeUntil);
        EXPECT_FALSE(b.haveBreaked) << "whole until then";
        h.runFor(c.breaksBy - c.wholeUntil);
        ASSERT_TRUE(b.haveBreaked);
        EXPECT_EQ(h.played("crashLjud", made), 1);
        for (const char* name : {"BreakTop", "BreakHead", "BreakLeftArm", "BreakRightArm"}) {
            GameObject* piece = h.named(name);
            ASSERT_NE(piece, nullptr) << name;
            EXPECT_EQ(piece->transform().parent(), nullptr) << name << " came loose";
            EXPECT_FALSE(piece->getComponent<Rigidbody>()->isKinematic()) << name << " falls on its own";
        }
        EXPECT_TRUE(h.named("BreakTop")->getComponent<MeshCollider>()->convex());
        b.breakApart();
        h.runFor(0.1);
        EXPECT_EQ(h.played("crashLjud", made), 1) << "it breaks once";

        h.runFor(MorglaBreak::kPiecesLie);
        morglaRestart& r = h.on<morglaRestart>("GameController");
        EXPECT_TRUE(r.startTimer || c.countdown == 0);
        EXPECT_NEAR(r.timerCount, c.countdown, 1.2);
        for (const char* name :
             {"MorglaBreak(Clone)", "BreakTop", "BreakHead", "BreakLeftArm", "BreakRightArm"})
            EXPECT_EQ(h.named(name), nullptr) << name << " is gone";
        EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
    }
}

namespace {

// The player stands free: nothing solid within his body's radius round his middle.
void expectStandsFree(House& h, const std::string& when) {
    SCOPED_TRACE(when);
    const CharacterBody& body = *h.at("Player").getComponent<CharacterBody>();
    const Vec3 middle = h.pos("Player");
    for (int turn = 0; turn < 8; ++turn) {
        const Vec3 dir = math::angleAxis(45.0f * turn, {0, 1, 0}) * Vec3{0, 0, 1};
        Physics::RaycastHit hit;
        if (Physics::raycast(middle, dir, hit, body.radius(), Physics::layerMask(8)))
            ADD_FAILURE() << "a wall at " << hit.distance << " m: " << hit.object->path();
    }
    // And he can walk: a step along his axes moves him.
    const Vec3 before = h.pos("Player");
    h.at("Player").getComponent<CharacterBody>()->Move({0.05f, 0, 0});
    EXPECT_GT(glm::length(h.pos("Player") - before), 0.03f);
}

const char* kBedRooms[] = {"House/Upper/PlayerBedroom", "House/Upper/Bedroom2", "House/Upper/Bedroom3",
                           "House/Upper/Bedroom3"};

}  // namespace

// Each bed: its volume shows its hide button; hiding swaps the player for the view under that bed
// and tells both enemies which bed; the crouch button and the weapons' buttons go. Coming out puts
// him at the bed's place, facing along the house's axes however he looked, standing free.
TEST(Hiding, EachBedHidesThePlayerAndTellsTheEnemiesWhichBed) {
    House h;
    h.runFor(kAwake);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("bed " + std::to_string(k));
        const std::string room = kBedRooms[k - 1];
        const std::string button = "HUD/AllBedButtons/BedButton" + std::to_string(k);
        const std::string holder = room + "/Bed" + std::to_string(k) + "/BedViewHolder" + std::to_string(k);
        h.at("Player").transform().setPosition(h.pos(room + "/PlayerPositionBed" + std::to_string(k)));
        h.at("Player").transform().setRotation(math::angleAxis(137, {0, 1, 0}));
        h.runFor(0.2);
        ASSERT_TRUE(h.active(button)) << "the bed's volume shows its hide button";

        invoke(*h.at(button).getComponent("bedButton" + std::string(k > 1 ? std::to_string(k) : "")),
               "TaskOnClick");
        h.runFor(0.2);
        EXPECT_FALSE(h.active("Player"));
        EXPECT_TRUE(h.active(holder));
        EXPECT_TRUE(h.active(button)) << "the button stays to come out with";
        EXPECT_FALSE(h.active("HUD/CrouchButtonParent") || h.active("HUD/Buttons/ShootButtonHolder"));
        EnemyAIMorgla& m = h.morgla();
        EnemyAIKrumlo& kr = h.krumlo();
        const bool morglaKnows[] = {m.hidingUnderBed1, m.hidingUnderBed2, m.hidingUnderBed3,
                                    m.hidingUnderBed4};
        const bool krumloKnows[] = {kr.hidingUnderBed1, kr.hidingUnderBed2, kr.hidingUnderBed3,
                                    kr.hidingUnderBed4};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(morglaKnows[i - 1], i == k) << "Morgla, bed " << i;
            EXPECT_EQ(krumloKnows[i - 1], i == k) << "Krumlo, bed " << i;
        }
        EXPECT_TRUE(h.morgla().playerHidingUnderBed && h.krumlo().playerHidingUnderBed);

        invoke(*h.at(button).getComponent("bedButton" + std::string(k > 1 ? std::to_string(k) : "")),
               "TaskOnClick");
        h.runFor(0.1);
        EXPECT_TRUE(h.active("Player"));
        EXPECT_FALSE(h.active(holder));
        EXPECT_LT(apart(h.pos("Player"), h.pos(room + "/PlayerPositionBed" + std::to_string(k))), 0.05);
        EXPECT_LT(glm::length(h.at("Player").transform().forward() - Vec3{0, 0, 1}), 1e-3);
        EXPECT_FALSE(h.morgla().playerHidingUnderBed || h.krumlo().playerHidingUnderBed);
        EXPECT_FALSE(h.morgla().hidingUnderBed1 || h.morgla().hidingUnderBed2 || h.morgla().hidingUnderBed3 ||
                     h.morgla().hidingUnderBed4);
        EXPECT_TRUE(h.active("HUD/CrouchButtonParent"));
        expectStandsFree(h, "out of bed " + std::to_string(k));
    }
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

// Both coffins: in, the lid shuts over the view; out, the lid opens, a running pepper spray stops,
// and the player stands beside the coffin, not inside a wall.
TEST(Hiding, LeavingACoffinPutsThePlayerBesideItAndStopsTheSpray) {
    House h;
    h.runFor(kAwake);
    struct Coffin {
        const char *button, *cls, *coffin, *view, *outside;
    };
    for (const Coffin& c :
         {Coffin{"HUD/CoffinButton", "coffinButton", "Coffin", "CoffinView", "PlayerPositionCoffin"},
          Coffin{"HUD/CoffinButtonBackyard", "coffinButtonBackyard", "CoffinBackyard", "CoffinViewBackyard",
                 "PlayerPositionCoffinBackyard"}}) {
        SCOPED_TRACE(c.coffin);
        GameObject& coffin = *h.named(c.coffin);
        h.at("Player").transform().setPosition(h.named(c.outside)->transform().position());
        h.runFor(0.2);
        ASSERT_TRUE(h.active(c.button)) << "the coffin's volume shows its hide button";
        Component& press = *h.at(c.button).getComponent(c.cls);
        // The spray is running as the player climbs in.
        h.on<sprayPepper>("HUD/Buttons/SprayButtonHolder/SprayButton").TaskOnClick();
        invoke(press, "TaskOnClick");
        h.runFor(0.1);
        GameObject& lidObject = coffin.transform().find(std::string(c.coffin) + "Lid")->gameObject();
        EXPECT_FALSE(h.active("Player"));
        EXPECT_TRUE(coffin.transform().find(c.view)->gameObject().activeInHierarchy());
        const float shut = json(fieldOf(h.at(c.button), c.cls, "lockRotXNer")).get<float>();
        const float open = json(fieldOf(h.at(c.button), c.cls, "lockRotXUpp")).get<float>();
        ASSERT_GT(shut - open, 45) << "the lid opens far wider than it shuts";
        EXPECT_LT(math::angle(lidObject.transform().localRotation(), math::euler(shut, 0, 0)), 0.5)
            << "the lid is shut";
        EXPECT_FALSE(h.active("HUD/Buttons/SprayButtonHolder"));

        invoke(press, "TaskOnClick");
        h.runFor(0.1);
        EXPECT_TRUE(h.active("Player"));
        EXPECT_FALSE(h.active(std::string(kEye) + "/Spray"));
        EXPECT_FALSE(h.on<sprayPepper>("HUD/Buttons/SprayButtonHolder/SprayButton").sprayTime);
        EXPECT_LT(math::angle(lidObject.transform().localRotation(), math::euler(open, 0, 0)), 0.5)
            << "the lid is open";
        EXPECT_LT(apart(h.pos("Player"), h.named(c.outside)->transform().position()), 0.05);
        expectStandsFree(h, std::string("out of ") + c.coffin);
    }
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

// Five charges for the scene, one a press, each sprays a second; a press during a spray costs
// nothing; the sixth shows the empty hint for 3 s and sprays nothing.
TEST(PepperSpray, FiveChargesAndTheSixthIsRefused) {
    House h;
    h.runFor(kAwake);
    sprayPepper& spray = h.on<sprayPepper>("HUD/Buttons/SprayButtonHolder/SprayButton");
    checkSprayCounter& counter = h.on<checkSprayCounter>("GameController");
    const std::string effect = std::string(kEye) + "/Spray";
    for (int charge = 1; charge <= 5; ++charge) {
        SCOPED_TRACE(charge);
        spray.TaskOnClick();
        EXPECT_TRUE(h.active(effect));
        h.runFor(0.5);
        if (charge < 5) spray.TaskOnClick();  // while it sprays (after the last, it would say empty)
        EXPECT_EQ(counter.sprayCounter, 5 - charge);
        h.runFor(0.6);
        EXPECT_FALSE(h.active(effect)) << "a charge sprays for a second";
    }
    EXPECT_FALSE(h.active("HUD/Hints/SprayEmptyText"));
    spray.TaskOnClick();
    EXPECT_FALSE(h.active(effect));
    EXPECT_TRUE(h.active("HUD/Hints/SprayEmptyText"));
    EXPECT_EQ(counter.sprayCounter, 0);
    h.runFor(3.2);
    EXPECT_FALSE(h.active("HUD/Hints/SprayEmptyText"));
}

// The taser fires only once its aim meets something, then is empty. A dart in Krumlo (Hard) stops
// him; 3 s later his body falls, the notice shows and the dart drops off to be taken again; he is
// back once the body has gone (Hard has no countdown after a falling body). A dart that hits no one
// lies as the dart to pick up.
TEST(Taser, ADartInKrumloLaysHisBodyAndMissedDartsCanBeTakenAgain) {
    // Krumlo alone: the dart falling off him is heard, and Morgla would come for the player.
    House h(GameSettings::Hard, 2);
    h.runFor(kAwake);
    PickUp& hand = h.on<PickUp>("Player/CameraShakeAnim/PlayerCam/Main Camera/HandHolder");
    ShootArrow& taser = h.on<ShootArrow>(kTaserRay);
    auto load = [&] {
        h.on<InventoryController>("GameController").havetaserGun = true;
        hand.havetaserGunArrow = true;
        h.at(kTaserRay).setActive(true);
        h.at("HUD/Buttons/ShootStunButtonHolder/ShootTaserButton").setActive(true);
    };

    // Aimed at the open sky from the backyard, the press waits.
    load();
    GameObject& eye = h.at(kEye);
    h.at("Player").transform().setPosition(h.named("PlayerPositionCoffinBackyard")->transform().position());
    eye.transform().setLocalEulerAngles({-89, 0, 0});
    taser.shooting = true;
    h.runFor(0.1);
    EXPECT_TRUE(hand.havetaserGunArrow) << "nothing in its aim: it does not fire";
    EXPECT_TRUE(taser.shooting) << "the press waits";
    h.faceEnemy("KrumloParent", 4);
    h.runFor(0.3);
    EXPECT_FALSE(hand.havetaserGunArrow) << "fired as soon as the aim met something";
    EXPECT_FALSE(h.active("HUD/Buttons/ShootStunButtonHolder/ShootTaserButton"));

    EnemyAIKrumlo& k = h.krumlo();
    EXPECT_TRUE(k.hitByArrow);
    EXPECT_TRUE(k.krumloElectric);
    EXPECT_EQ(k.gameObject().tag(), "Untagged");
    h.runFor(3.2);
    GameObject* body = h.named("KrumloRagdoll(Clone)");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(h.active("KrumloParent/KrumloAnim"));
    EXPECT_TRUE(h.active("HUD/Notices/KrumloGoneHardText1/Picture"));
    GameObject* dart = h.named("TaserArrowFallen(Clone)");
    ASSERT_NE(dart, nullptr) << "the dart fell off";
    EXPECT_EQ(dart->tag(), "taserarrow");

    h.runFor(kBodyGone);
    EXPECT_EQ(h.named("KrumloRagdoll(Clone)"), nullptr);
    h.runFor(0.2);
    EXPECT_TRUE(h.active("KrumloParent/KrumloAnim")) << "Hard: back as soon as the body has gone";
    EXPECT_FALSE(k.hitByArrow || k.krumloElectric || k.ragdollSpawn);
    EXPECT_TRUE(h.active("KrumloParent/SleepingkrumloEye/KrumloEyes"));

    // A shot into an empty room: the dart comes down as the dart to pick up.
    destroy(dart);
    load();
    h.at("Player").transform().setPosition(h.named("PlayerPositionBed1")->transform().position());
    h.at("Player").transform().setRotation(Quat{1, 0, 0, 0});
    taser.shooting = true;
    h.runFor(3);
    GameObject* lying = h.named("TaserArrowFallen(Clone)");
    ASSERT_NE(lying, nullptr) << "the missed dart is there to take again";
    EXPECT_EQ(lying->tag(), "taserarrow");
    EXPECT_EQ(h.named("TaserDart(Clone)"), nullptr);
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

// The dart that misses comes down and is heard where it first lands: Morgla is called, her marker
// lies at the dart, and she goes there; the dart is the one to take again. Landing once more (on
// the floor again, after being knocked about) it is not heard a second time.
TEST(Taser, TheDartThatMissesFallsAndCallsMorglaToHerMarker) {
    House h(GameSettings::Normal, 1);
    h.runFor(kAwake);
    PickUp& hand = h.on<PickUp>("Player/CameraShakeAnim/PlayerCam/Main Camera/HandHolder");
    h.on<InventoryController>("GameController").havetaserGun = true;
    hand.havetaserGunArrow = true;
    h.at(kTaserRay).setActive(true);
    h.at("HUD/Buttons/ShootStunButtonHolder/ShootTaserButton").setActive(true);
    // Into the empty bedroom, then away to the backyard, out of her sight.
    h.at("Player").transform().setPosition(h.named("PlayerPositionBed1")->transform().position());
    h.at("Player").transform().setRotation(Quat{1, 0, 0, 0});
    const double shot = h.engine.unscaledTime();
    h.on<ShootArrow>(kTaserRay).shooting = true;
    h.runFor(0.2);
    ASSERT_FALSE(hand.havetaserGunArrow) << "the taser fired";
    h.at("Player").transform().setPosition(h.named("PlayerPositionCoffinBackyard")->transform().position());
    EnemyAIMorgla& m = h.morgla();
    m.morglaHearObject = false;  // the shot itself is silent; nothing else called her
    h.runFor(3);

    GameObject* dart = h.named("TaserArrowFallen(Clone)");
    ASSERT_NE(dart, nullptr) << "the missed dart came down";
    EXPECT_EQ(dart->tag(), "taserarrow") << "to be taken again";
    EXPECT_TRUE(m.morglaHearObject) << "its landing called her";
    GameObject* marker = h.named("TempNavObjects(Clone)");
    ASSERT_NE(marker, nullptr);
    EXPECT_LT(glm::length(marker->transform().position() - dart->transform().position()), 0.6)
        << "her marker lies where the dart landed";
    EXPECT_EQ(h.played("dartFall", shot), 1);

    double nearest = 1e9;
    for (int i = 0; i < 45 * 10 && nearest > 2.5; ++i) {
        h.runFor(0.1);
        nearest = std::min(nearest, apart(h.pos("MorglaParent"), marker->transform().position()));
    }
    EXPECT_LT(nearest, 2.5) << "she came to the marker";
    EXPECT_FALSE(m.seePlayer || m.playerGetCaught);

    // Knocked up and down again, the dart is silent.
    const double later = h.engine.unscaledTime();
    dart->transform().setPosition(dart->transform().position() + Vec3{0, 0.8f, 0});
    h.runFor(1.5);
    EXPECT_EQ(h.played("dartFall", later), 0);
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

namespace {
// The player under bed 1 with Morgla walking up to the bed from the room's door; `chased`: she
// was chasing him when he slipped under it.
void hideFromMorgla(House& h, bool chased) {
    h.runFor(kAwake);
    GameObject& bedTarget = *h.named("bedtargetTemp1");
    h.at("Player").transform().setPosition(h.named("PlayerPositionBed1")->transform().position());
    h.runFor(0.2);
    EnemyAIMorgla& m = h.morgla();
    GameObject& her = h.at("MorglaParent");
    her.setActive(false);
    her.transform().setPosition(bedTarget.transform().position() + Vec3{3.5f, 0, 0});
    her.setActive(true);
    m.target.reset(&bedTarget);
    m.waypointStop = false;
    m.waypointStart = true;
    if (chased) m.seePlayer = m.morglaIsFollow = true;
    invoke(*h.at("HUD/AllBedButtons/BedButton1").getComponent("bedButton"), "TaskOnClick");
}
}  // namespace

// The hiding nook inside a walk-in wardrobe: while the player stands in it Morgla counts him
// hidden (as in a hole: no sight, no catch) and the crouch button is gone; stepping out undoes both.
TEST(Hiding, InAWardrobesNookMorglaCountsThePlayerHiddenAndTheCrouchButtonGoes) {
    House h;
    h.runFor(kAwake);
    EnemyAIMorgla& m = h.morgla();
    const Vec3 nook = h.pos("House/Upper/PlayerBedroom/Wardrobe/HideNook");
    const Vec3 room = h.pos("House/Upper/PlayerBedroom/PlayerPositionBed1");
    struct Step {
        Vec3 at;
        bool hidden;
    };
    for (const Step& s : {Step{{nook.x, room.y, nook.z}, true}, Step{room, false}}) {
        SCOPED_TRACE(s.hidden ? "in the nook" : "out again");
        h.at("Player").transform().setPosition(s.at);
        h.runFor(0.3);
        EXPECT_EQ(m.playerHiding, s.hidden);
        EXPECT_EQ(m.playerInHole, s.hidden);
        EXPECT_EQ(h.active("HUD/CrouchButtonParent"), !s.hidden);
    }
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

// Morgla, who did not see him slip under, comes to the very bed, waits there and walks on: the
// player under it is not found.
TEST(Hiding, AnEnemyWithoutSightPassesTheBedBy) {
    House h;
    hideFromMorgla(h, false);
    double nearest = 1e9;
    for (int i = 0; i < 25 * 60; ++i) {
        h.runFor(1.0 / 60);
        nearest = std::min(nearest,
                           apart(h.pos("MorglaParent"), h.named("bedtargetTemp1")->transform().position()));
    }
    EXPECT_LT(nearest, 2.5) << "she came up to the bed (her stopping distance)";
    EnemyAIMorgla& m = h.morgla();
    EXPECT_FALSE(m.playerGetCaught || m.morglaLookUnderBed);
    EXPECT_TRUE(h.on<bedButton>("HUD/AllBedButtons/BedButton1").PlayerHiding);
    EXPECT_EQ(h.on<startNewDay>("DayCounter").daysCounter, 1);
}

// Morgla chasing him follows him to the bed, searches 3 s and pulls him out: the view under the
// bed turns to face her, its look taken away, and the day ends.
TEST(Hiding, AChasingEnemySearchesTheBedAndPullsThePlayerOut) {
    House h;
    hideFromMorgla(h, true);
    EnemyAIMorgla& m = h.morgla();
    bedEyes& view = h.on<bedEyes>("House/Upper/PlayerBedroom/Bed1/BedViewHolder1/BedView1");
    double caughtAt = -1;
    for (int i = 0; i < 60 * 20 && caughtAt < 0; ++i) {
        h.runFor(1.0 / 60);
        if (view.lookAtMorgla) caughtAt = h.engine.time();
    }
    ASSERT_GT(caughtAt, 0) << "she never pulled him out";
    EXPECT_TRUE(m.morglaLookUnderBed);
    h.runFor(1.2);
    const Vec3 toHer = glm::normalize(h.pos("MorglaParent") - view.transform().position());
    EXPECT_GT(glm::dot(view.transform().forward(), toHer), 0.95) << "the view faces her";
    EXPECT_FALSE(view.playerStopscript->enabled());
    h.runFor(8);
    EXPECT_EQ(h.on<startNewDay>("DayCounter").daysCounter, 2);
    EXPECT_FALSE(h.on<bedButton>("HUD/AllBedButtons/BedButton1").PlayerHiding);
    EXPECT_TRUE(h.engine.failures().empty()) << h.engine.failures().front();
}

// ---- Whole runs through the command line ---------------------------------------------------------

namespace {

using nlohmann::json;

json& node(json& objects, const std::string& path) {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (json& o : objects)
        if (o["name"] == head)
            return slash == std::string::npos ? o : node(o["children"], path.substr(slash + 1));
    throw std::runtime_error("Scene.json has no " + path);
}
json& component(json& object, const std::string& cls) {
    for (json& c : object["components"])
        if (c["type"] == cls) return c;
    throw std::runtime_error(object["name"].get<std::string>() + " has no " + cls);
}

// The house with its day as it is, the player coming into play at `spawn` facing `yaw`, and the
// enemy `enemy` starting at `enemyAt`.
json stagedHouse(Vec3 spawn, float yaw, const std::string& enemy, Vec3 enemyAt, float enemyYaw) {
    json scene = json::parse(testing_support::readFile(MORGLA_TEST_DIR "/../assets/scenes/Scene.json"));
    json& objs = scene["objects"];
    for (const char* at : {"PlayerSpawn", "Player"}) {
        node(objs, at)["position"] = {spawn.x, spawn.y, spawn.z};
        node(objs, at)["rotation"] = {0, yaw, 0};
    }
    for (std::string at : {enemy + "Parent", enemy + "StartPos"}) {
        node(objs, at)["position"] = {enemyAt.x, enemyAt.y, enemyAt.z};
        node(objs, at)["rotation"] = {0, enemyYaw, 0};
    }
    return scene;
}

struct Dump {
    json d;
    json fields(const std::string& path, const std::string& cls) const {
        for (auto& o : d["objects"])
            if (o["path"] == path)
                for (auto& b : o["behaviours"])
                    if (b["class"].get<std::string>() == cls) return b["fields"];
        return json();
    }
    const json* object(const std::string& path) const {
        for (auto& o : d["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    Vec3 position(const std::string& path) const {
        const json& p = (*object(path))["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
};

Dump run(const testing_support::TempDir& dir, const json& scene, const std::string& script, double seconds,
         int seed = 1) {
    testing_support::writeFile(dir / "house.json", scene.dump());
    testing_support::writeFile(dir / "settings.json", "{}");
    testing_support::writeFile(dir / "script.txt", script);
    auto r = testing_support::runMorgla(
        {"--headless", "--scene-file", (dir / "house.json").string(), "--seconds", std::to_string(seconds),
         "--seed", std::to_string(seed), "--settings", (dir / "settings.json").string(), "--input",
         (dir / "script.txt").string(), "--dump", (dir / "dump.json").string()});
    if (r.status != 0) throw std::runtime_error(r.output);
    return Dump{json::parse(testing_support::readFile(dir / "dump.json"))};
}

}  // namespace

// The player wakes with the loaded shotgun in hand and Morgla walking away down the hall before
// him: he shoots her (the F key), walks on past her body, and (Normal) sees her back after the
// body's 15 s and the shot's 60 s, at one of her four start places.
TEST(HouseRun, ShotMorglaLiesWhileThePlayerWalksPastAndReturnsAfterTheModesTime) {
    testing_support::TempDir dir;
    json scene = stagedHouse({9.0f, 1.25f, 13.0f}, 180, "Morgla", {9.0f, 0.0f, 8.0f}, 180);
    json& objs = scene["objects"];
    component(node(objs, "GameController"), "InventoryController")["haveshotGun"] = true;
    component(node(objs, "GameController"), "checkShotgun")["HowMuchAmmo"] = 2;
    component(node(objs, "GameController"), "checkShotgun")["Loaded"] = true;
    node(objs, "HandHoldItems/shotGun")["active"] = true;
    node(objs, kShootRay)["active"] = true;
    component(node(objs, kShootRay), "shootGun")["readyToShoot"] = true;
    node(objs, "HUD/Buttons/ShootButtonHolder/ShootButton")["active"] = true;
    const std::string script =
        "21.2 key F\n"                                                      // the shot
        "22.0 axis JoystickParent 0.35 1\n23.2 axis JoystickParent 0 0\n";  // on past her body

    Dump lying = run(dir, scene, script, 26);
    EXPECT_TRUE(lying.fields("MorglaParent", "EnemyAIMorgla")["hitByGun"].get<bool>());
    const json* body = lying.object("MorglaRagdollShoot(Clone)");
    ASSERT_NE(body, nullptr) << "her shot body lies in the hall";
    EXPECT_FALSE((*lying.object("MorglaParent/MorglaAnim"))["activeInHierarchy"].get<bool>());
    EXPECT_LT(lying.position("Player").z, lying.position("MorglaRagdollShoot(Clone)").z)
        << "the player walked on past the body";
    EXPECT_EQ(lying.fields("DayCounter", "startNewDay")["daysCounter"].get<float>(), 1);

    Dump back = run(dir, scene, script, 21.2 + 15.5 + 60 + 1);
    auto restart = back.fields("GameController", "morglaRestart");
    EXPECT_FALSE(restart["startTimer2"].get<bool>());
    const int n = static_cast<int>(restart["RandomNR"].get<float>());
    ASSERT_TRUE(n >= 1 && n <= 4) << n;
    EXPECT_LT(
        apart(back.position("MorglaParent"), back.position("StartPlaces/MorglaStartPos" + std::to_string(n))),
        2.5);
    EXPECT_TRUE((*back.object("MorglaParent/MorglaAnim"))["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(back.fields("MorglaParent", "EnemyAIMorgla")["hitByGun"].get<bool>());
    EXPECT_EQ(back.object("MorglaRagdollShoot(Clone)"), nullptr);

    // A moment before her time she is not back yet.
    Dump early = run(dir, scene, script, 21.2 + 15.5 + 55);
    EXPECT_TRUE(early.fields("GameController", "morglaRestart")["startTimer2"].get<bool>());
    EXPECT_FALSE((*early.object("MorglaParent/MorglaAnim"))["activeInHierarchy"].get<bool>());
}

// The player wakes beside bed 3 and hides under it (the H key) as Krumlo starts his round on the
// upper landing; he comes out (H again) half a minute later, unseen: still day 1, nobody caught.
// (That an enemy who walks right up to the bed does not find him is Hiding.AnEnemyWithoutSight...)
TEST(HouseRun, ThePlayerHidesUnderABedWhileKrumloPassesAndComesOutUnseen) {
    testing_support::TempDir dir;
    json scene = json::parse(testing_support::readFile(MORGLA_TEST_DIR "/../assets/scenes/Scene.json"));
    const Vec3 out = [&] {
        json& p = node(scene["objects"], "House/Upper/Bedroom3/PlayerPositionBed3")["position"];
        return Vec3{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }();
    // He starts on the upper landing, outside the room, and walks his round.
    scene = stagedHouse(out, 0, "Krumlo", {9.5f, 3.5f, 10.5f}, 90);
    const std::string script = "21.4 key H\n50.0 key H\n";

    Dump hidden = run(dir, scene, script, 40, 5);
    auto k = hidden.fields("KrumloParent", "EnemyAIKrumlo");
    EXPECT_TRUE(k["hidingUnderBed3"].get<bool>());
    EXPECT_FALSE((*hidden.object("Player"))["activeInHierarchy"].get<bool>());

    Dump after = run(dir, scene, script, 56, 5);
    EXPECT_EQ(after.fields("DayCounter", "startNewDay")["daysCounter"].get<float>(), 1);
    EXPECT_TRUE((*after.object("Player"))["activeInHierarchy"].get<bool>());
    EXPECT_LT(apart(after.position("Player"), out), 0.3);
    auto k2 = after.fields("KrumloParent", "EnemyAIKrumlo");
    EXPECT_FALSE(k2["playerGetCaught"].get<bool>() || k2["seePlayer"].get<bool>() ||
                 k2["hidingUnderBed3"].get<bool>());
}

// The sleeping Krumlo shot from close by, aimed down past the player's own body: his shot body
// takes his place on the sofa and the shot notice shows; during a game-over sequence the shot still
// tells him (`hitByGun`) but nothing is laid or shown.
TEST(Shotgun, TheSleepingKrumloShotIsReplacedByHisBodyExceptDuringAGameOverScene) {
    for (const bool endScene : {false, true}) {
        SCOPED_TRACE(endScene ? "during a game-over sequence" : "in the day");
        House h;
        h.runFor(kAwake);
        GameObject* sofa = h.named("KrumloOnBed");
        ASSERT_EQ(sofa, nullptr) << "inactive while he is awake";
        GameObject& sleeping = *h.engine.scene().byPath("House/Ground/LivingRoom/KrumloOnBed");
        sleeping.setActive(true);
        h.on<playerDead>("GameController").endSceneRunning = endScene;
        // The player stands before the sofa and aims at the sleeper's middle.
        const Vec3 at = sleeping.transform().position() + Vec3{0, 1.2f, 0};
        const Vec3 from = at + sleeping.transform().forward() * 1.6f + Vec3{0, 0.6f, 0};
        h.at("Player").transform().setPosition(from - Vec3{0, 1.0f, 0});
        h.runFor(0.05);
        const Vec3 eye = h.pos(kEye);
        Vec3 flat = at - eye;
        flat.y = 0;
        h.at("Player").transform().setRotation(math::lookRotation(glm::normalize(flat)));
        h.at(kEye).transform().setRotation(math::lookRotation(glm::normalize(at - eye)));
        h.loadShotgun(1);
        h.pressFire();
        h.runFor(0.1);
        EXPECT_TRUE(h.krumlo().hitByGun);
        EXPECT_EQ(h.named("KrumloRagdollShoot(Clone)") != nullptr, !endScene);
        EXPECT_EQ(sleeping.activeSelf(), endScene) << "the sleeping figure gives way to the body";
        EXPECT_EQ(h.active("HUD/Notices/KrumloGoneNormalShotText/Picture"), !endScene);
    }
}
