// The door family: every member follows the clips played on it (tags, sounds, collider, carving,
// lock spots, routines); the room door's own cases (rattle once per press, a quick open and close,
// the unlock sound, practice mode, the day reset on a closed door); and the enemies' door ray on a
// fixture of one agent before one door, row by row.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/common/fieldAccess.h"
#include "game/house/EnemyDoorRay.h"
#include "game/house/OpenCloseDoors.h"

using namespace morgla;

// A stand-in for an enemy at a door: the door fields the two enemies share, a target it walks
// to every step and a `newNav()` that sends it home, as a new way point would.
#define DoorRayWalker_FIELDS(X)                       \
    X(Ref<GameObject>, doorRay, )                     \
    X(Ref<NavMeshAgent>, navComponent, )              \
    X(Ref<GameObject>, animationHolder, , MayBeEmpty) \
    X(Ref<GameObject>, target, )                      \
    X(Ref<GameObject>, home, )                        \
    X(float, seeClosedDoorTimer, 0)                   \
    X(bool, morglaSeeDoor, false)                     \
    X(bool, morglaSeeLockedDoor, false)               \
    X(bool, stopSeeLockedDoor, false)                 \
    X(bool, seePlayer, false)                         \
    X(bool, seePlayerTimer, false)                    \
    X(float, timerSee, 0)                             \
    X(float, safeTimer, 0)                            \
    X(bool, morglaIsFollow, false)                    \
    X(bool, playerHiding, false)                      \
    X(bool, morglaHearObject, false)                  \
    X(float, walkSpeed, 0)                            \
    X(float, walkAnimSpeed, 0)                        \
    X(float, morglasFollowSpeed, 0)                   \
    X(float, morglasAnimFollowSpeed, 0)               \
    X(float, number, 0)                               \
    X(bool, playerGetCaught, false)                   \
    X(bool, krumloGetPlayer, false)                   \
    X(bool, monsterGetPlayer, false)                  \
    X(bool, hitByArrow, false)                        \
    X(bool, hitByGun, false)                          \
    X(bool, hitByIronLady, false)                     \
    X(bool, playerHaveTeddy, false)                   \
    X(int, newNavCalls, 0)
// Each fixed step heads for `target` and then hands the walker itself to `EnemyDoorRay::step`,
// which works on its fields and calls back into it. The counter and the swapped target are what
// the tests read to tell a walker that turned back from one that waited and went through.
class DoorRayWalker : public Behaviour {
  public:
    MORGLA_FIELDS(DoorRayWalker)
    void start() override { navComponent->speed = walkSpeed; }
    // The target is read afresh each step, so a change made by `newNav()` reaches the agent at the
    // next fixed step. With no target the last destination stands, and the door ray still runs.
    void fixedUpdate() override {
        if (target) navComponent->setDestination(target->transform().position());
        EnemyDoorRay::step(*this);
    }
    // Only swaps the target; the agent gets the new destination in `fixedUpdate()`. The speed is
    // set again because a walker held at a door can have speed 0, and a new destination alone
    // would not get it moving.
    void newNav() {
        ++newNavCalls;
        target = home;
        navComponent->speed = walkSpeed;
    }
    static void declare(ClassDecl<DoorRayWalker>& d) { declareFields(d); }
};
MORGLA_REGISTER(DoorRayWalker)

namespace {

// Counts the record's entries with exactly this clip name, each match adding 1. The count runs
// from the last `Audio::clearRecord()`, so the rigs clear the record at the end of their set-up
// and a test starts from 0.
int played(const std::string& clip) {
    int n = 0;
    for (const auto& p : Audio::record()) n += p.clip == clip;
    return n;
}

// Sets fields of a component by name from scene data; object paths name `self` ("." ) or a child.
class Wiring : public FieldReader {
  public:
    explicit Wiring(GameObject& self) : self_(self) {}
    // A field that can't be read fails the running test but does not stop it, so several bad
    // fields of one row are reported together.
    void error(const std::string& message) override { ADD_FAILURE() << message; }
    // "." is handled apart because it means the object itself, while other paths are looked up
    // below it. A path that leads nowhere assigns null and reports nothing here.
    void resolveObject(const std::string& path, std::function<void(GameObject*)> assign) override {
        Transform* t = path == "." ? &self_.transform() : self_.transform().find(path);
        assign(t ? &t->gameObject() : nullptr);
    }
    // Names of templates and assets pass unchecked, so the tables below can name sounds without
    // any sound file being there.
    bool templateExists(const std::string&) override { return true; }
    bool assetExists(const std::string&, const std::string&) override { return true; }
    // Goes through the class's own field table, so values are read as the field's type demands. An
    // unknown name ends the call at once, as `ASSERT_NE` returns from the function: the fields
    // after it stay unset.
    void set(Component& c, const json& values) {
        for (auto& [name, value] : values.items()) {
            const FieldInfo* f = c.classInfo().field(name);
            ASSERT_NE(f, nullptr) << c.className() << " has no field " << name;
            f->read(c, value, *this);
        }
    }

  private:
    GameObject& self_;
};

// A turn from 0 to -90 degrees about y, used for opening, closing and rattling alike, so the
// leaf's angle doesn't tell which clip ran; tests go by tags, sounds and clip names. `json::array`
// keeps the single curve inside a list, where bare braces round one object may be taken as that
// object itself.
json swingClip(float seconds) {
    return {{"curves",
             json::array({{{"property", "rotation"}, {"keys", {{0, {0, 0, 0}}, {seconds, {0, -90, 0}}}}}})}};
}

}  // namespace

// ---- The family ----------------------------------------------------------------------------------

namespace {

// One row of the table: what to build and what to expect of it. Rows are filled by position, so a
// field added or moved here shifts the meaning of the values after it in each row.
struct Member {
    // Looked up in the `ClassRegistry`, so it must be the registered class name, odd capitals
    // included.
    const char* cls;
    const char* open;
    const char* close;
    const char* rattle;  // null: none
    // The tag the door starts with and must have again once closed, which is why a member that
    // locks itself again has its locked tag here.
    const char* closedTag;
    const char* openTag;
    // Seconds from the start of the clip to the new tag. They are the behaviour's own waits and
    // not clip lengths: the rig's open and close clips last 0.15 s, while these run from 0.2 to 1
    // s.
    float openWait, closeWait;
    json fields;             // sounds and references, by field name
    const char* openSound;   // the sound of opening from the closed tag
    const char* closeSound;  // null: none
    // In order: the collider is off while the door moves; the obstacle carves from the start of
    // opening until the door has closed; the two lock spots lose their tag until then.
    bool switchesCollider, carves, lockSpots;
    const char* selfClose;  // the clip it closes itself with, or null
};

// Keys are field names and must match the class letter for letter. The values are sound names,
// except the last, which is an object path that `Wiring` resolves to the door itself.
const json kRoomSounds = {{"doorOpen", "doorOpen"},
                          {"doorClose", "doorClose"},
                          {"doorLockedLjud", "doorLockedLjud"},
                          {"doorUnLockedLjud", "doorUnLockedLjud"},
                          {"Innerdoor", "."}};
// Takes `a` by value, so the shared constant stays as it is for the next row. Where both have a
// key, the value of `b` wins.
json with(json a, const json& b) {
    a.update(b);
    return a;
}
const json kSimple = {{"doorLjud", "cabinetOpen"}, {"doorLjudClose", "cabinetClose"}, {"Innerdoor", "."}};
const json kGlass = {{"doorLjud", "glassDoor"}, {"Innerdoor", "."}};
const json kDrawer = {{"LodaUt", "LodaUt"}, {"LodaIn", "LodaIn"}};
// The field is `doorljud` here and `doorLjud` in the sets above; `Wiring::set` fails on a name the
// class does not have.
const json kShower = {{"doorljud", "showerDoor"}};

// Built on the first call and shared after that. The room door must stay the first row, since
// `RoomDoorCases` takes it by index 0.
const std::vector<Member>& members() {
    static const std::vector<Member> m = {
        {"OpenCloseDoors", "HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked", "innerdoorClosed",
         "innerdoorOpen", 0.6f, 0.6f,
         with(kRoomSounds, {{"doorlockCollider1", "LockSpot1"}, {"doorlockCollider2", "LockSpot2"}}),
         "doorOpen", "doorClose", false, true, true, nullptr},
        // Locked: it opens with the unlock sound, and closes locked again (its `tagName`).
        {"OpenCloseSecDoor", "HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked", "innerdoorLocked",
         "innerdoorOpen", 1, 1,
         with(kRoomSounds, {{"doorlockCollider1", "LockSpot1"}, {"doorlockCollider2", "LockSpot2"}}),
         "doorUnLockedLjud", "doorClose", false, true, true, nullptr},
        {"OpenCloseSmallDoors",
         "SmallDoorOpen",
         "SmallDoorClose",
         "SmallDoorLocked",
         "smalldoorClosed",
         "smalldoorOpen",
         1,
         1,
         {{"doorOpen", "doorOpen"},
          {"doorClose", "doorClose"},
          {"doorLockedLjud", "doorLockedLjud"},
          {"Innerdoor", "."}},
         "doorOpen",
         "doorClose",
         false,
         true,
         false,
         nullptr},
        {"OpenCloseDoorVind", "InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked", "innerdoorLocked",
         "innerdoorOpen", 1, 1, kRoomSounds, "doorUnLockedLjud", "doorClose", false, true, false,
         "InnerdoorClose"},
        {"OpenCloseBackdoor", "BackDoorOpen", "BackDoorClose", "BackDoorLocked", "innerdoorLocked",
         "innerdoorOpen", 1, 1, kRoomSounds, "doorUnLockedLjud", "doorClose", false, true, false,
         "InnerdoorClose"},
        {"OpenCloseGarde1", "GarderobOpen", "GarderobClose", nullptr, "gardedoorclosed", "gardedooropen",
         0.3f, 0.2f, kSimple, "cabinetOpen", "cabinetClose", true, true, false, nullptr},
        {"OpenCloseKyl", "WardrobeOpen", "WardrobeClose", nullptr, "lockerdoorclosed", "lockerdooropen", 0.5f,
         0.5f, kSimple, "cabinetOpen", "cabinetClose", true, true, false, nullptr},
        {"openCloseCabinetdoor", "CabinetDoorOpen", "CabinetDoorClose", nullptr, "cabinetdoorclosed",
         "cabinetdooropen", 0.5f, 0.5f, kSimple, "cabinetOpen", "cabinetClose", true, true, false, nullptr},
        {"OpenCloseKitchenDoor1", "KitchenDoorOpen", "KitchenDoorClose", nullptr, "kitchendoorclosed",
         "kitchendoorOpen", 0.5f, 0.5f, kSimple, "cabinetOpen", "cabinetClose", true, true, false, nullptr},
        {"OpenCloseKitchenDoor2",
         "KitchenDoor2Open",
         "KitchenDoor2Close",
         nullptr,
         "kitchenDoor2Closed",
         "kitchenDoor2Open",
         0.5f,
         0.5f,
         {{"doorLjud", "cabinetOpen"}},
         "cabinetOpen",
         "cabinetOpen",
         true,
         false,
         false,
         nullptr},
        {"openCloseVitrindoorR", "VitrindoorHallOpen", "VitrindoorHallClose", nullptr, "vitrindoorRclosed",
         "vitrindoorRopen", 1, 1, kGlass, "glassDoor", "glassDoor", true, true, false, nullptr},
        {"openCloseVitrindoorVRL", "VitrindoorVRLOpen", "VitrindoorVRLClose", nullptr, "vitrindoorVRLclosed",
         "vitrindoorVRLopen", 1, 1, kGlass, "glassDoor", "glassDoor", true, true, false, nullptr},
        {"openCloseVitrindoorVRR", "VitrindoorVRROpen", "VitrindoorVRRClose", nullptr, "vitrindoorVRRclosed",
         "vitrindoorVRRopen", 1, 1, kGlass, "glassDoor", "glassDoor", true, true, false, nullptr},
        {"OpenCloseLoda1", "drawerOpen", "drawerClose", nullptr, "drawerclosed", "draweropen", 0.5f, 0.5f,
         kDrawer, "LodaUt", "LodaIn", false, false, false, nullptr},
        {"OpenCloseLoda2", "Loda2Open", "Loda2Close", nullptr, "loda2Closed", "loda2Open", 0.5f, 0.5f,
         kDrawer, "LodaUt", "LodaIn", false, false, false, nullptr},
        {"openCloseDuschkabinL", "DCdoorLopen", "DCdoorLclose", nullptr, "cabinLclose", "cabinLopen", 1, 1,
         kShower, "showerDoor", "showerDoor", false, false, false, nullptr},
        {"openCloseDuschkabinR", "DCdoorRopen", "DCdoorRClose", nullptr, "cabinRclose", "cabinRopen", 1, 1,
         kShower, "showerDoor", "showerDoor", false, false, false, nullptr},
    };
    return m;
}

// One door of a member, built in code: clips, a source, a solid collider, an obstacle, lock spots.
struct DoorRig {
    // Each rig has an engine of its own, so no door or tag carries over from one member to the
    // next. The pointers below lead into this engine's scene and are good only as long as the rig
    // lives.
    Engine engine;
    GameObject* door = nullptr;
    Component* behaviour = nullptr;
    Animation* anim = nullptr;

    // The order matters: settings before the door exists, then tag, children and components, then
    // the behaviour, and last its fields, whose paths need the children to be there.
    explicit DoorRig(const Member& m, std::function<void(SettingsStore&)> prepare = {}) {
        engine.installSystems();
        // Runs before the door is created because the practice case expects the obstacle to be off
        // from creation; a setting written later would come too late for that.
        if (prepare) prepare(engine.settings());
        door = &engine.scene().create("Door");
        door->setTag(m.closedTag);
        // Every member gets the two spots, also those that don't use them; the tests look at them
        // only where `lockSpots` is set.
        for (const char* spot : {"LockSpot1", "LockSpot2"})
            engine.scene().create(spot, door).setTag("placedoorlock");
        anim = &door->addComponent<Animation>();
        json clips = {{m.open, swingClip(0.15f)}, {m.close, swingClip(0.15f)}};
        if (m.rattle) clips[m.rattle] = swingClip(0.3f);
        // For `OpenCloseDoorVind` this is the close clip again and rewrites the same entry.
        // `OpenCloseBackdoor` closes itself with another clip than its `BackDoorClose`, so it gets
        // one more.
        if (m.selfClose) clips[m.selfClose] = swingClip(0.15f);
        EXPECT_TRUE(anim->setClips(clips).empty());
        door->addComponent<AudioSource>();
        door->addComponent<BoxCollider>();
        door->addComponent<NavMeshObstacle>();
        behaviour = &door->addComponent(*ClassRegistry::instance().find(m.cls));
        Wiring(*door).set(*behaviour, m.fields);
        // Lets the new components start up and settle before the record is cleared, so a sound
        // made on the way is not counted in a test.
        frames(2);
        Audio::clearRecord();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // Rounds to the nearest whole frame, since a plain cast would drop a frame when the product
    // falls just short. For example, 0.65 s gives 39 + 0.5, cut to 39 frames.
    void runFor(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    json field(const char* name) { return fieldOf(*door, behaviour->className(), name); }
    bool carving() { return door->getComponent<NavMeshObstacle>()->carving; }
    bool colliderOn() { return door->getComponent<BoxCollider>()->enabled(); }
    // Both tags in one string, first spot first, so one comparison checks the pair and a failure
    // shows both.
    std::string spots() {
        return door->transform().find("LockSpot1")->gameObject().tag() + "," +
               door->transform().find("LockSpot2")->gameObject().tag();
    }
};

}  // namespace

// Takes each row through one full cycle on a fresh rig: close at rest, open, close, then rattle
// where it has one. Each stage starts from the state the last one left, and the sound counts add
// up over the whole cycle.
TEST(DoorFamily, EveryMemberFollowsTheClipsPlayedOnIt) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.cls);
        DoorRig r(m);
        // The day reset's close on a door at rest changes nothing.
        r.anim->play(m.close);
        // Longer than the longest closing wait in the table, 1 s, so a routine started by mistake
        // would have ended and left its mark.
        r.runFor(1.5);
        EXPECT_EQ(r.door->tag(), m.closedTag);
        EXPECT_TRUE(Audio::record().empty());

        r.anim->play(m.open);
        r.frames(1);
        // A moving door has no door tag at all, so nothing that goes by the open or closed tag can
        // take it for either.
        EXPECT_EQ(r.door->tag(), "Untagged");
        // The classes differ in how they spell this field, so the one that the class declares is
        // read.
        EXPECT_EQ(r.field(r.behaviour->classInfo().field("DoorOpen") ? "DoorOpen" : "doorOpen"), true);
        EXPECT_EQ(played(m.openSound), 1);
        EXPECT_EQ(r.carving(), m.carves);
        EXPECT_EQ(r.colliderOn(), !m.switchesCollider);
        if (m.lockSpots) {
            EXPECT_EQ(r.spots(), "Untagged,Untagged");
        }
        // With the frame above, a wait of 0.6 s makes 1 + 39 frames, about 0.67 s: just past the
        // moment the open tag is due.
        r.runFor(m.openWait + 0.05);
        EXPECT_EQ(r.door->tag(), m.openTag);
        EXPECT_TRUE(r.colliderOn());
        EXPECT_EQ(played(m.openSound), 1) << "one sound per clip start";

        if (m.selfClose) {
            // Closes itself 3 s after taking its open tag, back to locked.
            r.runFor(3.05);
            // For a wait of 1 s the open tag comes at about 1 s and this check at about 4.12 s.
            // The close began near 4 s and ends near 5 s, so the door must be found in motion.
            EXPECT_EQ(r.door->tag(), "Untagged");
        } else {
            r.anim->play(m.close);
            r.frames(1);
            EXPECT_EQ(r.door->tag(), "Untagged");
        }
        // A member with one sound for both ways has played it twice by now, as with `glassDoor`;
        // others have played the closing sound once. Making one side a `std::string` compares the
        // text and not the two pointers.
        EXPECT_EQ(played(m.closeSound), std::string(m.closeSound) == m.openSound ? 2 : 1);
        EXPECT_EQ(r.carving(), m.carves) << "carving holds until the door has closed";
        r.runFor(m.closeWait + 0.05);
        EXPECT_EQ(r.door->tag(), m.closedTag);
        EXPECT_FALSE(r.carving());
        EXPECT_TRUE(r.colliderOn());
        if (m.lockSpots) {
            EXPECT_EQ(r.spots(), "placedoorlock,placedoorlock");
        }

        if (m.rattle) {
            // A rattle: one sound per start, however long the clip runs; none while one runs.
            r.anim->play(m.rattle);
            // The clip lasts 0.3 s, or 18 frames, so after 30 frames it is over. The second start
            // still must add no sound: a rattle counts as running for longer than its clip.
            r.frames(30);
            r.anim->play(m.rattle);
            r.frames(5);
            EXPECT_EQ(played("doorLockedLjud"), 1);
            // Long enough for the first rattle to have ended, so the next start is a new one and
            // brings the count to 2.
            r.runFor(1.5);
            r.anim->play(m.rattle);
            r.frames(2);
            EXPECT_EQ(played("doorLockedLjud"), 2);
            EXPECT_EQ(r.door->tag(), m.closedTag) << "a rattle leaves the door shut";
        }
    }
}

// Works on the first row, whose waits are 0.6 s both ways. Each block has its own rig, so tags and
// sound counts start anew.
TEST(DoorFamily, RoomDoorCases) {
    const Member& room = members()[0];
    {
        SCOPED_TRACE("opened and closed within its wait: closed once both routines have run");
        DoorRig r(room);
        r.anim->play(room.open);
        r.runFor(0.3);
        r.anim->play(room.close);
        r.runFor(0.35);  // the opening routine has run, the closing one not yet
        // The open clip started at 0 s and the close clip at 0.3 s. At 0.65 s the opening routine,
        // due at 0.6 s, has set its tag although the door is already closing; the closing one is
        // due at 0.9 s. The check after it falls at 0.95 s.
        EXPECT_EQ(r.door->tag(), "innerdoorOpen");
        EXPECT_EQ(r.spots(), "Untagged,Untagged");
        r.runFor(0.3);
        EXPECT_EQ(r.door->tag(), "innerdoorClosed");
        EXPECT_EQ(r.spots(), "placedoorlock,placedoorlock");
        EXPECT_EQ(r.field("DoorMoving"), false);
    }
    {
        SCOPED_TRACE("a locked room door opens with the unlock sound and closes unlocked");
        DoorRig r(room);
        // Set after the rig is built, so the door must go by the tag it has when the clip starts
        // and not by the one it was created with.
        r.door->setTag("innerdoorLocked");
        r.anim->play(room.open);
        r.runFor(1);
        r.anim->play(room.close);
        r.runFor(1);
        EXPECT_EQ(played("doorUnLockedLjud"), 1);
        EXPECT_EQ(played("doorOpen"), 0);
        // Unlike `OpenCloseSecDoor` in the table, which goes back to its locked tag, this class
        // ends closed and unlocked.
        EXPECT_EQ(r.door->tag(), "innerdoorClosed");
    }
    {
        SCOPED_TRACE("practice: the door's own obstacle is off from creation, its carving still follows");
        DoorRig r(room, [](SettingsStore& s) { s.setInt("DiffData", 4); });
        auto* obstacle = r.door->getComponent<NavMeshObstacle>();
        EXPECT_FALSE(obstacle->enabled());
        // The reference must still lead to the door's own object although the obstacle is
        // disabled, as the next check needs the behaviour to reach it.
        EXPECT_EQ(r.field("obs"), "Door");
        r.anim->play(room.open);
        r.frames(1);
        EXPECT_TRUE(obstacle->carving);
    }
}

// Uses the `RoomDoor` template and not a rig, because the test needs both the solid leaf and the
// volume around it, with a player body that moves in and out.
TEST(DoorFamily, APlayerInTheSwingOfAMovingDoorPassesThroughAndCollidesWithItAtRest) {
    Engine engine;
    engine.installSystems();
    GameObject* door = instantiate("RoomDoor", {0, 0, 0}, Quat{1, 0, 0, 0});
    ASSERT_NE(door, nullptr);
    GameObject& player = engine.scene().create("Player");
    player.setTag("Player");
    auto& body = player.addComponent<CharacterBody>();
    body.setRadius(0.45f);
    body.setHeight(2.4f);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    };
    // The solid box among the door's colliders. Trigger boxes are skipped, since collision is
    // ignored for the leaf and not for the volume that notices the player.
    Collider* leaf = nullptr;
    for (auto& c : door->components())
        if (auto* col = dynamic_cast<BoxCollider*>(c.get()); col && !col->isTrigger()) leaf = col;
    ASSERT_NE(leaf, nullptr);
    // Away from the door; then, while it opens towards him, in its volume.
    player.transform().setPosition({0.65f, 1.2f, 5});
    frames(2);
    // The door has to be moving before the player is put into its volume; one frame is enough for
    // the behaviour to take up the clip.
    door->getComponent<Animation>()->play("HouseDoorOpen");
    frames(1);
    player.transform().setPosition({0.65f, 1.2f, 0.75f});
    // A few frames for physics to see the overlap and for the door to answer it, yet only 0.05 s,
    // so the door is still moving at the check.
    frames(3);
    EXPECT_TRUE(Physics::collisionIgnored(*leaf, body)) << "passed through while it moves";
    frames(60);
    EXPECT_EQ(door->tag(), "innerdoorOpen");
    // At rest: out of the volume and in again, and the leaf is solid to him once more.
    door->getComponent<Animation>()->play("HouseDoorClose");
    frames(60);
    EXPECT_EQ(door->tag(), "innerdoorClosed");
    // The player is taken out first so that the next step is a fresh entry, made this time with
    // the door at rest.
    player.transform().setPosition({0.65f, 1.2f, 5});
    frames(2);
    player.transform().setPosition({0.65f, 1.2f, 0.75f});
    frames(2);
    EXPECT_FALSE(Physics::collisionIgnored(*leaf, body));
}

// ---- The enemies' door ray -------------------------------------------------------------------------

namespace {

// One walker before one room door in a doorway: it walks from the south to "Far" north of the
// door; `newNav()` sends it "Home", south.
struct DoorRayRun {
    // The scene comes from a fixture file, and the pointers below lead into it, so they hold only
    // while this engine does. North is +z: the walker starts at negative z and is through the
    // doorway once z is well above 0.
    Engine engine;
    DoorRayWalker* walker = nullptr;
    GameObject* door = nullptr;
    NavMeshAgent* agent = nullptr;

    explicit DoorRayRun(const char* doorTag, std::function<void(DoorRayWalker&)> set = {}) {
        // Comes before the load so that what the scene file refers to in this directory can be
        // found.
        addSceneDir(MORGLA_TEST_DIR "/fixtures");
        engine.installSystems();
        engine.loadSceneFile(MORGLA_TEST_DIR "/fixtures/DoorRay.json");
        walker = engine.scene().byPath("Walker")->getComponent<DoorRayWalker>();
        door = engine.scene().byPath("DoorFrame/Door");
        agent = walker->navComponent.get();
        // The tag alone decides which kind of door the ray meets; the scene is the same in all the
        // tests.
        door->setTag(doorTag);
        // Runs after the load, which would otherwise overwrite the values, and before the first
        // frame run here, so the walker has them from its first step.
        if (set) set(*walker);
        Audio::clearRecord();
    }
    void runFor(double s) {
        // Counts by the engine's clock. The small margin in the loop keeps rounding in the summed
        // frame times from adding one frame too many.
        double end = engine.time() + s;
        while (engine.time() < end - 1e-6) engine.frame(1.0 / 60);
    }
    // Runs until `done` holds, at most `limit` seconds; returns the time it took, or nothing.
    std::optional<double> runUntil(const std::function<bool()>& done, double limit) {
        double start = engine.time();
        // The condition is tested before each frame, so one that already holds returns 0 s, which
        // still counts as a result, as an optional holding 0 is true. A condition that comes true
        // in the very last frame is not seen.
        while (engine.time() - start < limit) {
            if (done()) return engine.time() - start;
            engine.frame(1.0 / 60);
        }
        return std::nullopt;
    }
    float z() const { return walker->transform().position().z; }
    bool doorPlaying(const char* clip) { return door->getComponent<Animation>()->isPlaying(clip); }
    // Compares with exactly zero, so an agent still creeping or slowing down does not count as
    // standing.
    bool standing() const { return agent->velocity() == Vec3(0); }
};

}  // namespace

TEST(EnemyDoorRay, AClosedDoorHoldsTheEnemyTwoSecondsThenItOpensAndWalksOn) {
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "player in sight: not stopped by the ray, the door still opens after 2 s"
                          : "unseen: stands before the door");
        DoorRayRun r("innerdoorClosed", [seen](DoorRayWalker& w) { w.seePlayer = seen; });
        // Either sign will do, as the two cases differ: a walker that sees the player is not
        // stopped by the ray, but the timer counts for it too.
        auto atDoor =
            r.runUntil([&] { return r.walker->morglaSeeDoor || r.walker->seeClosedDoorTimer > 0; }, 5);
        ASSERT_TRUE(atDoor);
        // Unseen, it stops where its ray meets the door; seen, it walks on until the closed leaf
        // holds it. Either way it stands south of the door until the door opens.
        r.runFor(1.9);
        EXPECT_TRUE(r.standing()) << r.walker->transform().position().x << " " << r.z() << " v "
                                  << r.agent->velocity().x << " " << r.agent->velocity().z;
        EXPECT_LT(r.z(), -0.3f);
        // The clearest difference between the cases: unseen, the ray has taken the speed away;
        // seen, the agent keeps its 2.0 and is held by the leaf alone.
        EXPECT_EQ(r.agent->speed, seen ? 2.0f : 0.0f);
        // A shut door must leave the walkable area whole, or the agent would have no path through
        // the doorway to wait on.
        EXPECT_FALSE(r.door->getComponent<NavMeshObstacle>()->hasCut());
        auto opened = r.runUntil([&] { return r.door->compareTag("Untagged"); }, 2);
        ASSERT_TRUE(opened);
        EXPECT_EQ(played("doorOpen"), 1);
        EXPECT_EQ(r.agent->speed, 2.0f) << "resumed at the walk speed";
        // Open and still, the leaf carves the area; the enemy walks on through the doorway.
        r.runFor(1.5);
        EXPECT_EQ(r.door->tag(), "innerdoorOpen");
        EXPECT_TRUE(r.door->getComponent<NavMeshObstacle>()->hasCut());
        // The cut made by the open leaf must leave room to pass: z above 4 is well beyond the
        // door, so a walker caught at the leaf fails here.
        auto through = r.runUntil([&] { return r.z() > 4.0f; }, 10);
        EXPECT_TRUE(through) << "stuck at z " << r.z();
    }
}

// Two kinds of locked door on the same scene, told apart by tag: one the enemy gets open, one it
// has to give up.
TEST(EnemyDoorRay, LockedDoors) {
    {
        SCOPED_TRACE("a locked room door is rattled at once and opened after 4 s");
        DoorRayRun r("innerdoorLocked");
        ASSERT_TRUE(
            r.runUntil([&] { return r.walker->morglaSeeLockedDoor || r.walker->seeClosedDoorTimer > 0; }, 5));
        r.runFor(0.2);
        EXPECT_TRUE(r.doorPlaying("HouseDoorLocked"));
        EXPECT_EQ(played("doorLockedLjud"), 1);
        // Brings the time at the door to about 3.7 s. With the limit of 0.6 s below, the opening
        // must fall between about 3.7 and 4.3 s.
        r.runFor(3.5);
        EXPECT_EQ(r.door->tag(), "innerdoorLocked") << "still shut before 4 s";
        ASSERT_TRUE(r.runUntil([&] { return r.door->compareTag("Untagged"); }, 0.6));
        EXPECT_EQ(played("doorUnLockedLjud"), 1);
        EXPECT_TRUE(r.runUntil([&] { return r.z() > 4.0f; }, 10)) << "stuck at z " << r.z();
        // It waited and went through; had it been given a new way point, reaching the far side
        // would prove nothing about the door.
        EXPECT_EQ(r.walker->newNavCalls, 0);
    }
    {
        SCOPED_TRACE(
            "a door the player locked: rattled at once and between 5 and 7 s, never opened, left at 20 s");
        DoorRayRun r("playerLockedDoor");
        ASSERT_TRUE(r.runUntil([&] { return r.walker->seeClosedDoorTimer > 0; }, 5));
        r.runFor(0.2);
        EXPECT_EQ(played("doorLockedLjud"), 1);
        r.runFor(2.5);  // about 2.7 s at the door: the first rattles are over
        // Kept as a count and not checked against a fixed number, so the later checks ask only
        // whether rattles were added since.
        int early = played("doorLockedLjud");
        r.runFor(2.0);  // 4.7 s: quiet
        EXPECT_EQ(played("doorLockedLjud"), early);
        r.runFor(1.5);  // 6.2 s: rattled again
        EXPECT_GT(played("doorLockedLjud"), early);
        // About 6.2 s have passed, so the limit ends near 21.2 s, just past the 20 s at which it
        // must give up.
        auto left = r.runUntil([&] { return r.walker->newNavCalls > 0; }, 15);
        ASSERT_TRUE(left);
        EXPECT_EQ(r.door->tag(), "playerLockedDoor");
        EXPECT_GE(r.walker->number, 1);
        EXPECT_LT(r.walker->number, 19);
        // The wait starts from nothing at the next door; time left over here would shorten it.
        EXPECT_EQ(r.walker->seeClosedDoorTimer, 0);
        // Turned back: it walks home and does not wait at the door again.
        EXPECT_TRUE(r.runUntil([&] { return r.z() < -5.5f; }, 10)) << "stuck at z " << r.z();
        // Still one call, so the door behind it did not catch the walker a second time on its way
        // home.
        EXPECT_EQ(r.walker->newNavCalls, 1);
        EXPECT_EQ(r.door->tag(), "playerLockedDoor");
    }
}

// Three flags decide it, and each row that must stay shut differs from the opening one in a single
// flag.
TEST(EnemyDoorRay, TheWardrobeOpensOnlyInAChaseForAHiddenPlayer) {
    struct Case {
        const char* what;
        bool chasing, seePlayer, hiding, opens;
    };
    for (const Case& c : std::vector<Case>{{"patrolling", false, false, true, false},
                                           {"chasing, the player hidden", true, false, true, true},
                                           {"chasing, the player in sight", true, true, true, false},
                                           {"chasing, the player not hidden", true, false, false, false}}) {
        SCOPED_TRACE(c.what);
        // The flags are set once and stay, since the walker itself never changes them; capturing
        // `c` by reference is fine because the constructor calls this before it returns.
        DoorRayRun r("gardedoorclosed", [&](DoorRayWalker& w) {
            w.morglaIsFollow = c.chasing;
            w.seePlayer = c.seePlayer;
            w.playerHiding = c.hiding;
        });
        // The fixture's door is a room door, so the wardrobe's clips are given to it here; with
        // the tag they make it a wardrobe to the ray.
        r.door->getComponent<Animation>()->setClips(
            {{"GarderobOpen", swingClip(0.3f)}, {"GarderobClose", swingClip(0.3f)}});
        r.runFor(6);
        // After 6 s the 0.3 s clip may be long over, so a leaf standing turned counts as opened
        // too. Comparing with `opens` also checks that the door stayed shut in the other rows.
        EXPECT_EQ(r.doorPlaying("GarderobOpen") || r.door->transform().localEulerAngles().y != 0, c.opens);
        if (c.opens) {
            // Starts out false in the walker, so it shows that the ray's step went through its
            // wardrobe case and not just that a clip ran.
            EXPECT_TRUE(r.walker->seePlayerTimer);
        }
    }
}
