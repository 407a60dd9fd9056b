// The game scene "Scene" as the game's rules will use it: the objects found by name, the way
// points on walkable floor, the item placement sets, the floors' tags, the doors and drawers of
// the day reset, and the templates copied in play. Components are reached by class name and read
// through their declaration tables, so this suite needs no header but the engine core's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/engine.h"
#include "game/days/furnitureControlls.h"
#include "game/items/carriedItems.h"
#include "test_support.h"

using namespace morgla;

namespace {

// Used in two ways: as the tags a floor may carry, and as the exact set the scene has to use. A
// tag added here also needs a floor object that carries it, or
// FloorsCarryFloorTagsAndEveryFloorTagIsUsed fails.
const std::set<std::string> kFloorTags = {"golv",     "matta",   "concrete",   "grus",
                                          "golvVind", "balkong", "resetfloor", "objectresetfloor"};

// One engine with the house loaded, shared by the suite (loading builds the navigation mesh). A
// scene that does not load fails every test of the suite with the loader's report.
class House : public ::testing::Test {
  protected:
    // Runs before each test, but loads just once. tried_ is set before the attempt, so a failed
    // load is not repeated: the later tests find the stored message in loadError_ and fail with
    // it.
    void SetUp() override {
        if (!tried_) {
            tried_ = true;
            engine_ = new Engine();
            engine_->installSystems();
            try {
                engine_->loadScene("Scene");
                // The day is held back: its start would change the scene these tests read.
                for (GameObject* o : engine_->scene().ordered())
                    if (Component* day = o->getComponent("startNewDay")) day->setEnabled(false);
                // This first frame has to come after the loop that disables startNewDay, or the
                // day could begin before a test has read anything.
                engine_->frame(1.0 / 60);
            } catch (const std::exception& e) {
                loadError_ = e.what();
            }
        }
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may use
        // engine_ and its scene without checking the load themselves.
        ASSERT_TRUE(loadError_.empty()) << "the scene \"Scene\" does not load:\n" << loadError_;
        ASSERT_EQ(engine_->scene().name(), "Scene");
    }
    // tried_ is cleared along with the pointer, so a repeat of the suite in the same process loads
    // a fresh engine and does not touch the deleted one.
    static void TearDownTestSuite() {
        delete engine_;
        engine_ = nullptr;
        tried_ = false;
    }

    // Compares the whole name with its case, so "Boat" and "boat" are two different objects here
    // and "Teddy" does not find "TeddyPos". Gives an empty list when nothing matches.
    static std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : engine_->scene().ordered())
            if (o->name() == name) out.push_back(o);
        return out;
    }
    // The one object of that name, active or not (fails the test if there is none or several).
    static GameObject* one(const std::string& name) {
        // The count is checked with EXPECT, so the test goes on after a failure: with duplicates
        // the caller gets the first in scene order, with no match a null pointer. This is why the
        // loops over name tables skip a null result without reporting it again.
        auto all = named(name);
        EXPECT_EQ(all.size(), 1u) << "objects named \"" << name << "\"";
        return all.empty() ? nullptr : all.front();
    }
    // Looks the field up in the component's class table and lets the table entry write the value
    // as JSON, which keeps the component's own header out of this suite. An unknown name fails the
    // test and gives a null JSON value.
    static json field(const Component& c, const std::string& name) {
        const FieldInfo* f = c.classInfo().field(name);
        EXPECT_NE(f, nullptr) << c.className() << " has no field " << name;
        return f ? f->write(c) : json();
    }
    static bool has(const GameObject& o, const std::string& cls) { return o.getComponent(cls) != nullptr; }

    // Static because googletest makes a new House object for each test, while the loaded scene has
    // to outlive them all until TearDownTestSuite.
    static Engine* engine_;
    static bool tried_;
    static std::string loadError_;
};
Engine* House::engine_ = nullptr;
bool House::tried_ = false;
std::string House::loadError_;

// Expects an array of at least three numbers in the order x, y, z, as the "center" and "size"
// fields give them.
Vec3 vec(const json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The box of a BoxCollider in its object's space, and whether it is static navigation geometry.
struct Box {
    // Borrowed from the scene, which keeps ownership. The box is in this object's local space, so
    // its transform is needed for any world-space question.
    const GameObject* object;
    // size is the full extent along each axis; topAt and the headroom test halve it.
    Vec3 center, size;
    bool nav, trigger;
};

}  // namespace

// ---- The objects found by name -------------------------------------------------------------------

TEST_F(House, TheWellKnownObjectsExistOnceWithTheirParts) {
    // One row for each object. The rows are checked by themselves first, then the few relations
    // between objects: who is under whom, the tags, the player's height and his spawn point.
    struct Case {
        const char* name;
        bool active;                     // its own active flag in the scene file
        std::vector<const char*> parts;  // component classes it must carry
    };
    // An empty list of parts means that just the name and the active flag are checked. An object
    // may carry more components than its row names.
    const std::vector<Case> cases = {
        {"GameController", true, {}},
        {"DayCounter", true, {}},
        {"SensitivityHolder", true, {}},
        {"Player", false, {"CharacterBody"}},
        {"CameraShakeAnim", true, {"Animation"}},
        {"PlayerCam", true, {"Animation", "AudioSource"}},
        {"Main Camera", true, {"Camera", "AudioListener"}},
        {"HandHolder", true, {"AudioSource"}},
        {"DoorHolder", true, {"AudioSource"}},
        {"HandHoldItems", true, {}},
        {"PlayerSee", true, {}},
        {"CheckGround", true, {}},
        {"StegeController", true, {}},
        {"SoundHolder", true, {}},
        {"PlayerSpawn", true, {}},
        {"PlayerStartPos", true, {}},
        {"PlayerInBed", true, {}},
        {"PlayerBedAnim", true, {"Animation"}},
        {"PlayerBedCam", true, {"Camera", "AudioListener"}},
        {"MorglaParent", true, {"NavMeshAgent", "CapsuleCollider", "SphereCollider"}},
        {"MorglaAnim", true, {"Animation", "AudioSource"}},
        {"MorglaEyes", true, {"Camera"}},
        {"MorglaNear", true, {"BoxCollider"}},
        {"KrumloParent", true, {"NavMeshAgent", "CapsuleCollider", "SphereCollider"}},
        {"KrumloAnim", true, {"Animation", "AudioSource"}},
        {"KrumloEyes", true, {"Camera"}},
        {"KrumloOnBed", false, {"BoxCollider"}},
        {"MorglaStartPos", true, {}},
        {"KrumloStartPos", true, {}},
        {"ObjectResetPoint", true, {}},
        {"ObjectResetPointMonster", true, {}},
        {"KnarrandeGolv", false, {}},
        {"KnarrandeGolvExtreme", false, {}},
        {"Teddy", true, {"Rigidbody", "BoxCollider"}},
        {"TeddyPos", true, {}},
        {"HUD", true, {"Canvas"}},
        {"JoystickParent", false, {"Joystick", "UiImage"}},
        {"JoystickTexture", true, {"UiImage"}},
        {"LookPad", true, {"Joystick"}},
        {"TurnPad", true, {"Joystick"}},
        {"HandButton", false, {"Button"}},
        {"DoorButton", false, {"Button"}},
        {"CrouchButtonParent", false, {}},
        {"PlayerHukarSigButton", true, {"Button", "UiImage"}},
        {"DropButton", false, {"Button"}},
        {"ShootButton", false, {"Button"}},
        {"ShootTaserButton", false, {"Button"}},
        {"AllBedButtons", false, {}},
        {"OptionButton", false, {"Button"}},
        {"MittPrick", false, {"UiImage"}},
        {"MittenRing", false, {"UiImage"}},
        {"BlackScreen", true, {"UiImage"}},
        {"BlackScreenMonsterEat", false, {"UiImage"}},
        {"Day1Text", true, {}},
        {"Day1", true, {"UiImage"}},
        {"Day5LastDayText", true, {}},
        {"Day5LastDay", true, {"UiImage"}},
        {"MorglaMessage", false, {"Text"}},
        {"GameOverText", false, {"Text"}},
    };
    // The trace puts the object's name into each failure message, since the checks below share the
    // same source lines for the whole table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = one(c.name);
        if (!o) continue;
        // This is the object's own flag and takes no account of its parents. "Main Camera" is
        // expected to be active although it hangs under "Player", which starts inactive.
        EXPECT_EQ(o->activeSelf(), c.active);
        for (const char* part : c.parts) EXPECT_TRUE(has(*o, part)) << "lacks " << part;
    }
    // The player's view is under his head, which stands on his body; the eyes go with the enemies.
    EXPECT_TRUE(one("Main Camera")->transform().isChildOf(&one("CameraShakeAnim")->transform()));
    EXPECT_TRUE(one("CameraShakeAnim")->transform().isChildOf(&one("Player")->transform()));
    EXPECT_TRUE(one("MorglaEyes")->transform().isChildOf(&one("MorglaParent")->transform()));
    EXPECT_TRUE(one("KrumloEyes")->transform().isChildOf(&one("KrumloParent")->transform()));
    EXPECT_EQ(one("Player")->tag(), "Player");
    EXPECT_EQ(one("MorglaParent")->tag(), "morgla");
    EXPECT_EQ(one("KrumloParent")->tag(), "krumlo");
    // Standing 2.4 m and spawned where he wakes.
    EXPECT_FLOAT_EQ(field(*one("Player")->getComponent("CharacterBody"), "height").get<float>(), 2.4f);
    // Both are world positions, so the two markers may have different parents. They may differ by
    // less than 1 cm.
    EXPECT_LT(glm::distance(one("PlayerSpawn")->transform().position(),
                            one("PlayerStartPos")->transform().position()),
              0.01f);
}

// How the sounds, the notices and the ground probe start, as the day start and the player's
// behaviours take them over.
TEST_F(House, SoundsNoticesAndTheGroundProbeStartAsTheirBehavioursExpect) {
    // A row holds how one sound source has to be set in the scene before any behaviour touches it.
    // The object's active flag and playOnAwake are separate: "KliverUrBedLjud" is inactive but set
    // to play on awake, so that activating it is enough to start it.
    struct Source {
        const char* name;
        bool active, playOnAwake, loop;
        float volume;
    };
    // Volume 0 together with loop marks the sources that others fade in, while the two music
    // holders are ready at 0.5 but inactive.
    const std::vector<Source> sources = {
        // The ambiences play from the start, silent until faded in.
        {"BackgroundSound", true, true, true, 0},
        {"OutsideSound", true, true, true, 0},
        {"KloakSound", true, true, true, 0},
        {"VindSound", true, true, true, 0},
        // The music is started by its switch, the hunt and teddy music by their faders.
        {"MusicHolder", false, false, true, 0.5f},
        {"MusicHolderNightmare", false, false, true, 0.5f},
        {"MorglaHuntMusicHolder", true, false, true, 0},
        {"TeddyMusicHolder", true, false, true, 0},
        // Switched on to play once.
        {"KliverUrBedLjud", false, true, false, 1},
        // The buttons' click on a source of its own that is never faded.
        {"ClickSound", true, false, false, 1},
        {"FallSoundHolder", true, false, true, 0},
    };
    for (const Source& c : sources) {
        SCOPED_TRACE(c.name);
        GameObject* o = one(c.name);
        if (!o) continue;
        EXPECT_EQ(o->activeSelf(), c.active);
        Component* a = o->getComponent("AudioSource");
        // Fatal, since the three reads below dereference the component. It ends the whole test and
        // not just this row.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(field(*a, "playOnAwake").get<bool>(), c.playOnAwake);
        EXPECT_EQ(field(*a, "loop").get<bool>(), c.loop);
        EXPECT_FLOAT_EQ(field(*a, "volume").get<float>(), c.volume);
    }
    // A notice stays active and shows or hides its one "Picture" child, which holds the words.
    for (const char* who : {"MorglaGone", "KrumloGone"})
        for (const char* kind : {"NormalText1", "EasyText1", "HardText1", "ExtremeText1", "NormalShotText",
                                 "EasyShotText", "HardShotText", "ExtremeShotText"}) {
            // Two enemies times eight kinds give sixteen notices, the first being
            // "MorglaGoneNormalText1".
            const std::string name = std::string(who) + kind;
            SCOPED_TRACE(name);
            GameObject* o = one(name);
            if (!o) continue;
            EXPECT_TRUE(o->activeSelf());
            // Has to be fatal and come before child(0), which needs a child to exist. Exactly one
            // is required, so a second picture under a notice fails as well.
            ASSERT_EQ(o->transform().childCount(), 1u);
            GameObject& picture = o->transform().child(0)->gameObject();
            EXPECT_EQ(picture.name(), "Picture");
            EXPECT_FALSE(picture.activeSelf());
            EXPECT_TRUE(has(picture, "UiImage"));
        }
    // The ground probe stays inside the body even crouched (1.3 m high about the same centre), so
    // its ray starts above the floor.
    const float probe = one("CheckGround")->transform().localPosition().y;
    // With the line below this keeps the probe's local height between -0.65 and 0: under the
    // body's centre, but above the lower end of the crouched body, which is 1.3 / 2 = 0.65 m below
    // it.
    EXPECT_LT(probe, 0.0f);
    EXPECT_GT(probe, -1.3f / 2);
}

// Gathers every name into one list, the numbered ones by loop and the others by hand, and then
// asks one() for each. It proves that the name exists exactly once, and says nothing of where the
// object is or what it carries, apart from the eight tags at the end.
TEST_F(House, EveryEnemyHasFourReturnPlacesAndTheNamedSpotsExist) {
    std::vector<std::string> names;
    // Adds six names for each number, 24 in all, from "MorglaStartPos1" to "BedSound4".
    for (int i = 1; i <= 4; ++i) {
        names.push_back("MorglaStartPos" + std::to_string(i));
        names.push_back("KrumloStartPos" + std::to_string(i));
        names.push_back("bedtargetTemp" + std::to_string(i));
        names.push_back("BedButton" + std::to_string(i));
        names.push_back("BedVolume" + std::to_string(i));
        names.push_back("BedSound" + std::to_string(i));
    }
    // Kept out of the loop above because these names do not run from 1 to 4: the fourth is
    // "BedCam3_2".
    for (auto* cam : {"BedCam1", "BedCam2", "BedCam3", "BedCam3_2"}) names.push_back(cam);
    // Spelling and case count. "Boat" and "boat" both stand in the list on purpose of the exact
    // comparison: they are separate objects and each has to be found once.
    for (auto* n : {"PlankaVind",
                    "PlankaVind2",
                    "PlankaVind3",
                    "StopMorgla",
                    "BurDoorVind",
                    "ShootButtonVind",
                    "BoxLockVind",
                    "NOS",
                    "PushboxLockVind",
                    "Sprint1",
                    "Sprint2",
                    "Sparkle1",
                    "Sparkle2",
                    "Kameralampa",
                    "PrisonDoor",
                    "IronMaiden",
                    "TortyrDoorH",
                    "TortyrDoorV",
                    "TortyrSpak",
                    "TortyrSpakCollider",
                    "WeaponLockerDoor",
                    "SafeDoor",
                    "Boat",
                    "boat",
                    "GasolinePlace",
                    "SparkPlugPlace",
                    "BoatRattPlace",
                    "GrindKloak",
                    "KloakLockerDoor",
                    "PadlockKloak",
                    "KloakSpak",
                    "MonsterTrigger",
                    "TriggerMonsterSplash",
                    "Monster",
                    "MonsterPos",
                    "MorglaKloakEnd",
                    "KrumloKloakEnd",
                    "Car",
                    "CarBody",
                    "GarageFrontWall",
                    "GarageFrontWallBroken",
                    "GarageBackWall",
                    "GarageDoor",
                    "CarFrontSensor",
                    "CarBackSensor",
                    "BrunnsVev",
                    "Winch",
                    "Rope",
                    "Bucket",
                    "StopRopeTrigger",
                    "Skull",
                    "SkullTrigger",
                    "ResetFloor",
                    "Window",
                    "CanJumpOut",
                    "CanJumpIn",
                    "CamIndoor",
                    "CamOutdoor",
                    "PlayerOutPos",
                    "PlayerInPos",
                    "Ladder",
                    "CrawlHole",
                    "CrawlVentilTrumma",
                    "Bokhylla",
                    "Diary",
                    "Klocka",
                    "KlockLucka",
                    "PianoLucka",
                    "MicroDoor",
                    "Badrumsskop",
                    "VaggaVolume",
                    "Ombrel",
                    "MainDoor",
                    "Planka1",
                    "Planka2",
                    "Padlock",
                    "ChainMainDoor",
                    "Kabel",
                    "KabelAv",
                    "ElectricityHolder",
                    "RedLamp",
                    "GreenLamp",
                    "BurDoorClosed",
                    "BurDoorOpen",
                    "HandWheelPlace",
                    "HandWheelInPlace",
                    "DoorHandlePlace",
                    "DoorHandleMainDoor",
                    "ExtraLockHard",
                    "Screw",
                    "ExtraLockExtreme",
                    "ExtremeLockGaller",
                    "SpecialKeyHole",
                    "SpecialKeyInPlace",
                    "ExtremeNavStopper",
                    "CamButton",
                    "CamSwitchButton",
                    "CamChangeButton",
                    "Skjutplatta",
                    "LockDel1",
                    "LockDel2",
                    "ElectricTrigger",
                    "FreezeTrap",
                    "GameOverScene1",
                    "GameOverScene2",
                    "KlockSignal",
                    "SnarkSound",
                    "Sleep_Z",
                    "MorglaSleepingAnim",
                    "DiskSteam",
                    "DiskSound",
                    "PianoSound"})
        names.push_back(n);
    // Each camera number stands for three objects, for example "SecurityCam2", "SecurityCamAnim2"
    // and "SecurityCam2Screen".
    for (int k = 1; k <= 5; ++k) {
        names.push_back("SecurityCam" + std::to_string(k));
        names.push_back("SecurityCamAnim" + std::to_string(k));
        names.push_back("SecurityCam" + std::to_string(k) + "Screen");
    }
    for (int k = 1; k <= 5; ++k) names.push_back("ExtraAmmo" + std::to_string(k));
    for (auto& n : names) {
        SCOPED_TRACE(n);
        // The result is dropped because the check sits inside one(), which records a failure for a
        // missing or a doubled name. The loop then goes on, so one run reports every bad name.
        one(n);
    }
    EXPECT_EQ(one("Ladder")->tag(), "ladder");
    EXPECT_EQ(one("ShootButtonVind")->tag(), "shootbutton");
    EXPECT_EQ(one("TortyrSpakCollider")->tag(), "tortyrspak");
    EXPECT_EQ(one("CamButton")->tag(), "cambutton");
    EXPECT_EQ(one("CamChangeButton")->tag(), "camchange");
    EXPECT_EQ(one("BrunnsVev")->tag(), "brunnsvev");
    EXPECT_EQ(one("CarBody")->tag(), "car");
    EXPECT_EQ(one("Window")->tag(), "window");
}

// ---- Floors, way points and stairs ---------------------------------------------------------------

// Whether an object moves in play: it or a parent has a physics body, or a clip that moves its
// own transform.
static bool moves(const GameObject* o) {
    // Climbs from the object to the root, because a child is carried along by whatever moves its
    // parent. A null object gives false.
    for (; o; o = o->parentObject()) {
        if (o->getComponent("Rigidbody")) return true;
        if (Component* a = o->getComponent("Animation")) {
            json clips = a->classInfo().field("clips")->write(*a);
            // The clips are a JSON object keyed by clip name. Any other kind of value ends the
            // loop at once, and a clip without "curves" is passed over.
            for (auto it = clips.begin(); clips.is_object() && it != clips.end(); ++it) {
                const json& clip = it.value();
                if (!clip.is_object() || !clip.contains("curves")) continue;
                for (auto& curve : clip["curves"]) {
                    std::string prop = curve.value("property", "");
                    // Keeps the part before the first dot, so "position.x" becomes "position". A
                    // property without a dot stays whole, since substr then takes everything.
                    std::string base = prop.substr(0, prop.find('.'));
                    // A curve without a target, or with the target ".", acts on the object that
                    // holds the Animation. A curve for a named child does not make the holder a
                    // moving object.
                    bool own = !curve.contains("target") || curve["target"] == "" || curve["target"] == ".";
                    // Just these four properties change the transform. A clip that animates, say,
                    // a colour leaves the object in place and does not count.
                    if (own &&
                        (base == "position" || base == "rotation" || base == "scale" || base == "quaternion"))
                        return true;
                }
            }
        }
    }
    return false;
}

// The world-space top of a box collider's column above (x, z), if the point lies over it.
static bool topAt(const Box& b, Vec3 p, float& top) {
    // The point is taken into the box's own space, so turned and scaled boxes need no special
    // case. Just x and z are compared; the caller decides which heights matter to it.
    Mat4 m = b.object->transform().localToWorldMatrix();
    Mat4 inv = glm::inverse(m);
    Vec4 lp = inv * Vec4(p, 1);
    Vec3 h = b.size * 0.5f;
    Vec3 c = b.center;
    // A point exactly on the edge counts as over the box. On false, top is left as it was, so
    // callers must not read it then.
    if (std::abs(lp.x - c.x) > h.x || std::abs(lp.z - c.z) > h.z) return false;
    // The top face through this point: move along local y to the face and back to world space.
    Vec4 face = m * Vec4(lp.x, c.y + h.y, lp.z, 1);
    // For an unscaled, upright box at height 3 with centre y 0.5 and size y 1, the face is at
    // local 0.5 + 0.5 = 1 and the result is 4.
    top = face.y;
    return true;
}

// Collects the boxes once, then for each way point does two things in order: finds the floor box
// it stands on and checks its tag, then looks for static solids in the space an enemy would fill.
// The second step needs the floor from the first, to leave it out.
TEST_F(House, WayPointsStandOnTaggedFloorWithHeadroom) {
    std::vector<Box> boxes;
    // Boxes that are inactive, under an inactive parent, or disabled are left out, so they can
    // neither carry a way point nor block one.
    for (GameObject* o : engine_->scene().ordered())
        for (auto& c : o->components())
            if (c->className() == "BoxCollider" && o->activeInHierarchy() && c->enabled())
                boxes.push_back({o, vec(field(*c, "center")), vec(field(*c, "size")),
                                 field(*c, "navStatic").get<bool>(), field(*c, "isTrigger").get<bool>()});
    std::vector<std::string> points;
    // The lists add up to 39 points: 16 of the form "Nav1", 9 of the form "Nav1Krumlo", 4 bed
    // targets, 2 start places and 8 return places.
    for (int i = 1; i <= 16; ++i) points.push_back("Nav" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) points.push_back("Nav" + std::to_string(i) + "Krumlo");
    for (int i = 1; i <= 4; ++i) points.push_back("bedtargetTemp" + std::to_string(i));
    for (auto* n : {"MorglaStartPos", "KrumloStartPos"}) points.push_back(n);
    for (int i = 1; i <= 4; ++i) {
        points.push_back("MorglaStartPos" + std::to_string(i));
        points.push_back("KrumloStartPos" + std::to_string(i));
    }
    for (auto& name : points) {
        SCOPED_TRACE(name);
        GameObject* w = one(name);
        if (!w) continue;
        Vec3 p = w->transform().position();
        // The floor under it: the highest static box top within 0.1 m below or above its feet.
        const Box* floor = nullptr;
        // Lower than any real floor, so the first box that fits is taken.
        float floorTop = -1e9f;
        for (auto& b : boxes) {
            float t;
            // With the feet at 3.00, a slab top at 2.95 and a rug top at 3.02 both fit, and the
            // rug wins as the higher one, so it is the rug's tag that is checked. A top at 3.20 is
            // out of reach and is left to the headroom test. At equal heights the earlier box is
            // kept.
            if (b.nav && !b.trigger && topAt(b, p, t) && t <= p.y + 0.1f && t >= p.y - 0.1f && t > floorTop) {
                floor = &b;
                floorTop = t;
            }
        }
        // Fatal, because the lines below dereference floor. The message gives the point's
        // position, which helps to find it in the scene.
        ASSERT_NE(floor, nullptr) << "no walkable floor under (" << p.x << ", " << p.y << ", " << p.z << ")";
        EXPECT_TRUE(kFloorTags.count(floor->object->tag()))
            << floor->object->path() << " is tagged " << floor->object->tag();
        // Room for an enemy 2.4 m tall and 0.4 m wide: no static solid in that column.
        for (auto& b : boxes) {
            // The address comparison works because boxes no longer grows, so floor still points
            // into it. Other floor boxes are not skipped; they pass because the test column starts
            // above them.
            if (!b.nav || b.trigger || &b == floor) continue;
            // Five columns are tried: the point itself and four points 0.4 m away from it along
            // the world's x and z axes.
            for (Vec3 d :
                 {Vec3{0, 0, 0}, Vec3{0.4f, 0, 0}, Vec3{-0.4f, 0, 0}, Vec3{0, 0, 0.4f}, Vec3{0, 0, -0.4f}}) {
                float t;
                Vec3 q = p + d;
                // Called just to learn whether the column passes over this box; the height in t is
                // not used here.
                if (!topAt(b, q, t)) continue;
                // The column starts 0.2 m above the feet, so a rug or a low step beside the point
                // is no obstacle, and ends at 2.4 m. Both ends are taken into the box's space to
                // be compared with its local extent.
                Vec4 lp =
                    glm::inverse(b.object->transform().localToWorldMatrix()) * Vec4(q + Vec3{0, 0.2f, 0}, 1);
                Vec4 hp =
                    glm::inverse(b.object->transform().localToWorldMatrix()) * Vec4(q + Vec3{0, 2.4f, 0}, 1);
                // Sorted because a box whose object is turned upside down swaps the two ends in
                // local space.
                float lo = std::min(lp.y, hp.y), hi = std::max(lp.y, hp.y);
                // Two ranges overlap when each begins before the other ends; touching is not
                // blocking. Take an upright, unscaled box 1 m high, centred on its object. With
                // the object 1 m above the feet, the column runs from -0.8 to 1.4 against -0.5 to
                // 0.5 and is blocked. At 3 m it runs from -2.8 to -0.6 and is free.
                bool blocks = lo < b.center.y + b.size.y / 2 && hi > b.center.y - b.size.y / 2;
                EXPECT_FALSE(blocks) << b.object->path() << " stands in the way at " << name;
            }
        }
    }
}

// Makes one pass over the scene with two separate checks: objects with a floor's name need a floor
// tag, and boxes marked navStatic must be solid, unmoving and tagged as floor, wall or nothing.
// The slope of the stair ramps is checked after that.
TEST_F(House, FloorsCarryFloorTagsAndEveryFloorTagIsUsed) {
    std::set<std::string> used;
    for (GameObject* o : engine_->scene().ordered()) {
        const std::string& n = o->name();
        // The name decides what has to be a floor. rfind with position 0 matches at the start of
        // the name alone, so "PlankaVind", "PlankaVind2" and "PlankaVind3" are all taken in. A
        // floor under a new name needs an entry here to be checked.
        if (n == "Golv" || n == "Matta" || n == "Mark" || n == "StairColliderC" || n == "CanalBed" ||
            n == "ResetFloor" || n.rfind("PlankaVind", 0) == 0) {
            EXPECT_TRUE(kFloorTags.count(o->tag())) << o->path() << " is tagged \"" << o->tag() << "\"";
            used.insert(o->tag());
        }
        // Static navigation geometry is floor, wall or furniture: never a door, an item or a volume.
        for (auto& c : o->components())
            if (c->className() == "BoxCollider" && field(*c, "navStatic").get<bool>()) {
                EXPECT_FALSE(field(*c, "isTrigger").get<bool>()) << o->path();
                // moves() also looks at the parents, so a static box under an animated or physical
                // parent fails too.
                EXPECT_FALSE(moves(o)) << o->path() << " moves but is static geometry";
                // "Untagged" is allowed for furniture and the like. Any other tag on static
                // geometry, such as a door's, fails.
                EXPECT_TRUE(kFloorTags.count(o->tag()) || o->tag() == "walls" || o->tag() == "Untagged")
                    << o->path() << " is tagged \"" << o->tag() << "\"";
            }
    }
    // Equality works both ways: a tag outside the list fails, and so does a listed tag that none
    // of the named floors carries.
    EXPECT_EQ(used, kFloorTags);
    // The three stairs (up to the upper floor, down to the cellar and to the sewer) are ramps an
    // agent and the player can walk: no steeper than 35 degrees.
    EXPECT_EQ(named("StairColliderC").size(), 3u);
    for (GameObject* s : named("StairColliderC")) {
        Vec3 up = s->transform().up();
        // The y part of a ramp's up direction is the cosine of its slope, so a larger value means
        // a flatter ramp. The limit is about 0.819: a slope of 30 degrees gives 0.866 and passes,
        // one of 40 degrees gives 0.766 and fails.
        EXPECT_GT(up.y, std::cos(35.0f * math::kDeg2Rad)) << s->path();
    }
}

// ---- Doors, drawers and cupboards of the day reset -------------------------------------------------

TEST_F(House, TheDayResetFindsItsLeavesWithTheirClips) {
    // One row for each kind of leaf that is found by its tag. The test walks the scene once per
    // row, checks the parts and clips of every object with that tag, and then compares the number
    // found with the row's count.
    struct Case {
        const char* tag;
        size_t count;  // as many as the day reset closes
        std::vector<const char*> clips;
        const char* door;  // the member of the door family it carries
    };
    // The counts are exact, 39 leaves together. Adding a door or a drawer to the house means
    // changing the number here.
    const std::vector<Case> cases = {
        // The room doors are shut on the first morning, as the day reset leaves them.
        {"innerdoorClosed", 11, {"HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked"}, "OpenCloseDoors"},
        {"drawerclosed", 12, {"drawerOpen", "drawerClose"}, "OpenCloseLoda1"},
        {"gardedoorclosed", 3, {"GarderobOpen", "GarderobClose"}, "OpenCloseGarde1"},
        {"cabinetdoorclosed", 5, {"CabinetDoorOpen", "CabinetDoorClose"}, "openCloseCabinetdoor"},
        {"lockerdoorclosed", 2, {"WardrobeOpen", "WardrobeClose"}, "OpenCloseKyl"},
        {"kitchendoorclosed", 6, {"KitchenDoorOpen", "KitchenDoorClose"}, "OpenCloseKitchenDoor1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        size_t n = 0;
        for (GameObject* o : engine_->scene().ordered()) {
            if (o->tag() != c.tag) continue;
            ++n;
            Component* anim = o->getComponent("Animation");
            // Fatal, since the clips are read from this component just below.
            ASSERT_NE(anim, nullptr) << o->path();
            EXPECT_NE(o->getComponent("BoxCollider"), nullptr) << o->path();
            json clips = field(*anim, "clips");
            // Clips are looked up by key, so a leaf may have others besides those in its row.
            for (const char* clip : c.clips) EXPECT_TRUE(clips.contains(clip)) << o->path() << " " << clip;
            EXPECT_TRUE(has(*o, c.door)) << o->path();
        }
        // Checked after the whole scene has been walked, so both a missing leaf and one too many
        // are caught.
        EXPECT_EQ(n, c.count);
    }
    // The locked doors: the security door (the door ray opens it with the key) and the back door.
    struct Locked {
        // These doors are looked up by path because tag and name do not tell them apart: both are
        // called "Door" and both are tagged "innerdoorLocked".
        const char* path;
        std::vector<const char*> clips;
        const char* door;
    };
    const std::vector<Locked> locked = {
        {"House/Upper/Corridor/SecurityDoorFrame/Door",
         {"HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked"},
         "OpenCloseSecDoor"},
        {"House/Ground/Kitchen/BackDoorFrame/Door",
         {"BackDoorOpen", "BackDoorClose", "BackDoorLocked", "InnerdoorClose", "HouseDoorLocked"},
         "OpenCloseBackdoor"}};
    // The names bind in the order of the struct's members, so cls is the member called door there.
    for (auto& [path, clips, cls] : locked) {
        GameObject* door = engine_->scene().byPath(path);
        ASSERT_NE(door, nullptr) << path;
        EXPECT_EQ(door->tag(), "innerdoorLocked") << path;
        EXPECT_TRUE(has(*door, cls)) << path;
        json have = field(*door->getComponent("Animation"), "clips");
        for (const char* clip : clips) EXPECT_TRUE(have.contains(clip)) << path << " " << clip;
    }
    // Room doors carry the spots where the player fits the door lock, and an obstacle for the agents.
    for (GameObject* o : engine_->scene().ordered())
        if (o->tag() == "innerdoorClosed") {
            EXPECT_TRUE(has(*o, "NavMeshObstacle")) << o->path();
            int spots = 0;
            // Adds the comparison as 0 or 1, which counts the direct children with this tag. A
            // spot nested deeper would not be found, and exactly two are required for each door.
            for (GameObject* c : o->children()) spots += c->tag() == "placedoorlock";
            EXPECT_EQ(spots, 2) << o->path();
        }
}

// ---- Items -----------------------------------------------------------------------------------------

TEST_F(House, EveryItemKindHasADropTemplateWithItsTagAndBody) {
    // Template name and the tag its copy must have. Tags may repeat: the taser gun has a plain and
    // a loaded template under "tasergun", and two templates give "taserarrow".
    const std::vector<std::pair<const char*, const char*>> kinds = {
        {"ItemAvbitare", "avbitare"},
        {"ItemDoorlock", "doorLock"},
        {"ItemCrowbar", "crowbar"},
        {"ItemSafekey", "safekey"},
        {"ItemPadlockkey", "padlockkey"},
        {"ItemHandle", "handle"},
        {"ItemSparkPlug", "sparkplug"},
        {"ItemBoatKey", "boatkey"},
        {"ItemGasCan", "gascan"},
        {"ItemShotGun", "shotgun"},
        {"ItemBurWheel", "doorburwheel"},
        {"ItemBoatRatt", "boatratt"},
        {"ItemTaserGun", "tasergun"},
        {"ItemTaserGunLoaded", "tasergun"},
        {"ItemWeaponKey", "weaponkey"},
        {"ItemSecurityKey", "securitykey"},
        {"ItemWrench", "wrench"},
        {"ItemSpecialKey", "specialkey"},
        {"ItemVas", "vas"},
        {"ItemAmmo", "ammo"},
        {"ItemTaserArrow", "taserarrow"},
        {"TaserArrowFallen", "taserarrow"},
        {"TaserDart", "arrow"},
        {"Teddy", "teddy"},
    };
    for (auto [name, tag] : kinds) {
        SCOPED_TRACE(name);
        // Makes a real copy through the same call for every kind, so the checks below look at the
        // copy and not at the template.
        GameObject* copy = instantiate(name, Vec3{0, 50, 0}, math::identity());
        ASSERT_NE(copy, nullptr);
        // The suffix keeps a copy apart from its source in lookups by name: one("Teddy") does not
        // match "Teddy(Clone)".
        EXPECT_EQ(copy->name(), std::string(name) + "(Clone)");
        EXPECT_EQ(copy->tag(), tag);
        EXPECT_TRUE(has(*copy, "Rigidbody"));
        EXPECT_TRUE(has(*copy, "BoxCollider"));
        // The scene is shared by the suite, so each copy is removed again; left behind, it would
        // be met by later tests that walk all objects.
        destroy(copy);
    }
    // The hand models and the labels the look-ray shows.
#define MODEL_NAME(X, model, ...) #model,
    // CARRIED_ITEMS expands to the quoted model names, each followed by a comma, which fills the
    // braces of the loop. An item added to that list is therefore checked here without a change to
    // this test.
    for (auto* model : {CARRIED_ITEMS(MODEL_NAME, MODEL_NAME, )}) {
#undef MODEL_NAME
        GameObject* m = one(model);
        if (!m) continue;
        // A hand model has to start hidden by its own flag, whatever the state of its parents.
        EXPECT_FALSE(m->activeSelf()) << model;
        EXPECT_TRUE(m->transform().isChildOf(&one("HandHoldItems")->transform())) << model;
    }
    // Written out by hand, unlike the models above, so a new label has to be added here to be
    // checked.
    for (auto* label : {"AvbitarTongText", "CrowbarText", "PadlockKeyText", "DoorLockText", "SafeKeyText",
                        "handleText", "sparkPlugText", "boatKeyText", "gasCanText", "shotGunText", "ammoText",
                        "burWheelText", "boatRattText", "taserGunText", "taserGunAmmoText", "weaponKeyText",
                        "securityKeyText", "wrenchText", "specialKeyText"}) {
        if (GameObject* l = one(label)) {
            EXPECT_TRUE(has(*l, "Text")) << label;
        }
    }
    // Runs one frame after the copies were destroyed, before another test reads the shared scene.
    engine_->frame(1.0 / 60);
}

// Gathers the items of each numbered set and compares them with the expected tags, the base parts
// together and each extra part alone. On the way it notes where every item lies, and the last loop
// uses those notes to compare the sets with each other.
TEST_F(House, EachPlacementSetHoldsWhatTheEscapesNeedInItsOwnPlaces) {
    std::map<int, std::vector<std::string>> parts;
    auto bases = testing_support::placementBaseParts();
    // Sets are numbered from 1 while the list starts at 0, so the first entry becomes set 1, which
    // goes with "OP1_Hard" and the other extra parts.
    for (size_t i = 0; i < bases.size(); ++i) parts[static_cast<int>(i) + 1] = bases[i];
    // A multiset, because the number of each kind matters: the 18 items include two of "ammo", and
    // a set with just one would fail.
    const std::multiset<std::string> base = {
        "avbitare",  "crowbar",   "padlockkey", "handle",  "doorburwheel", "safekey",
        "weaponkey", "shotgun",   "ammo",       "ammo",    "tasergun",     "taserarrow",
        "gascan",    "sparkplug", "boatratt",   "boatkey", "doorLock",     "vas"};
    // Keyed by the ending of the part's name. Each of these parts holds exactly the one item
    // given.
    const std::map<std::string, std::multiset<std::string>> extra = {
        {"_Hard", {"wrench"}}, {"_Extreme", {"specialkey"}}, {"_SecKey", {"securitykey"}}};
    // Looks at the part's direct children and keeps those with a Rigidbody. It does not go deeper,
    // so an item has to lie directly under its part to be counted.
    auto items = [&](GameObject* part) {
        std::vector<GameObject*> out;
        std::vector<GameObject*> stack(part->children().begin(), part->children().end());
        for (GameObject* c : stack)
            if (has(*c, "Rigidbody")) out.push_back(c);
        return out;
    };
    std::map<std::string, std::vector<std::pair<int, Vec3>>> places;  // tag -> (set, where)
    for (auto& [n, names] : parts) {
        SCOPED_TRACE("set " + std::to_string(n));
        std::multiset<std::string> got;
        // Adds to the caller's multiset rather than returning one, so the items of several base
        // parts run together. The lambda returns nothing, as ASSERT_NE requires, and a failed
        // assertion leaves just the lambda, not the test.
        auto take = [&](GameObject* part, std::multiset<std::string>& into) {
            ASSERT_NE(part, nullptr);
            EXPECT_FALSE(part->activeSelf()) << part->name() << " is active in the scene";
            for (GameObject* it : items(part)) {
                into.insert(it->tag());
                places[it->tag()].push_back({n, it->transform().position()});
                // A kinematic body is not moved by gravity or pushes, so the item stays in its
                // place until something changes that.
                EXPECT_TRUE(field(*it->getComponent("Rigidbody"), "isKinematic").get<bool>()) << it->path();
            }
        };
        for (auto& p : names) take(one(p), got);
        // Compared after all base parts of the set were taken; how the items are divided among the
        // parts does not matter.
        EXPECT_EQ(got, base);
        for (auto& [suffix, want] : extra) {
            // A new multiset for each ending, so that an item in the wrong extra part is noticed.
            std::multiset<std::string> part;
            take(one("OP" + std::to_string(n) + suffix), part);
            EXPECT_EQ(part, want) << suffix;
        }
    }
    // A kind of item never lies where another set put it (shells may share a shelf).
    for (auto& [tag, at] : places) {
        if (tag == "ammo") continue;
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j) {
                // Two items of the same kind within one set are no conflict here.
                if (at[i].first == at[j].first) continue;
                // Distances are between world positions. A vase of set 1 and a vase of set 2 that
                // lie 0.4 m apart fail; items of different kinds are never compared, so they may
                // share a place.
                EXPECT_GT(glm::distance(at[i].second, at[j].second), 0.5f)
                    << tag << " of sets " << at[i].first << " and " << at[j].first;
            }
    }
}

// Takes the pieces from the table the game itself uses, so names are not repeated here. For each
// piece it checks the object, its start marker and that a copy can be made at that marker.
TEST_F(House, TheElevenFurniturePiecesHaveTemplatesAndStartPlaces) {
    // Fatal and first, so that a shortened or empty table cannot let the loop below pass with less
    // to check.
    ASSERT_EQ(furnitureControlls::pieces().size(), 11u);
    for (const furnitureControlls::Piece& p : furnitureControlls::pieces()) {
        const std::string piece = p.name;
        SCOPED_TRACE(piece);
        GameObject* o = one(piece);
        // The marker is found by the piece's name with "Pos" added, a rule that a new piece has to
        // follow.
        GameObject* pos = one(std::string(piece) + "Pos");
        if (!o || !pos) continue;
        // The piece must already stand within 1 cm of its marker when the scene is loaded.
        EXPECT_LT(glm::distance(o->transform().position(), pos->transform().position()), 0.01f);
        EXPECT_TRUE(has(*o, "Rigidbody"));
        // The copy gets the marker's position and rotation, and is destroyed below so that the
        // shared scene keeps one of each piece.
        GameObject* copy = instantiate(piece, pos->transform().position(), pos->transform().rotation());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), std::string(piece) + "(Clone)");
        destroy(copy);
    }
    engine_->frame(1.0 / 60);
}
