// The way out through the front door, in the real house: the extra locks by mode, the enemies kept
// out by practice mode and by the enemies setting, every lock of the door removed by its item and
// refused with another, the handle pressed too early, and the escape to the closing film and on to
// the main menu.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scenes.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/escapes/CheckExitDoor.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/player/FPSControllerNEW.h"
#include "scene_lookup.h"

using namespace morgla;
using namespace morgla::GameSettings;

namespace {

constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
// Day 1 hands over control at 20 s; the enemies wake a second later.
constexpr double kAwake = 21.5;
// The standing body's centre above the floor, and the eye above the floor.
constexpr float kCentre = 1.2f, kEyeHeight = 1.2f + 1.356f;

struct Settings0 {
    int mode = Normal, set = 1, twoLocks = 0, enemies = 0;
};

class House : public testing_support::HouseRun {
  public:
    explicit House(Settings0 s)
        : HouseRun([&](SettingsStore& st) {
              st.setInt(kDiffData, s.mode);
              st.setInt(kRandomNR, s.set);
              st.setInt(kTwoLocksOnOff, s.twoLocks);
              st.setInt(kMorglaKrumloBoth, s.enemies);
          }) {}
    // Runs until `name` is the running scene or `seconds` have passed; returns the time it took.
    double runUntilScene(const std::string& name, double seconds) {
        const double from = engine.time();
        while (engine.time() < from + seconds && engine.scene().name() != name) engine.frame(1.0 / 60);
        return engine.time() - from;
    }
    GameObject& named(const std::string& name) {
        for (GameObject* o : engine.scene().ordered())
            if (o->name() == name) return *o;
        throw std::runtime_error("the house has no " + name);
    }
    bool shown(const std::string& name) { return named(name).activeInHierarchy(); }
    CheckExitDoor& door() { return *at("GameController").getComponent<CheckExitDoor>(); }
    InventoryController& hand() { return *at("GameController").getComponent<InventoryController>(); }
    PickUp& ray() { return *at(std::string(kEye) + "/HandHolder").getComponent<PickUp>(); }

    // Whether the enemy neither collides nor shows.
    bool outOfGame(const std::string& who) {
        const std::string root = who + "Parent", figure = root + "/" + who + "Anim/" + figure_(who) + "/";
        return !at(root).getComponent<Collider>()->enabled() &&
               !at(figure + who + "Skin").getComponent<MeshRenderer>()->enabled() &&
               !at(figure + who + "Bone").activeSelf();
    }
    static std::string figure_(const std::string& who) {
        return who == "Morgla" ? "MorglaFigure" : "KrumloBody";
    }
    // Turns the enemy back on, as something else in the game might.
    void bringBack(const std::string& who) {
        const std::string root = who + "Parent", figure = root + "/" + who + "Anim/" + figure_(who) + "/";
        at(root).getComponent<Collider>()->setEnabled(true);
        at(figure + who + "Skin").getComponent<MeshRenderer>()->setEnabled(true);
        at(figure + who + "Bone").setActive(true);
    }

    // From here on only the test moves the player and his view, and the enemies stay away: they
    // are not dodged here, the locks are the point.
    void takeOver() {
        for (const char* e : {"MorglaParent", "KrumloParent"}) at(e).setActive(false);
        GameObject& player = at("Player");
        for (GameObject* o : engine.scene().ordered())
            if (o == &player || o->transform().isChildOf(&player.transform()))
                for (const auto& c : o->components())
                    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !dynamic_cast<PickUp*>(b))
                        b->setEnabled(false);
    }
    // Stands the player on the hall floor with his eye at `eye`, looking at `point`; true when
    // the hand's ray then meets `target` first.
    bool lookAt(Vec3 eye, Vec3 point, GameObject& target) {
        at("Player").transform().setPosition({eye.x, eye.y - kEyeHeight + kCentre, eye.z});
        Transform& view = at(kEye).transform();
        view.setPosition(eye);
        view.setRotation(math::lookRotation(point - eye));
        Physics::RaycastHit hit;
        const bool seen =
            Physics::raycast(eye, point - eye, hit, PickUp::kReach, 256) && hit.object == &target;
        frames(2);
        return seen;
    }
    // Looks at `target` from a place around it where nothing stands between (the view is not
    // checked for a floor: only the hand's ray matters here).
    bool aim(GameObject& target) {
        Vec3 c = target.transform().position();
        if (auto* box = target.getComponent<BoxCollider>())
            c = target.transform().transformPoint(box->center());
        for (float d : {1.2f, 1.8f, 2.5f})
            for (float up : {0.4f, 1.0f, 0.0f, -0.4f})
                for (int a = 0; a < 360; a += 30) {
                    const float r = glm::radians(float(a));
                    const Vec3 eye = c + Vec3{d * std::sin(r), up, d * std::cos(r)};
                    Physics::RaycastHit hit;
                    if (Physics::raycast(eye, c - eye, hit, PickUp::kReach, 256) && hit.object == &target)
                        return lookAt(eye, c, target);
                }
        return false;
    }
    bool press(const char* button = "HandButton") {
        Control* c = engine.controls().find(button);
        if (!c || !shown(button)) return false;
        c->click();
        frames(2);
        return true;
    }
    // Takes the set's item with this pick-up tag: it is held up before the eye and the hand
    // button pressed, as if the player had found it.
    void take(const std::string& tag) {
        GameObject* item = nullptr;
        for (GameObject* o : engine.scene().ordered())
            if (o->tag() == tag && o->activeInHierarchy() && o->getComponent<Rigidbody>()) item = o;
        ASSERT_NE(item, nullptr) << "the set places no " << tag;
        Transform& view = at(kEye).transform();
        item->getComponent<Rigidbody>()->setKinematic(true);
        item->transform().setPosition(view.position() + view.forward() * 0.8f);
        frames(2);
        ASSERT_TRUE(press()) << tag << ": the hand button is not shown";
        ASSERT_NE(hand().carried(), nullptr) << tag;
    }
};

const InventoryController::Item* carrying(House& h) {
    return h.hand().carried();
}

// One lock of the door: where the player stands to work it, the point he looks at, the item it
// takes and the hint shown without it.
struct Lock {
    const char* name;
    Vec3 eye, point;
    const char* item;
    const char* hint;
};
const Vec3 kOutside{11.0f, kEyeHeight, 3.8f}, kInside{11.0f, kEyeHeight, 1.9f};

// Works a lock as a player would: first with what he carries (the wrong item or nothing), which
// shows the lock's hint and changes nothing, then with the right item, which removes the lock.
void removeLock(House& h, const Lock& l) {
    SCOPED_TRACE(l.name);
    GameObject& target = h.named(l.name);
    const std::string tag = target.tag();
    ASSERT_NE(PickUp::useRowFor(tag), nullptr);
    EXPECT_EQ(PickUp::itemTagOf(PickUp::useRowFor(tag)->needs), l.item);  // what the bot reads
    ASSERT_TRUE(h.lookAt(l.eye, l.point, target));
    const InventoryController::Item* before = carrying(h);
    ASSERT_TRUE(h.press());
    EXPECT_TRUE(h.shown(l.hint));
    EXPECT_EQ(target.tag(), tag);
    EXPECT_EQ(carrying(h), before);  // a wrong item stays in the hand
    h.runFor(3.2);                   // the hint goes
    EXPECT_FALSE(h.shown(l.hint));

    h.take(l.item);
    ASSERT_TRUE(h.lookAt(l.eye, l.point, target));
    ASSERT_TRUE(h.press());
    EXPECT_FALSE(h.shown(l.hint));
    EXPECT_TRUE(target.tag() != tag || !target.activeInHierarchy());  // the cable is taken away
}

// The whole way out in one mode: the cage, the locks, the handle, the closing film, the menu.
void escape(Settings0 s) {
    House h(s);
    h.runFor(kAwake);
    ASSERT_TRUE(h.at("Player").activeInHierarchy());
    h.takeOver();
    CheckExitDoor& door = h.door();
    const bool extra = s.mode == Hard || s.mode == Extreme;
    EXPECT_EQ(door.hardLockActivated, extra);
    EXPECT_EQ(h.shown("ExtraLockExtreme"), s.mode == Extreme);

    // The cage: the hand wheel fitted (it is used up), then turned.
    removeLock(h, {"HandWheelPlace", kOutside, {11.25f, 1.3f, 2.6f}, "doorburwheel", "NeedHandWheelText"});
    EXPECT_EQ(carrying(h), nullptr);
    GameObject& wheel = h.named("HandWheelInPlace");
    ASSERT_TRUE(h.lookAt(kOutside, {11.25f, 1.3f, 2.66f}, wheel));
    if (extra) {
        // The screw plate holds the wheel until the wrench takes its screw out.
        ASSERT_TRUE(h.press("SpinnButton"));
        EXPECT_TRUE(wheel.getComponent<Animation>()->isPlaying("handWheelBlocked"));
        EXPECT_TRUE(h.shown("CantDoThatYetText"));
        EXPECT_FALSE(door.burBort);
        removeLock(h,
                   {"Screw", {10.45f, kEyeHeight, 3.8f}, {10.45f, 1.3f, 2.64f}, "wrench", "NeedwrenchText"});
        EXPECT_NE(carrying(h), nullptr);  // the wrench is kept
        ASSERT_TRUE(h.lookAt(kOutside, {11.25f, 1.3f, 2.66f}, wheel));
    }
    ASSERT_TRUE(h.press("SpinnButton"));
    EXPECT_TRUE(door.burBort);
    h.runFor(2);
    EXPECT_FALSE(h.shown("BurDoorClosed"));
    EXPECT_TRUE(h.shown("BurDoorOpen"));

    // Inside the cage: in extreme mode the bars go up first, with the special key.
    if (s.mode == Extreme) {
        removeLock(h, {"SpecialKeyHole", kInside, {12.25f, 1.4f, 0.2f}, "specialkey", "NeedspecialKeyText"});
        EXPECT_TRUE(h.shown("SpecialKeyInPlace"));
        h.runFor(2.2);
    }
    // The handle goes on first; pressed with the locks still on, it only shows the hint.
    removeLock(h, {"DoorHandlePlace", kInside, {11.6f, 1.35f, 0.11f}, "handle", "NeedDoorHandleText"});
    GameObject& handle = h.named("DoorHandlePlace");
    EXPECT_EQ(handle.tag(), "LeaveHouse");
    EXPECT_TRUE(h.shown("DoorHandleMainDoor"));
    ASSERT_TRUE(h.lookAt(kInside, {11.6f, 1.35f, 0.11f}, handle));
    ASSERT_TRUE(h.press());
    h.frames(1);
    EXPECT_TRUE(h.shown("CantopenDoorYetText"));
    EXPECT_FALSE(h.ray().playerTaken);
    EXPECT_TRUE(h.shown("Buttons"));
    h.runFor(3.2);
    EXPECT_FALSE(h.shown("CantopenDoorYetText"));

    // The planks: the first falls and leaves the flag clear, the second sets it.
    removeLock(h, {"Planka1", kInside, {10.3f, 1.0f, 0.2f}, "crowbar", "NeedCrowbarText"});
    EXPECT_FALSE(door.plankorBort);
    GameObject& plank2 = h.named("Planka2");
    ASSERT_TRUE(h.lookAt(kInside, {10.3f, 2.1f, 0.2f}, plank2));
    ASSERT_TRUE(h.press());
    EXPECT_TRUE(door.plankorBort);
    EXPECT_FALSE(plank2.getComponent<Rigidbody>()->isKinematic());

    removeLock(h, {"Padlock", kInside, {11.0f, 1.45f, 0.28f}, "padlockkey", "NeedPadlockKeyText"});
    EXPECT_TRUE(door.hangLockBort);
    EXPECT_TRUE(h.named("ChainMainDoor").getComponent<Animation>()->isPlaying("ChainMainDoor"));

    h.frames(30);  // the padlock has fallen out of the way
    EXPECT_TRUE(h.shown("RedLamp"));
    removeLock(h, {"Kabel", kInside, {10.4f, 1.9f, 0.3f}, "avbitare", "NeedCuttingPliersText"});
    EXPECT_TRUE(door.electricityBort);
    EXPECT_FALSE(h.shown("RedLamp"));
    EXPECT_TRUE(h.shown("GreenLamp"));
    EXPECT_FALSE(h.shown("ElectricityHolder"));
    ASSERT_TRUE(door.allLocksOff());

    // The way out: control goes at once, black within 0.1 s, the closing scene 5 s after.
    for (const char* e : {"MorglaParent", "KrumloParent"}) h.at(e).setActive(true);
    ASSERT_TRUE(h.lookAt(kInside, {11.6f, 1.35f, 0.11f}, handle));
    const double pressedAt = h.engine.time();
    ASSERT_TRUE(h.press());
    EXPECT_TRUE(h.ray().playerTaken);
    EXPECT_FALSE(h.shown("Buttons"));
    EXPECT_FALSE(h.at("MorglaParent").getComponent<EnemyAIMorgla>()->enabled());
    EXPECT_FALSE(h.at("KrumloParent").getComponent<EnemyAIKrumlo>()->enabled());
    EXPECT_EQ(h.at("Player").getComponent<FPSControllerNEW>()->forwardSpeed, 0);
    h.runFor(0.1 - (h.engine.time() - pressedAt));
    EXPECT_FLOAT_EQ(h.at("HUD/BlackScreen").getComponent<UiImage>()->color.a, 1.0f);
    const double toEnd = (h.engine.time() - pressedAt) + h.runUntilScene("EndScene", 6);
    ASSERT_EQ(h.engine.scene().name(), "EndScene");
    EXPECT_NEAR(toEnd, 5.0, 0.05);

    // The closing film, 17 s, then the menu.
    const double film = h.runUntilScene("Menu", 20);
    EXPECT_EQ(h.engine.scene().name(), "Menu");
    EXPECT_NEAR(film, 17.0, 0.1);
}

}  // namespace

TEST(ExitDoor, SetOneNormalGoesOutThroughTheFrontDoorToTheFilmAndTheMenu) {
    escape({Normal, 1, 0, 0});
}

TEST(ExitDoor, SetThreeExtremeNeedsTheWrenchAndTheSpecialKeyToo) {
    escape({Extreme, 3, 0, 0});
}

TEST(ExitDoor, TheExtraLocksFollowTheModeAndTheSwitch) {
    struct Case {
        int mode, twoLocks;
        bool hard, extreme;
    } cases[] = {
        {Normal, 0, false, false}, {Normal, 1, true, true},     {Easy, 0, false, false},
        {Easy, 1, true, true},     {Hard, 0, true, false},      {Hard, 1, true, true},
        {Extreme, 0, true, true},  {Practice, 0, false, false}, {Practice, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", extra locks " << c.twoLocks);
        House h({c.mode, 1, c.twoLocks, 0});
        h.frames(2);
        EXPECT_EQ(h.shown("ExtraLockHard"), c.hard);
        EXPECT_EQ(h.shown("ExtraLockExtreme"), c.extreme);
        EXPECT_EQ(h.door().hardLockActivated, c.hard);
    }
}

TEST(ExitDoor, PracticeTakesBothEnemiesOutAndTheEnemiesKeyKeepsTheOtherOneOut) {
    House practice({Practice, 1, 0, 0});
    practice.frames(1);
    EXPECT_TRUE(practice.outOfGame("Morgla"));
    EXPECT_TRUE(practice.outOfGame("Krumlo"));

    // Only Krumlo plays: whatever turns Morgla back on, she is out again the next frame.
    House onlyKrumlo({Normal, 1, 0, 2});
    onlyKrumlo.runFor(kAwake);
    EXPECT_TRUE(onlyKrumlo.outOfGame("Morgla"));
    EXPECT_FALSE(onlyKrumlo.outOfGame("Krumlo"));
    onlyKrumlo.bringBack("Morgla");
    onlyKrumlo.frames(1);
    EXPECT_TRUE(onlyKrumlo.outOfGame("Morgla"));
}

// The uses away from the front door: containers opened with their keys (which stay in the hand),
// the attic's chained box, the sewer's locker, lever and grating, the boat's parts (used up, with
// their flags for the boat), the fuel tank left to the boat, and the diary that moves the bookcase.
TEST(ItemUses, TheContainersTheSewerTheBoatAndTheDiary) {
    House h({Normal, 1, 0, 0});
    h.runFor(kAwake);
    h.takeOver();
    CheckExitDoor& door = h.door();
    auto pressOn = [&](const char* name) {
        GameObject& o = h.named(name);
        EXPECT_TRUE(h.aim(o)) << name << " cannot be seen";
        EXPECT_TRUE(h.press()) << name << ": no hand button";
        return &o;
    };
    auto playing = [&](GameObject* o, const char* clip) {
        return o->getComponent<Animation>()->isPlaying(clip);
    };

    // The safe: refused with its locked sound, then opened; the key stays.
    const double before = h.engine.time();
    GameObject* safe = pressOn("SafeDoor");
    EXPECT_TRUE(h.shown("NeedSafeKeyText"));
    EXPECT_EQ(h.played("safeDoorLockedSound", before), 1);
    h.take("safekey");
    pressOn("SafeDoor");
    EXPECT_TRUE(playing(safe, "SafeDoorOpen"));
    EXPECT_EQ(safe->tag(), "Untagged");
    EXPECT_TRUE(h.hand().havesafekey);

    // The weapon locker: its extra shells for normal mode; the key stays.
    h.take("weaponkey");
    GameObject* locker = pressOn("WeaponLockerDoor");
    EXPECT_TRUE(playing(locker, "WeaponLockerDoorOpen"));
    EXPECT_TRUE(h.hand().haveweaponKey);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(h.shown("ExtraAmmo" + std::to_string(i)), i <= 3) << i;

    // The chained box: the first chain leaves it hanging, the second lets it fall.
    h.take("avbitare");
    pressOn("ChainVind1");
    EXPECT_EQ(h.ray().chainCounter, 1);
    EXPECT_TRUE(h.named("BoxLockVind").getComponent<Rigidbody>()->isKinematic());
    pressOn("ChainVind2");
    EXPECT_FALSE(h.named("BoxLockVind").getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(h.shown("PushboxLockVind"));
    EXPECT_TRUE(h.shown("NOS"));

    // The sewer locker: its padlock, then the door, then the lever that opens the grating.
    h.take("padlockkey");
    GameObject* padlock = pressOn("PadlockKloak");
    EXPECT_EQ(padlock->tag(), "Untagged");
    EXPECT_EQ(h.named("KloakLockerDoor").tag(), "kloaklocker");
    EXPECT_TRUE(h.shown("KloakSpak"));
    h.frames(60);
    GameObject* lockerDoor = pressOn("KloakLockerDoor");
    EXPECT_TRUE(playing(lockerDoor, "kloakLockerOpen"));
    h.frames(90);
    GameObject* lever = pressOn("KloakSpak");
    EXPECT_TRUE(playing(lever, "kloakSpak"));
    EXPECT_TRUE(door.grindBoatBort);
    EXPECT_TRUE(h.shown("GrindWaterSound"));

    // The boat's parts are used up and recorded for the boat.
    h.take("boatratt");
    pressOn("BoatRattPlace");
    EXPECT_TRUE(door.rattBoatOK);
    EXPECT_EQ(carrying(h), nullptr);
    EXPECT_TRUE(h.shown("BoatRattInPlace"));
    h.take("sparkplug");
    pressOn("SparkPlugPlace");
    EXPECT_TRUE(door.sparkPlugOK);
    EXPECT_EQ(carrying(h), nullptr);
    EXPECT_TRUE(h.shown("SparkPlugInPlace"));
    // At the fuel tank the hand shows only the ring: filling it is the boat's business.
    h.take("gascan");
    ASSERT_TRUE(h.aim(h.named("GasolinePlace")));
    EXPECT_TRUE(h.shown("MittenRing"));
    EXPECT_FALSE(h.shown("HandButton"));
    EXPECT_FALSE(door.gasolineOK);

    // The diary tilts; 2 s later the bookcase slides away with its sound for 5 s.
    GameObject* diary = pressOn("Diary");
    EXPECT_TRUE(playing(diary, "diaryMove"));
    h.runFor(2.05);
    EXPECT_TRUE(playing(&h.named("Bokhylla"), "BokhyllaMove"));
    EXPECT_TRUE(h.shown("BokhyllaSound"));
    h.runFor(5.05);
    EXPECT_FALSE(h.shown("BokhyllaSound"));
}

TEST(ItemUses, TheWeaponLockerHoldsExtraShellsByMode) {
    struct Case {
        int mode, shells;
    } cases[] = {{Normal, 3}, {Easy, 5}, {Hard, 1}, {Extreme, 0}, {Practice, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        House h({c.mode, 2, 0, 0});
        h.runFor(kAwake);
        h.takeOver();
        h.take("weaponkey");
        ASSERT_TRUE(h.aim(h.named("WeaponLockerDoor")));
        ASSERT_TRUE(h.press());
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(h.shown("ExtraAmmo" + std::to_string(i)), i <= c.shells) << i;
    }
}
