// The noise makers on a small scene: a dropped item, a rug, a creaking board; the marker each
// leaves and the enemy that runs to it (driven by a recording body, one physics step at a time).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/physics.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyCore.h"
#include "game/enemies/MorglaHear.h"
#include "game/enemies/fallingNoises.h"
#include "game_fixture.h"

using namespace morgla;

namespace {

constexpr const char* kMarker = "TempNavObjects(Clone)";
constexpr const char* kOld = "TempNavObjects(Clone)Old";
constexpr const char* kKrumloMarker = "TempNavObjectsKrumlo(Clone)";

// Stands where the test puts it, arrives when told; finds the scene's objects by name.
class Body : public EnemyBody {
  public:
    Vec3 at{0, 0, 0};
    bool hasArrived = false;
    float speed = -1;
    Vec3 destination{0, 0, 0};
    std::string lastClip;
    float stepTime() const override { return 0.02f; }
    Vec3 position() const override { return at; }
    Vec3 forward() const override { return {0, 0, 1}; }
    bool moving() const override { return false; }
    bool arrived() const override { return hasArrived; }
    int random(int a, int) override { return a; }
    bool practiceOrOutOfPlay() const override { return false; }
    bool nightmare() const override { return false; }
    GameObject* findObject(const std::string& name) const override { return find(name); }
    void setSpeed(float s) override { speed = s; }
    void setStoppingDistance(float) override {}
    void setDestination(Vec3 p) override { destination = p; }
    void clip(const std::string& name) override { lastClip = name; }
    void clipRate(const std::string&, float) override {}
    void stopClip(const std::string&) override {}
    void setRotation(Quat) override {}
    void setActive(GameObject* o, bool on) override {
        if (o) o->setActive(on);
    }
    std::vector<GameObject*> destroyTagged(const std::string&) override { return {}; }
    void startRoutine(Routine) override {}
    void talk() override {}
    void laugh() override {}
};

// The fixture with both enemies' behaviours on their roots, held still (the test steps Morgla).
struct NoiseRun : game_testing::GameRun {
    explicit NoiseRun(int enemyChoice = 0)
        : GameRun("Noise", {}, [enemyChoice](SettingsStore& s) {
              s.setInt(GameSettings::kMorglaKrumloBoth, enemyChoice);
          }) {
        m = &object("MorglaParent").addComponent<EnemyAIMorgla>();
        k = &object("KrumloParent").addComponent<EnemyAIKrumlo>();
        m->setEnabled(false);
        k->setEnabled(false);
        body = new Body;
        m->setBody(std::unique_ptr<EnemyBody>(body));
        k->setBody(std::unique_ptr<EnemyBody>(new Body));
        m->krumlo.reset(&object("KrumloParent"));
        m->morglasFollowSpeed = 4.3f;
        m->walkSpeed = 1.5f;
        m->resetSafeTimer = true;  // so the alert's reset of it shows
        frames(2);
    }
    // Drops a copy of the item from half a metre and lets it land.
    GameObject* drop(Vec3 at) {
        GameObject* item = instantiate(std::string("NoiseItem"), at + Vec3{0, 0.5f, 0}, Quat{1, 0, 0, 0});
        runFor(1.0);
        return item;
    }
    int markers(const char* name) { return static_cast<int>(findAll(name).size()); }
    // A copy of the falling-object fixture half a metre over `at`, its noise volume carrying the
    // member `M` (set as the house sets one); it lands within the second `runFor` gives it.
    template <class M>
    M& fallingWith(Vec3 at) {
        GameObject* fallen = instantiate(std::string("NoiseFallen"), at + Vec3{0, 0.5f, 0}, Quat{1, 0, 0, 0});
        M& m = fallen->transform().find("NoiseVolume")->gameObject().addComponent<M>();
        m.spawnObject = TemplateRef{"NoiseMarker", {}};
        if constexpr (requires { m.ParentObject; }) m.ParentObject.reset(fallen);
        if constexpr (requires { m.ObjectLjud.size(); })
            m.ObjectLjud = {SoundAsset{"itemDrop1"}};
        else if constexpr (requires { m.ObjectLjud; })
            m.ObjectLjud = SoundAsset{"itemDrop1"};
        if constexpr (requires { m.spawnObjectKrumlo; }) {
            m.spawnObjectKrumlo = TemplateRef{"NoiseMarker", {}};
            m.MorglaSP.reset(&object("Rug"));
            m.KrumloSP.reset(&object("Board"));
        }
        return m;
    }
    EnemyAIMorgla* m = nullptr;
    EnemyAIKrumlo* k = nullptr;
    Body* body = nullptr;
};

}  // namespace

TEST(Noise, ADroppedItemCallsMorglaToAMarkerWhereItLanded) {
    NoiseRun run;
    run.m->startTimerSearch = run.m->MorglaSearching = true;
    run.m->timerSearch = 5;
    const double since = run.engine.unscaledTime();
    run.drop({2, 0, 3});
    ASSERT_EQ(run.markers(kMarker), 1);
    const Vec3 at = find(kMarker)->transform().position();
    EXPECT_NEAR(at.x, 2, 0.3f);
    EXPECT_NEAR(at.z, 3, 0.3f);
    EXPECT_EQ(find(kMarker)->tag(), "noiseobject");
    EXPECT_TRUE(run.m->morglaHearObject);
    EXPECT_FALSE(run.m->startTimerSearch);
    EXPECT_FALSE(run.m->MorglaSearching);
    EXPECT_EQ(run.m->timerSearch, 0);
    EXPECT_FALSE(run.m->resetSafeTimer);
    EXPECT_FALSE(run.k->morglaHearObject);  // dropped items are Morgla's alone
    EXPECT_GE(run.played("itemDrop1", since), 1);
}

TEST(Noise, TwoNoisesInQuickSuccessionLeaveOneMarkerTheNewest) {
    NoiseRun run;
    run.drop({2, 0, 3});
    instantiate(std::string("NoiseItem"), Vec3{-4, 0.5f, 0}, Quat{1, 0, 0, 0});
    run.runFor(0.3);  // landed, the first marker now "Old" and not yet gone
    EXPECT_EQ(run.markers(kMarker), 1);
    EXPECT_EQ(run.markers(kOld), 1);
    EXPECT_NEAR(find(kMarker)->transform().position().x, -4, 0.3f);
    run.runFor(0.6);
    EXPECT_EQ(run.markers(kOld), 0);
    EXPECT_EQ(run.markers(kMarker), 1);
}

TEST(Noise, AnItemThatLandedOnARugIsSilentForGood) {
    NoiseRun run;
    GameObject* item = run.drop({10, 0, 0});
    EXPECT_EQ(run.markers(kMarker), 0);
    EXPECT_FALSE(run.m->morglaHearObject);
    // Picked up again and dropped on the bare floor: still nothing.
    item->transform().setPosition({0, 0.5f, -3});
    item->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    run.runFor(1.0);
    EXPECT_NEAR(item->transform().position().z, -3, 0.3f);
    EXPECT_EQ(run.markers(kMarker), 0);
    EXPECT_FALSE(run.m->morglaHearObject);
}

TEST(Noise, WithOnlyKrumloInPlayADroppedItemPlacesMorglasMarkerButAlertsNobody) {
    NoiseRun run(2);
    run.drop({2, 0, 3});
    EXPECT_EQ(run.markers(kMarker), 1);
    EXPECT_FALSE(run.m->morglaHearObject);
    EXPECT_FALSE(run.k->morglaHearObject);
}

TEST(Noise, ACreakingBoardTellsMorglaAndFindingOnlyAnOldMarkerClearsItSilently) {
    struct Case {
        const char* before;  // the marker lying in the scene before the step, or none
        int current, old;    // markers after it
        bool creak;
    };
    for (const Case& c : {Case{nullptr, 1, 0, true}, Case{kMarker, 1, 1, true}, Case{kOld, 0, 0, false}}) {
        NoiseRun run;
        if (c.before)
            instantiate(std::string("NoiseMarker"), Vec3{5, 0, 5}, Quat{1, 0, 0, 0})->setName(c.before);
        run.m->timerSearch = 3;
        const double since = run.engine.unscaledTime();
        run.object("Player").transform().setPosition({0, 1.2f, 10});
        run.frames(3);
        EXPECT_TRUE(run.m->morglaHearObject) << (c.before ? c.before : "none");
        EXPECT_EQ(run.m->timerSearch, 3);    // the board leaves the search timer
        EXPECT_TRUE(run.m->resetSafeTimer);  // and the watchdog alone
        EXPECT_EQ(run.markers(kMarker), c.current) << (c.before ? c.before : "none");
        EXPECT_EQ(run.markers(kOld), c.old) << (c.before ? c.before : "none");
        EXPECT_EQ(run.played("creakingFloor1", since) > 0, c.creak) << (c.before ? c.before : "none");
    }
}

TEST(Noise, MorglaRunsToTheMarkerAtChaseSpeedSearchesEightSecondsAndWalksOn) {
    NoiseRun run;
    run.drop({2, 0, 3});
    run.m->nav1.reset(&run.object("Rug"));
    run.m->target.reset(&run.object("Board"));
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) EnemyCore<EnemyAIMorgla>::step(*run.m, *run.body);
    };
    step(1);
    ASSERT_TRUE(run.m->target);
    EXPECT_EQ(run.m->target->name(), kMarker);
    EXPECT_FLOAT_EQ(run.body->speed, 4.3f);
    run.m->waypointStart = true;
    run.m->waypointStop = false;
    run.body->hasArrived = true;
    step(1);
    EXPECT_TRUE(run.m->startTimerSearch);
    EXPECT_TRUE(run.m->MorglaSearching);
    EXPECT_NEAR(run.body->destination.x, 2, 0.3f);  // she stays at the marker
    step(static_cast<int>(7.5f / 0.02f));
    EXPECT_TRUE(run.m->MorglaSearching);  // still searching at 7.5 s
    step(static_cast<int>(1.0f / 0.02f));
    EXPECT_FALSE(run.m->MorglaSearching);
    EXPECT_FALSE(run.m->morglaHearObject);
    EXPECT_FLOAT_EQ(run.body->speed, 1.5f);              // back on her patrol at walking speed
    EXPECT_EQ(run.m->target.get(), &run.object("Rug"));  // her next way point
}

TEST(Noise, ASeenPlayerOutranksANoise) {
    NoiseRun run;
    run.drop({2, 0, 3});
    run.m->player.reset(&run.object("Player"));
    run.m->target = run.m->wayPoint(1);
    run.m->seePlayer = true;
    EnemyCore<EnemyAIMorgla>::step(*run.m, *run.body);
    EXPECT_TRUE(run.m->morglaIsFollow);
    ASSERT_TRUE(run.m->target);
    EXPECT_EQ(run.m->target->name(), "Player");  // the chase, not the marker
}

// Each falling noise maker tells exactly the enemies its row names, in the way the row says, and
// leaves their markers; the silent ones play nothing.
TEST(Noise, EachFallingNoiseMakerTellsTheEnemiesItsRowNames) {
    struct Case {
        const char* member;
        std::function<void(NoiseRun&)> fall;
        int enemies;                 // "morglakrumloboth"
        bool morgla, krumlo;         // told
        bool keepsWatchdog;          // `resetSafeTimer` left set on those told
        const char* morglaMarkerAt;  // where Morgla's marker lies ("here": where it fell), or none
        bool krumloMarker, sound;
    };
    auto fall = [](auto member) {
        return [](NoiseRun& run) { run.fallingWith<typename decltype(member)::type>({2, 0, 3}); };
    };
    const std::vector<Case> cases = {
        {"objectFallFloor", fall(std::type_identity<objectFallFloor>{}), 0, true, false, false, "here", false,
         true},
        {"objectsFallFloorTavla", fall(std::type_identity<objectsFallFloorTavla>{}), 0, true, false, false,
         "here", false, true},
        {"ObjectFallFloorMultiple", fall(std::type_identity<ObjectFallFloorMultiple>{}), 0, true, false, true,
         "here", false, true},
        {"ObjectFallFloorDestroys", fall(std::type_identity<ObjectFallFloorDestroys>{}), 0, true, false, true,
         "here", false, true},
        {"ljusstakeFallFloar", fall(std::type_identity<ljusstakeFallFloar>{}), 0, true, false, false, "here",
         false, true},
        {"KartongMakeSound", fall(std::type_identity<KartongMakeSound>{}), 0, true, false, false, "here",
         false, true},
        {"PlanksMakesSound", fall(std::type_identity<PlanksMakesSound>{}), 0, true, false, false, "here",
         false, true},
        {"objectSoundAndDestroys", fall(std::type_identity<objectSoundAndDestroys>{}), 0, true, false, false,
         "here", false, true},
        {"noiceObjectFalls", fall(std::type_identity<noiceObjectFalls>{}), 0, true, false, true, "here",
         false, false},
        {"noiceObjectMorglaKrumlo", fall(std::type_identity<noiceObjectMorglaKrumlo>{}), 0, true, true, false,
         "Rug", true, false},
        {"noiceObjectMorglaKrumlo, Morgla alone", fall(std::type_identity<noiceObjectMorglaKrumlo>{}), 1,
         true, false, false, "Rug", true, false},
        {"noiceObjectMorglaKrumlo, Krumlo alone", fall(std::type_identity<noiceObjectMorglaKrumlo>{}), 2,
         false, true, false, "Rug", true, false},
        {"NoiceObjectKrumlo", fall(std::type_identity<NoiceObjectKrumlo>{}), 0, false, true, false, nullptr,
         true, false},
        {"arrowFalls", fall(std::type_identity<arrowFalls>{}), 0, true, false, true, "here", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        NoiseRun run(c.enemies);
        run.k->resetSafeTimer = true;
        run.m->timerSearch = run.k->timerSearch = 5;
        const double since = run.engine.unscaledTime();
        c.fall(run);
        run.runFor(1.0);
        EXPECT_EQ(run.m->morglaHearObject, c.morgla);
        EXPECT_EQ(run.k->morglaHearObject, c.krumlo);
        if (c.morgla) {
            EXPECT_EQ(run.m->resetSafeTimer, c.keepsWatchdog);
            EXPECT_EQ(run.m->timerSearch, 0);
        }
        if (c.krumlo) {
            EXPECT_EQ(run.k->resetSafeTimer, c.keepsWatchdog);
            EXPECT_EQ(run.k->timerSearch, 0);
        }
        ASSERT_EQ(run.markers(kMarker), c.morglaMarkerAt ? 1 : 0);
        if (c.morglaMarkerAt) {
            const Vec3 want = std::string(c.morglaMarkerAt) == "here"
                                  ? Vec3{2, 0, 3}
                                  : run.object(c.morglaMarkerAt).transform().position();
            EXPECT_LT(glm::length(find(kMarker)->transform().position() - want), 0.5f);
        }
        ASSERT_EQ(run.markers(kKrumloMarker), c.krumloMarker ? 1 : 0);
        if (c.krumloMarker) {
            const Vec3 want = std::string(c.member) == "NoiceObjectKrumlo"
                                  ? Vec3{2, 0, 3}
                                  : run.object("Board").transform().position();
            EXPECT_LT(glm::length(find(kKrumloMarker)->transform().position() - want), 0.5f);
        }
        EXPECT_EQ(run.played("itemDrop1", since) > 0, c.sound);
    }
}

// What each row does after the noise, at its times: the fallen object laid to rest (its collider or
// all of them off, its body still, its name for the clean-up), walked through, removed; a member
// heard once stays silent on a second landing; a silent one holds its body still and goes.
TEST(Noise, AfterTheNoiseEachRowLaysToRestLetsThroughAndRemovesOnTime) {
    struct Case {
        const char* member;
        std::function<Behaviour&(NoiseRun&)> fall;
        float restAt;  // laid to rest this long after the noise (0: never)
        bool allColliders;
        bool heardAgain;  // a second landing before the rest is heard too
        float passAt;     // the player passes through from then on (0: never)
        float goneAt;     // the fallen object is destroyed (0: never)
        float ownGoneAt;  // the noise maker's own object is destroyed (0: never)
    };
    auto fall = [](auto member) {
        return [](NoiseRun& run) -> Behaviour& {
            return run.fallingWith<typename decltype(member)::type>({2, 0, 3});
        };
    };
    const std::vector<Case> cases = {
        {"objectFallFloor", fall(std::type_identity<objectFallFloor>{}), 5, false, false, 0, 0, 0},
        {"objectsFallFloorTavla", fall(std::type_identity<objectsFallFloorTavla>{}), 6, false, true, 0, 0, 0},
        {"ObjectFallFloorDestroys", fall(std::type_identity<ObjectFallFloorDestroys>{}), 3, false, false, 0,
         13, 0},
        {"ljusstakeFallFloar", fall(std::type_identity<ljusstakeFallFloar>{}), 3, true, false, 0, 0, 0},
        {"KartongMakeSound", fall(std::type_identity<KartongMakeSound>{}), 0, false, false, 2, 0, 0},
        {"objectSoundAndDestroys", fall(std::type_identity<objectSoundAndDestroys>{}), 0, false, false, 2, 10,
         0},
        {"noiceObjectFalls", fall(std::type_identity<noiceObjectFalls>{}), 0, false, false, 0, 0, 5},
        {"arrowFalls", fall(std::type_identity<arrowFalls>{}), 0, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        NoiseRun run;
        Behaviour& member = c.fall(run);
        Ref<GameObject> own(&member.gameObject());
        Ref<GameObject> fallen(&member.transform().parent()->gameObject());
        Collider& player = *run.object("Player").getComponent<Collider>();
        // Until it is heard.
        double t = 0;
        while (!run.m->morglaHearObject && t < 2) {
            run.frames(1);
            t += 1.0 / 60;
        }
        ASSERT_TRUE(run.m->morglaHearObject);
        const double heard = run.engine.unscaledTime();
        auto until = [&](double after) { run.runFor(heard + after - run.engine.unscaledTime()); };
        auto colliders = [&] { return fallen->getComponents<Collider>(); };
        const std::string name = fallen->name();
        if (c.ownGoneAt > 0) {
            EXPECT_TRUE(fallen->getComponent<Rigidbody>()->isKinematic()) << "held still at once";
        }
        if (c.passAt > 0) {
            until(c.passAt - 0.5);
            run.object("Player").transform().setPosition({2, 1.2f, 3});
            run.frames(2);
            EXPECT_FALSE(Physics::collisionIgnored(*colliders()[0], player)) << "not yet";
            run.object("Player").transform().setPosition({0, 1.2f, -10});
            run.frames(2);
            until(c.passAt + 0.2);
            run.object("Player").transform().setPosition({2, 1.2f, 3});
            run.frames(2);
            EXPECT_TRUE(Physics::collisionIgnored(*colliders()[0], player));
        }
        if (c.restAt > 0) {
            until(c.restAt - 0.3);
            EXPECT_EQ(fallen->name(), name);
            EXPECT_TRUE(colliders()[0]->enabled());
            // A second landing before it rests: only the members heard every time are heard again.
            run.m->morglaHearObject = false;
            fallen->transform().setPosition({2, 0.5f, 3});
            run.runFor(0.25);
            EXPECT_EQ(run.m->morglaHearObject, c.heardAgain);
            until(c.restAt + 0.3);
            EXPECT_EQ(fallen->name(), name + "(Clone)");
            EXPECT_TRUE(fallen->getComponent<Rigidbody>()->isKinematic());
            EXPECT_FALSE(colliders()[0]->enabled());
            EXPECT_EQ(colliders()[1]->enabled(), !c.allColliders);
            until(2 * c.restAt + 0.5);
            EXPECT_EQ(fallen->name(), name + "(Clone)") << "renamed once";
        }
        if (c.goneAt > 0) {
            until(c.goneAt - 0.3);
            EXPECT_TRUE(fallen);
            until(c.goneAt + 0.3);
            EXPECT_FALSE(fallen);
        }
        if (c.ownGoneAt > 0) {
            until(c.ownGoneAt - 0.3);
            EXPECT_TRUE(own);
            until(c.ownGoneAt + 0.3);
            EXPECT_FALSE(own);
            EXPECT_TRUE(fallen) << "only the noise maker goes";
        }
    }
}
