// Fighting back and hiding in the real house: the shotgun's shells and its shot at Morgla, whose
// body falls while her figure is hidden and who comes back after the mode's time at one of her
// start places; the taser's dart; the pepper spray's charges; the hiding places under the beds and
// in the coffins.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/limp.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"
#include "game/days/playerDead.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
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
#include "game/player/bedButton.h"
#include "game/player/bedEyes.h"
#include "game/player/coffinButton.h"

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

class House {
  public:
    explicit House(int mode = GameSettings::Normal, int who = 0) {
        engine.installSystems();
        engine.settings().setInt(GameSettings::kDiffData, mode);
        engine.settings().setInt(GameSettings::kMorglaKrumloBoth, who);
        engine.loadScene("Scene");
    }
    void runFor(double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() < until - 1e-6) engine.frame(1.0 / 60);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = engine.scene().byPath(path);
        if (!o) throw std::runtime_error("the house has no " + path);
        return *o;
    }
    template <class T>
    T& on(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error(path + " lacks the component");
        return *c;
    }
    bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    Vec3 pos(const std::string& path) { return at(path).transform().position(); }
    int played(const std::string& clip, double since) {
        int n = 0;
        for (const auto& p : Audio::record())
            if (p.clip == clip && p.time >= since) ++n;
        return n;
    }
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

    Engine engine;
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
    EXPECT_LT(limp.fastestSpeed(), 0.2) << "and has come to rest";
    h.at("Player").transform().setPosition(h.pos("PlayerStartPos"));

    h.runFor(kBodyGone);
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
