// The door button in the real house: every door, drawer and cabinet opens and closes with it, the
// rooms stay reachable for the enemies with their doors opened, a drawer carries what lies in
// it, and the rows of the door button's table that the house has (locked doors, hatches, the
// monitors, the torture lever, the window) act as they should.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "game/house/OpenCloseDoors.h"
#include "game/house/openDoors.h"
#include "game/items/InventoryController.h"
#include "game/player/playerCrawl.h"

using namespace morgla;

namespace {

constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
constexpr float kEyeHeight = 2.556f;  // above the floor, standing
// Tags of the surfaces aimAt accepts as ground to stand on; any other surface under a candidate
// spot rules that spot out.
const std::set<std::string> kFloorTags = {"golv", "matta", "concrete", "grus", "golvVind", "balkong"};

// The closed and open tags of what the door button swings or slides, and how many the house has.
struct Kind {
    // The tag doubles as the door's state: it changes from closed to Untagged while the door
    // moves, and then to open.
    const char* closed;
    const char* open;
    size_t count;
    const char* openSound;
};
// The 11 room doors here are the same 11 whose cuts in the navigation area are counted later, so
// the two numbers change together.
const std::vector<Kind> kKinds = {
    {"innerdoorClosed", "innerdoorOpen", 11, "doorOpen"},
    {"drawerclosed", "draweropen", 12, "LodaUt"},
    {"gardedoorclosed", "gardedooropen", 3, "wardrobeOpen"},
    {"cabinetdoorclosed", "cabinetdooropen", 5, "cabinetOpen"},
    {"lockerdoorclosed", "lockerdooropen", 2, "lockerOpen"},
    {"kitchendoorclosed", "kitchendoorOpen", 6, "cabinetOpen"},
    {"cabinLclose", "cabinLopen", 1, "showerDoor"},
    {"cabinRclose", "cabinRopen", 1, "showerDoor"},
};

// Counts from the last Audio::clearRecord(), so a test clears the record just before the action it
// wants to measure.
int played(const std::string& clip) {
    int n = 0;
    for (const auto& p : Audio::record()) n += p.clip == clip;
    return n;
}

// The house with only the door button's behaviours running around the player: the day start is
// kept from running, and the test places the eye itself.
class HouseDoors : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.installSystems();
        engine.loadScene("Scene");
        Scene& s = engine.scene();
        // Has to happen before the first frame below, or the day start would get to run.
        s.byPath("DayCounter")->getComponent("startNewDay")->setEnabled(false);
        player = s.byPath("Player");
        eye = s.byPath(kEye);
        // Goes through the player and everything beneath it, switching off each behaviour but
        // openDoors, so that none of them moves the eye the test has placed.
        for (GameObject* o : s.ordered())
            if (o == player || o->transform().isChildOf(&player->transform()))
                for (const auto& c : o->components())
                    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !dynamic_cast<openDoors*>(b))
                        b->setEnabled(false);
        // The eye and the door ray hang beneath the player, so they are active only while the
        // player is.
        player->setActive(true);
        // The player's body stays out of the way, on the grounds far from the house.
        player->transform().setPosition({-4, 1.2f, 38});
        ray = s.byPath(std::string(kEye) + "/DoorHolder")->getComponent<openDoors>();
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so the tests can use
        // `ray` without checking it.
        ASSERT_NE(ray, nullptr);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 1.2 s gives 72.5, cut to 72 frames.
    void runFor(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Looks among the HUD's buttons first and then through the whole scene by name, where the last
    // match wins. A control that is not found counts as not shown.
    bool shown(const char* control) {
        GameObject* o = engine.scene().byPath(std::string("HUD/Buttons/") + control);
        if (!o)
            for (GameObject* c : engine.scene().ordered())
                if (c->name() == control) o = c;
        return o && o->activeInHierarchy();
    }
    // The frame after the click lets the behaviours act on it, so results of the press can be
    // checked as soon as this returns.
    void press() {
        engine.controls().find("DoorButton")->click();
        frames(1);
    }
    // Gives a list taken at the time of the call, so callers can go on using it while the doors
    // change their tags. Callers that take front() need at least one object with the tag.
    std::vector<GameObject*> tagged(const std::string& tag) {
        std::vector<GameObject*> out;
        for (GameObject* o : engine.scene().ordered())
            if (o->tag() == tag) out.push_back(o);
        return out;
    }
    // The middle of the object's first solid collider, in the world.
    static Vec3 middle(GameObject& o) {
        // The collider's centre is in the object's own space, so it follows the door as it swings;
        // an object without a box falls back to its origin.
        if (auto* box = o.getComponent<BoxCollider>()) return o.transform().transformPoint(box->center());
        return o.transform().position();
    }
    // Puts the eye where a standing player sees `target` first along the door ray, and aims it.
    bool aimAt(GameObject& target) {
        Vec3 c = middle(target);
        // Tries up to 96 spots, the nearest ring first, 24 to a ring. Angle 0 stands on the +z
        // side of the target and 90 on the +x side.
        for (float dist : {1.2f, 1.8f, 2.4f, 3.0f})
            for (int a = 0; a < 360; a += 15) {
                Vec3 at = c + Vec3{dist * std::sin(glm::radians(float(a))), 0,
                                   dist * std::cos(glm::radians(float(a)))};
                Physics::RaycastHit down;
                // Looks for the floor from just above the target's middle. With the middle at
                // height 1.0 the ray starts at 1.3 and reaches down to -2.7, so a spot with no
                // ground in that range is passed over.
                if (!Physics::raycast({at.x, c.y + 0.3f, at.z}, {0, -1, 0}, down, 4.0f, 256)) continue;
                if (!kFloorTags.count(down.object->tag())) continue;
                Vec3 e{at.x, down.point.y + kEyeHeight, at.z};
                // Room for the body: nothing between the knees and the eye.
                if (Physics::linecast({at.x, down.point.y + 0.3f, at.z}, e, 256)) continue;
                Physics::RaycastHit hit;
                // The first thing hit has to be the target itself and within the door button's own
                // reach, so a door behind another object or too far off is not accepted from here.
                if (!Physics::raycast(e, c - e, hit, openDoors::kReach, 256) || hit.object != &target)
                    continue;
                eye->transform().setPosition(e);
                eye->transform().setRotation(math::lookRotation(c - e));
                // Gives the door ray one frame to see the target, so shown() and press() work
                // straight after a successful aim.
                frames(1);
                return true;
            }
        // The eye has not been moved in this case, so callers have to check the result before they
        // press.
        return false;
    }
    // Looks away, at the sky.
    void lookAway() {
        eye->transform().setPosition({-4, 30, 38});
        // The small z keeps the direction off the exact vertical, where a look rotation has no
        // definite heading.
        eye->transform().setRotation(math::lookRotation({0, 1, 0.01f}));
        frames(1);
    }

    // GoogleTest builds a new fixture for each test, so opened doors, changed tags and keys do not
    // carry over from one test to the next.
    Engine engine;
    GameObject *player = nullptr, *eye = nullptr;
    openDoors* ray = nullptr;
};

}  // namespace

TEST_F(HouseDoors, EveryDoorDrawerAndCabinetOpensAndClosesWithTheDoorButton) {
    std::vector<GameObject*> roomDoors;
    for (const Kind& k : kKinds) {
        std::vector<GameObject*> all = tagged(k.closed);
        EXPECT_EQ(all.size(), k.count) << k.closed;
        for (GameObject* o : all) {
            SCOPED_TRACE(o->path());
            // Cleared for each object, so that the single opening sound expected below can only be
            // this one's.
            Audio::clearRecord();
            ASSERT_TRUE(aimAt(*o)) << "no place to see it from";
            EXPECT_TRUE(shown("DoorButton"));
            press();
            frames(1);
            EXPECT_EQ(o->tag(), "Untagged") << "moving";
            // Long enough for the clip to end and the tag to settle; checked sooner, the door
            // could still be Untagged.
            runFor(1.2);
            EXPECT_EQ(o->tag(), k.open);
            EXPECT_EQ(played(k.openSound), 1);
            EXPECT_FALSE(ray->openTheDoor) << "one press, one move";
            if (std::string(k.closed) == "innerdoorClosed") {
                roomDoors.push_back(o);
                continue;  // shut again below, once the rooms have been walked
            }
            // The opening has moved the collider, so the place that saw it closed may no longer
            // see it open.
            ASSERT_TRUE(aimAt(*o)) << "no place to see it open";
            press();
            runFor(1.2);
            EXPECT_EQ(o->tag(), k.closed);
        }
    }
    // Every room door open, its leaf carving the enemies' area: every way point still reaches
    // every other.
    runFor(1.0);
    // Collects the points whose name starts with Nav and whose parent is WayPoints; rfind with
    // position 0 is a test for a prefix.
    std::vector<Vec3> ways;
    for (GameObject* o : engine.scene().ordered())
        if (o->name().rfind("Nav", 0) == 0 && o->transform().parent() &&
            o->transform().parent()->gameObject().name() == "WayPoints")
            ways.push_back(o->transform().position());
    ASSERT_EQ(ways.size(), 25u);
    // Makes sure all the leaves really have cut the area. Without this the path check could pass
    // just because no door was in the way.
    int cuts = 0;
    for (GameObject* d : roomDoors) cuts += d->getComponent<NavMeshObstacle>()->hasCut();
    EXPECT_EQ(cuts, 11);
    // Takes each pair in both directions, 25 * 24 = 600 paths. The numbers in the message are
    // places in the list counted from 1, not the way points' names.
    for (size_t a = 0; a < ways.size(); ++a)
        for (size_t b = 0; b < ways.size(); ++b)
            if (a != b) {
                EXPECT_TRUE(Navigation::calculatePath(ways[a], ways[b]).complete) << a + 1 << " -> " << b + 1;
            }
    // Shuts the room doors left open above, which must also stop their leaves from carving.
    for (GameObject* d : roomDoors) {
        SCOPED_TRACE(d->path());
        ASSERT_TRUE(aimAt(*d)) << "no place to see it open";
        press();
        runFor(1.2);
        EXPECT_EQ(d->tag(), "innerdoorClosed");
        EXPECT_FALSE(d->getComponent<NavMeshObstacle>()->carving);
    }
}

TEST_F(HouseDoors, TheButtonShowsOnlyForWhatItActsOnAndAPressIsUsedOnce) {
    GameObject& door = *tagged("innerdoorClosed").front();
    ASSERT_TRUE(aimAt(door));
    EXPECT_TRUE(shown("DoorButton"));
    lookAway();
    EXPECT_FALSE(shown("DoorButton")) << "hidden once the ray leaves the door";
    // A press, then looking away before the next frame: dropped.
    ASSERT_TRUE(aimAt(door));
    // Clicks directly instead of through press(), whose frame would let the ray use the click
    // while it still sees the door. The eye moves off before a frame runs.
    engine.controls().find("DoorButton")->click();
    eye->transform().setPosition({-4, 30, 38});
    frames(3);
    EXPECT_FALSE(ray->openTheDoor);
    ASSERT_TRUE(aimAt(door));
    // Had the press been kept, the door would start to open now that the ray is on it again.
    runFor(1);
    EXPECT_EQ(door.tag(), "innerdoorClosed");
    // A wall: no button.
    GameObject& wall = *tagged("walls").front();
    // Stands one unit out along the wall's forward axis and looks back at the wall, so that
    // something solid is in view without being a door.
    eye->transform().setPosition(middle(wall) + wall.transform().forward() * 1.0f);
    eye->transform().setRotation(math::lookRotation(-wall.transform().forward()));
    frames(2);
    EXPECT_FALSE(shown("DoorButton"));
}

TEST_F(HouseDoors, LockedDoorsRattleOncePerPress) {
    auto& inventory = *engine.scene().byPath("GameController")->getComponent<InventoryController>();
    GameObject& sec = *engine.scene().byPath("House/Upper/Corridor/SecurityDoorFrame/Door");
    GameObject& hint = *engine.scene().byPath("HUD/Hints/NeedsecurityKeyText");
    {
        SCOPED_TRACE("the security door without its key: a rattle and the hint, each press");
        Audio::clearRecord();
        // One aim serves all the presses on this door, as a locked door does not move out of the
        // ray.
        ASSERT_TRUE(aimAt(sec));
        press();
        frames(5);
        press();
        frames(5);
        // The second press comes only about a tenth of a second after the first, so it adds no new
        // sound to the record.
        EXPECT_EQ(played("doorLockedLjud"), 1) << "the second press rattles while the first still runs";
        EXPECT_TRUE(hint.activeSelf());
        // Lets the first rattle run out, so that the next press starts a second one.
        runFor(1.2);
        press();
        frames(5);
        EXPECT_EQ(played("doorLockedLjud"), 2);
        EXPECT_EQ(sec.tag(), "innerdoorLocked");
        runFor(3.2);
        EXPECT_FALSE(hint.activeSelf()) << "the hint goes after 3 s";
    }
    {
        SCOPED_TRACE("with the key it opens, and from then on closes unlocked");
        inventory.havesecurityKey = true;
        Audio::clearRecord();
        // The eye still points at the door from the block above, so no new aim is needed.
        press();
        runFor(1.5);
        EXPECT_EQ(sec.tag(), "innerdoorOpen");
        EXPECT_EQ(played("doorUnLockedLjud"), 1);
        // The tag the door takes on when it closes has been changed from the locked one, which is
        // what keeps it unlocked from then on.
        EXPECT_EQ(sec.getComponent<OpenCloseSecDoor>()->tagName, "innerdoorClosed");
        // The key is taken away before closing, to show that the unlocked state belongs to the
        // door and does not depend on still holding the key.
        inventory.havesecurityKey = false;
        sec.getComponent<Animation>()->play("HouseDoorClose");
        runFor(1.5);
        EXPECT_EQ(sec.tag(), "innerdoorClosed");
    }
    {
        SCOPED_TRACE("a door the player locked only rattles");
        GameObject& door = *tagged("innerdoorClosed").front();
        door.setTag("playerLockedDoor");
        Audio::clearRecord();
        ASSERT_TRUE(aimAt(door));
        press();
        // Unlike the quick presses on the security door, these are far enough apart for each to be
        // heard, hence two rattles.
        runFor(1.5);
        press();
        runFor(1.5);
        EXPECT_EQ(played("doorLockedLjud"), 2);
        EXPECT_EQ(door.tag(), "playerLockedDoor");
    }
}

TEST_F(HouseDoors, HatchesLeverMonitorsAndWindow) {
    Scene& s = engine.scene();
    // The one-way hatches open once and then ignore the ray.
    struct Hatch {
        const char* tag;
        const char* clip;
        const char* sound;
    };
    for (Hatch h : std::vector<Hatch>{{"microdoor", "microDoorOpen", "microDoorOpen"},
                                      {"pianolucka", "pianoOpen", "pianoLuckaOpen"},
                                      {"klocklucka", "klockLuckaOpen", "klockLuckaOpen"},
                                      {"badrumsskop", "badrumsSkopOpen", "badrumsskopDoorOpen"}}) {
        SCOPED_TRACE(h.tag);
        GameObject& hatch = *tagged(h.tag).front();
        Audio::clearRecord();
        ASSERT_TRUE(aimAt(hatch));
        press();
        // Only the one frame inside press() has run, so the clip must still be playing while the
        // tag is already gone.
        EXPECT_TRUE(hatch.getComponent<Animation>()->isPlaying(h.clip));
        EXPECT_EQ(hatch.tag(), "Untagged");
        EXPECT_EQ(played(h.sound), 1);
        // With its tag gone the hatch means nothing to the ray, and the button goes although the
        // eye has not moved.
        frames(2);
        EXPECT_FALSE(shown("DoorButton"));
    }
    {
        SCOPED_TRACE("the monitors' power switch works once and starts the first camera");
        GameObject& button = *tagged("cambutton").front();
        ASSERT_TRUE(aimAt(button));
        EXPECT_TRUE(shown("MittenRing"));
        press();
        EXPECT_TRUE(s.byPath("House/Upper/SecurityRoom/CamSwitchButton")
                        ->getComponent<Animation>()
                        ->isPlaying("camSwitchUP"));
        EXPECT_EQ(button.tag(), "Untagged");
        EXPECT_FALSE(shown("MittenRing"));
        bool cam1 = false;
        // Looks through the whole scene by name, and one active match is enough.
        for (GameObject* o : s.ordered()) cam1 |= o->name() == "SecurityCam1" && o->activeSelf();
        EXPECT_TRUE(cam1);
    }
    {
        SCOPED_TRACE("the torture lever shuts the iron maiden, calls the enemies and is back after 3 s");
        GameObject& lever = *tagged("tortyrspak").front();
        ASSERT_TRUE(aimAt(lever));
        press();
        EXPECT_FALSE(lever.activeSelf());
        bool noise = false;
        for (GameObject* o : s.ordered()) noise |= o->name() == "ShotNoise(Clone)";
        EXPECT_TRUE(noise);
        // Just past the 3 s after which the lever returns; the check before it shows that it had
        // gone.
        runFor(3.1);
        EXPECT_TRUE(lever.activeSelf());
    }
    {
        SCOPED_TRACE("the window: not while crouching; standing, a press jumps once");
        GameObject& window = *tagged("window").front();
        auto& crouch = *s.byPath("HUD/CrouchButtonParent/PlayerHukarSigButton")->getComponent<playerCrawl>();
        // The window needs this flag as well as a standing player. The test sets it by hand, so
        // that crouching is the only thing that changes between the two checks.
        ray->canJumpOut = true;
        crouch.PlayerHukarSig = true;
        ASSERT_TRUE(aimAt(window));
        // Gives the ray another frame with the crouch flag set before the button is checked.
        frames(1);
        EXPECT_FALSE(shown("DoorButton"));
        crouch.PlayerHukarSig = false;
        frames(1);
        EXPECT_TRUE(shown("DoorButton"));
        press();
        // The press uses up the flag, so a second press has nothing to act on, and the button goes
        // with it.
        EXPECT_FALSE(ray->canJumpOut);
        EXPECT_FALSE(shown("DoorButton"));
        EXPECT_FALSE(s.byPath("HUD/CrouchButtonParent/PlayerHukarSigButton")->activeSelf());
    }
}

TEST_F(HouseDoors, ADrawerCarriesWhatLiesInIt) {
    // The items of every set that lie in a drawer.
    std::vector<std::pair<GameObject*, GameObject*>> inDrawers;  // item, drawer
    // Switches on every item set first, so that the search below covers the items of all of them
    // and not just of one that happened to be active.
    for (GameObject* o : engine.scene().ordered())
        if (o->name().rfind("OP", 0) == 0 && o->transform().parent() &&
            o->transform().parent()->gameObject().name() == "ItemPlacement")
            o->setActive(true);
    for (GameObject* o : engine.scene().ordered()) {
        if (!o->getComponent<Rigidbody>()) continue;
        // Climbs from the item to the nearest ancestor that is a drawer and stops there, so each
        // item is listed once, with the drawer that directly carries it.
        for (Transform* t = o->transform().parent(); t; t = t->parent())
            if (t->gameObject().getComponent("OpenCloseLoda1")) {
                inDrawers.push_back({o, &t->gameObject()});
                break;
            }
    }
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(inDrawers.empty());
    frames(2);
    for (auto [item, drawer] : inDrawers) {
        SCOPED_TRACE(item->path());
        Vec3 before = item->transform().position(), drawerBefore = drawer->transform().position();
        // Plays the clip directly instead of pressing the button, as only the carrying matters
        // here. Several items can share a drawer, so each round closes it again and leaves it
        // ready for the next.
        drawer->getComponent<Animation>()->play("drawerOpen");
        runFor(1.0);
        EXPECT_EQ(drawer->tag(), "draweropen");
        Vec3 moved = item->transform().position() - before;
        EXPECT_NEAR(glm::length(moved), 0.42f, 0.02f);
        // Compares the two movements as vectors, so the item has to go the same way as the drawer
        // and not merely as far.
        EXPECT_NEAR(glm::distance(moved, drawer->transform().position() - drawerBefore), 0.0f, 0.01f);
        drawer->getComponent<Animation>()->play("drawerClose");
        runFor(1.0);
        EXPECT_NEAR(glm::distance(item->transform().position(), before), 0.0f, 0.01f);
    }
}

// The day reset plays the closing clip of every door, drawer and cabinet without looking at its
// state: the open ones close, the closed ones stay as they are, and all end at rest, shut.
TEST_F(HouseDoors, TheDayResetsClosingClipsLeaveEveryDoorAtRest) {
    struct Row {
        const char* closed;
        const char* open;
        const char* openClip;
        const char* closeClip;
    };
    const std::vector<Row> rows = {
        {"innerdoorClosed", "innerdoorOpen", "HouseDoorOpen", "HouseDoorClose"},
        {"drawerclosed", "draweropen", "drawerOpen", "drawerClose"},
        {"gardedoorclosed", "gardedooropen", "GarderobOpen", "GarderobClose"},
        {"cabinetdoorclosed", "cabinetdooropen", "CabinetDoorOpen", "CabinetDoorClose"},
        {"lockerdoorclosed", "lockerdooropen", "WardrobeOpen", "WardrobeClose"},
        {"kitchendoorclosed", "kitchendoorOpen", "KitchenDoorOpen", "KitchenDoorClose"}};
    struct Door {
        GameObject* o;
        // Points into `rows`, which has to outlive the doors and keep its size.
        const Row* row;
        Vec3 pos;
        Quat rot;
        bool opened;
    };
    std::vector<Door> doors;
    int n = 0;
    for (const Row& r : rows)
        for (GameObject* o : tagged(r.closed)) {
            // The count runs on across the kinds, so opened and untouched doors alternate through
            // the whole list: the first is opened, the second is left, the third is opened.
            bool open = n++ % 2 == 0;  // every other one opened first
            // The resting pose is noted before the opening clip starts, as it is what the door is
            // measured against at the end.
            doors.push_back({o, &r, o->transform().localPosition(), o->transform().localRotation(), open});
            if (open) o->getComponent<Animation>()->play(r.openClip);
        }
    runFor(1.5);
    for (const Door& d : doors) EXPECT_EQ(d.o->tag(), d.opened ? d.row->open : d.row->closed) << d.o->path();
    // Drops the opening sounds, so that only what the closing clips cause is counted.
    Audio::clearRecord();
    for (const Door& d : doors) d.o->getComponent<Animation>()->play(d.row->closeClip);
    runFor(1.5);
    int closedOnes = 0;
    for (const Door& d : doors) {
        SCOPED_TRACE(d.o->path());
        // Counts the doors that were opened at the start, which are the ones the closing clip
        // really has to close.
        closedOnes += d.opened;
        EXPECT_EQ(d.o->tag(), d.row->closed);
        EXPECT_LT(glm::distance(d.o->transform().localPosition(), d.pos), 1e-3f);
        // A quaternion and its negative stand for the same rotation, so the sign of the dot
        // product is dropped. 0.9999 allows about 1.6 degrees of difference.
        EXPECT_GT(std::abs(glm::dot(d.o->transform().localRotation(), d.rot)), 0.9999f);
        if (auto* obstacle = d.o->getComponent<NavMeshObstacle>()) {
            EXPECT_FALSE(obstacle->carving);
        }
    }
    // A closing sound only for those that moved.
    int sounds = 0;
    // Six kinds of door are closed but only five clips are listed, so the comparison is of the
    // total and not kind by kind.
    for (const char* clip : {"doorClose", "LodaIn", "wardrobeClose", "cabinetClose", "lockerClose"})
        sounds += played(clip);
    EXPECT_EQ(sounds, closedOnes);
}

// The enemies open closed and locked room doors, but the steel door stays shut until a dart
// unlocks it, the back door never opens and the security door opens only with its key: no path
// between two of the enemies' places may run through them, or an enemy would wait there until a
// watchdog sent it elsewhere.
TEST_F(HouseDoors, NoPathOfTheEnemiesRunsThroughADoorTheyCannotOpen) {
    std::vector<GameObject*> shut;
    for (const char* tag : {"steeldoorLocked", "innerdoorLocked"})
        for (GameObject* o : tagged(tag)) shut.push_back(o);
    // Guards against a changed tag, which would leave doors out of the check and let paths run
    // through them unnoticed.
    ASSERT_EQ(shut.size(), 3u);
    std::vector<std::pair<std::string, Vec3>> places;
    for (GameObject* o : engine.scene().ordered()) {
        const std::string& n = o->name();
        bool wayPoint = n.rfind("Nav", 0) == 0 && o->transform().parent() &&
                        o->transform().parent()->gameObject().name() == "WayPoints";
        // Besides the way points this takes the places at the beds and both enemies' starting
        // places, all picked by the start of their names.
        if (wayPoint || n.rfind("bedtargetTemp", 0) == 0 || n.rfind("MorglaStartPos", 0) == 0 ||
            n.rfind("KrumloStartPos", 0) == 0)
            places.push_back({n, o->transform().position()});
    }
    ASSERT_GE(places.size(), 25u);
    // Tests a point in the door's own space, so the way the door faces does not matter. The point
    // is raised by 0.5 because paths run along the floor. The box is widened a little, most of all
    // along z: a size of (1, 2, 0.1) gives limits of 0.55, 1.05 and 0.35 from its centre.
    auto inside = [](GameObject& door, Vec3 p) {
        auto* box = door.getComponent<BoxCollider>();
        Vec3 l = door.transform().inverseTransformPoint(p + Vec3{0, 0.5f, 0}) - box->center();
        Vec3 h = box->size() * 0.5f + Vec3{0.05f, 0.05f, 0.3f};
        return std::abs(l.x) < h.x && std::abs(l.y) < h.y && std::abs(l.z) < h.z;
    };
    for (auto& [a, pa] : places)
        for (auto& [b, pb] : places) {
            if (a == b) continue;
            NavPath path = Navigation::calculatePath(pa, pb);
            // A path with fewer than two corners has no stretch to walk, so it adds nothing to the
            // check.
            for (size_t i = 1; i < path.corners.size(); ++i) {
                Vec3 from = path.corners[i - 1], to = path.corners[i];
                // Samples each stretch roughly every 0.1: a length of 0.55 gives 5 steps of 0.11.
                // At least one step is kept, so that a very short stretch does not divide by zero
                // below.
                int steps = std::max(1, static_cast<int>(glm::distance(from, to) / 0.1f));
                for (int k = 0; k <= steps; ++k)
                    for (GameObject* d : shut)
                        if (inside(*d, glm::mix(from, to, float(k) / steps))) {
                            ADD_FAILURE() << a << " -> " << b << " runs through " << d->path();
                            // Pushes both outer counters past their ends, so the break leaves all
                            // three loops and each pair of places reports one failure at most.
                            k = steps + 1;
                            i = path.corners.size();
                            break;
                        }
            }
        }
}
