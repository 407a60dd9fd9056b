// Scene and template files: building, references, errors, surviving objects, scene switches.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "test_support.h"

using namespace morgla;

namespace {

// Loads small scene files through the engine and checks the objects that result, or the exact
// errors when a file is refused. A counting component stands in the fixture scenes with one field
// for each kind of value the loader can set, so a test reads back what the JSON put there and how
// often the object was woken or called. Its registration must run before any scene naming it is
// loaded. The fixture adds the scene folder first; each test then loads by name or by file and,
// for queued switches, runs frames until the switch takes effect.
class Probe : public Behaviour {
  public:
    std::string label;
    int count = 0;
    float speed = 0;
    Ref<GameObject> target;
    Ref<GameObject> other;
    TemplateRef prefab;
    Call onPing;
    int pings = 0;
    int awakes = 0;
    void awake() override { ++awakes; }
    void Ping() { ++pings; }
    // These strings are the names the JSON files and the expected error texts use, so renaming one
    // breaks the fixtures as well as the tests.
    static void declare(ClassDecl<Probe>& d) {
        d.field("label", &Probe::label);
        d.field("count", &Probe::count);
        d.field("speed", &Probe::speed);
        // Without MayBeEmpty an unset reference is a load error: object B in Broken.json gets
        // "Probe.target: must be set". The inline scenes below therefore give each Probe a target,
        // so that only the intended problem is reported.
        d.field("target", &Probe::target);  // required
        d.field("other", &Probe::other, MayBeEmpty);
        d.field("prefab", &Probe::prefab, MayBeEmpty);
        d.field("onPing", &Probe::onPing, MayBeEmpty);
        d.method("Ping", &Probe::Ping);
    }
};
MORGLA_REGISTER(Probe)

// A class with methods whose declare forgets its field list.
#define Forgetful_FIELDS(X) X(int, count, 0)
class Forgetful : public Behaviour {
  public:
    MORGLA_FIELDS(Forgetful)
    void Ping() {}
    // Names the method but not the list made by MORGLA_FIELDS, which is the omission that
    // registration has to refuse. The class is registered by hand inside its test, where the
    // exception can be caught.
    static void declare(ClassDecl<Forgetful>& d) { d.method("Ping", &Forgetful::Ping); }
};

const std::string kFixtures = std::string(MORGLA_TEST_DIR) + "/fixtures";

class SceneFiles : public ::testing::Test {
  protected:
    // Lets the tests load fixtures by bare name: "Loaded" is found as Loaded.json in this folder.
    void SetUp() override { addSceneDir(kFixtures); }
    Engine engine;
};

}  // namespace

TEST_F(SceneFiles, BuildsObjectsTemplatesAndReferences) {
    engine.loadScene("Loaded");
    EXPECT_EQ(engine.scene().name(), "Loaded");
    // An exact comparison works here because the file's number and this literal round to the same
    // double.
    EXPECT_EQ(engine.scene().environment()["physics"]["gravity"][1], -9.81);

    GameObject* door = engine.scene().byPath("Room/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag(), "innerdoorClosed") << "from the template";
    EXPECT_NEAR(door->transform().position().z, 2, 1e-5) << "the instance's own transform";
    auto* probe = door->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "kitchen door") << "set by the instance";
    EXPECT_EQ(probe->target.get(), engine.scene().byPath("Room/Door/Hinge/Leaf"))
        << "a template path is inside it";
    // The index in a path counts from one among siblings of the same name, so Lamp[2] is the
    // second Lamp, and path() gives the same form back.
    EXPECT_EQ(probe->other.get(), engine.scene().byPath("Room/Lamp[2]"));
    EXPECT_FALSE(probe->other->activeSelf()) << "the second Lamp";
    EXPECT_EQ(probe->other->path(), "Room/Lamp[2]");
    EXPECT_EQ(probe->awakes, 1);

    auto* spawner = find("Spawner")->getComponent<Probe>();
    EXPECT_EQ(spawner->count, 3);
    EXPECT_FLOAT_EQ(spawner->speed, 1.5f);
    // The spawner's call is bound to the door's Probe, so the count goes up there and not on the
    // spawner.
    EXPECT_TRUE(invoke(spawner->onPing));
    EXPECT_EQ(probe->pings, 1);

    // A copy of a template file: "(Clone)", at its place, references inside the copy.
    GameObject* copy = instantiate(spawner->prefab, {5, 0, 0}, math::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "ProbeDoor(Clone)");
    // Compared with the leaf under the copy itself: a reference still pointing at the template or
    // at the door in the room would fail.
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), &copy->transform().find("Hinge/Leaf")->gameObject());
    // The copy is placed at x = 5 without rotation and the leaf lies 0.5 along x from it, hence
    // 5.5.
    EXPECT_NEAR(copy->transform().find("Hinge/Leaf")->position().x, 5.5, 1e-5);
    EXPECT_EQ(copy->getComponent<Probe>()->awakes, 1);
}

TEST_F(SceneFiles, EveryProblemIsReportedWithFileObjectAndField) {
    try {
        engine.loadScene("Broken");
        FAIL() << "a broken scene must not load";
    } catch (const LoadError& e) {
        std::string all = e.what();
        const std::string file = kFixtures + "/Broken.json";
        // One load collects all of these before it throws, so a single mistake does not hide the
        // rest. Each entry is a substring of the joined text.
        const char* expected[] = {
            "Broken.json: A: NoSuchBehaviour: unknown component or behaviour",
            "Broken.json: A: Probe.label: expected a text",
            "Broken.json: A: Probe.nosuchfield: unknown field",
            "Broken.json: A: Probe.target: no object at \"A/Missing\"",
            "Broken.json: A: Probe.prefab: no template named \"NoSuchTemplate\"",
            "Broken.json: B: \"layer\" must be a whole number from 0 to 31",
            "Broken.json: B: Probe.target: must be set",
            "Broken.json: B/?: an object needs a \"name\"",
            "Broken.json: C: template: no template named \"NoSuchTemplate\"",
        };
        for (const char* x : expected)
            EXPECT_NE(all.find(x), std::string::npos) << "missing: " << x << "\nin:\n" << all;
        // The search above proves that nothing is lacking; the count proves that nothing is extra
        // or reported twice.
        EXPECT_EQ(e.issues().size(), std::size(expected)) << all;
        EXPECT_EQ(e.issues()[0].file, file);
    }
    EXPECT_EQ(engine.scene().name(), "") << "the running scene stays as it was";
}

TEST(FieldLists, ADeclareThatLeavesOutItsListIsRefusedAtRegistration) {
    EXPECT_THROW(registerClass<Forgetful>("Forgetful", false), std::logic_error);
}

TEST_F(SceneFiles, MalformedJsonNamesTheLine) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "Bad.json", "{ \"objects\": [\n  { \"name\": \"A\" },\n  oops\n] }\n");
    try {
        engine.loadSceneFile(dir / "Bad.json");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad.json: line 3"), std::string::npos) << e.what();
    }
}

// Files from outside the project: each gives one message naming the file and the place, refuses
// to load (the game exits with 1) and never aborts, overflows or eats the memory.
TEST_F(SceneFiles, BrokenFilesGiveOneMessageNamingTheFileAndThePlace) {
    // Each level opens an object and a list, two steps of depth: 8,000 levels nest about 16,000
    // deep, far past the limit of 200.
    auto nested = [](int levels) {
        std::string s = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
        for (int i = 0; i < levels; ++i) s += "]}";
        return s + "]}";
    };
    // Adds no line break of its own, so line numbers in the messages count from the start of the
    // objects text.
    auto scene = [](const std::string& objects) { return R"({"objects": [)" + objects + "]}"; };
    const std::string longName(300, 'x');
    struct Case {
        const char* what;
        std::string text;  // empty: the scene file is a folder
        std::string message;
    };
    // The numbers sit just past different limits. 1e999 does not fit a double, so parsing stops
    // and only a line can be named. 1e39 and -4e38 are valid doubles but exceed a float's largest
    // value, about 3.4e38, so the object and field are known by then. 2^64 - 1 and 2^63 would turn
    // negative if squeezed into a signed 64-bit integer.
    const Case cases[] = {
        {"a number too large for a double", scene(R"({"name": "A",
            "position": [1e999, 0, 0]})"),
         "line 2: a number is too large"},
        {"children nested 8,000 deep", nested(8000), "line 1: lists and objects nest deeper than 200 levels"},
        {"a template name over 255 bytes", scene(R"({"name": "A", "template": ")" + longName + "\"}"),
         "A: template: no template named"},
        {"a sound name over 255 bytes",
         scene(R"({"name": "A", "components": [{"type": "AudioSource", "clip": ")" + longName + "\"}]}"),
         "A: AudioSource.clip: no sound named"},
        {"a call whose component is not a text",
         scene(R"({"name": "A", "components": [{"type": "Probe", "target": "A",
            "onPing": {"target": "A", "component": 5, "method": "Ping"}}]})"),
         "A: Probe.onPing: \"component\" must be a class name"},
        {"a navigation collider far from the house", scene(R"({"name": "Far", "position": [1e8, 0, 0],
            "components": [{"type": "BoxCollider", "navStatic": true}]})"),
         "Far: BoxCollider: navStatic: the collider reaches"},
        {"a whole number of 2^64 - 1", scene(R"({"name": "A", "components": [{"type": "Probe", "target": "A",
            "count": 18446744073709551615}]})"),
         "A: Probe.count: expected a whole number from -2147483648 to 2147483647"},
        {"a layer of 2^63", scene(R"({"name": "A", "layer": 9223372036854775808})"),
         "A: \"layer\" must be a whole number from 0 to 31"},
        {"a float beyond float range", scene(R"({"name": "A", "components": [{"type": "Probe", "target": "A",
            "speed": 1e39}]})"),
         "A: Probe.speed: the number is beyond the range of a float"},
        {"a position beyond float range", scene(R"({"name": "A", "position": [0, -4e38, 0]})"),
         "A: position: number 2 is beyond the range of a float"},
        {"a folder in place of the file", "", "is a folder, not a JSON file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        auto file = dir / "Outside.json";
        if (c.text.empty())
            std::filesystem::create_directory(file);
        else
            testing_support::writeFile(file, c.text);
        try {
            engine.loadSceneFile(file);
            // Does not leave the test as FAIL() would, so the game is still run on this file and
            // the remaining cases follow.
            ADD_FAILURE() << "the file must not load";
        } catch (const LoadError& e) {
            // Exactly one issue: a bad value must not set off follow-up errors.
            ASSERT_EQ(e.issues().size(), 1u) << e.what();
            EXPECT_EQ(e.issues()[0].file, file.string());
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The game itself (which knows no Probe, and says so) stops with the file's name.
        auto r = testing_support::runMorgla({"--headless", "--seconds", "0", "--scene-file", file.string(),
                                             "--settings", (dir / "s.json").string()});
        // A status of 1 means an orderly refusal; a crash or an abort would end the process
        // differently.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(file.string()), std::string::npos) << r.output;
    }
}

TEST_F(SceneFiles, ASurvivingObjectIsCarriedOverOrReplacedByTheNextScenesOwn) {
    engine.loadScene("SwitchA");
    GameObject* holder = find("Holder");
    // The Refs turn empty when their objects are destroyed, while the plain pointer is kept to
    // check identity after the switch.
    Ref<GameObject> holderRef(holder), furniture(find("Furniture"));
    ASSERT_NE(holder, nullptr);

    Scenes::load("SwitchC");
    EXPECT_EQ(Scenes::current(), "SwitchA") << "the switch happens at the end of the frame";
    engine.frame(1.0 / 60);
    EXPECT_EQ(Scenes::current(), "SwitchC");
    EXPECT_FALSE(furniture) << "the old scene's objects are gone";
    ASSERT_TRUE(holderRef) << "the surviving object is carried over";
    EXPECT_EQ(find("Holder"), holder);
    EXPECT_NE(find("Holder/Inner"), nullptr) << "with its children";
    // A rebuilt Holder would have a fresh Probe, and a second wake-up would make this 2.
    EXPECT_EQ(holder->getComponent<Probe>()->awakes, 1) << "not created again";
    EXPECT_EQ(engine.scene().roots().back(), holder) << "after the new scene's own objects";

    // The next scene brings its own surviving object of that name: it replaces the carried one.
    AsyncLoad op = Scenes::loadAsync("SwitchB");
    // The asynchronous load needs two frames here, where Scenes::load took one: after the first
    // the old scene is still current and the operation unfinished.
    engine.frame(1.0 / 60);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(Scenes::current(), "SwitchC");
    engine.frame(1.0 / 60);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(Scenes::current(), "SwitchB");
    EXPECT_FALSE(holderRef);
    auto holders = findAll("Holder");
    // Just one may remain: the carried Holder is destroyed, not kept beside the new one, and the
    // label below shows which survived.
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0]->getComponent<Probe>()->label, "fromB");
}

TEST_F(SceneFiles, AnUnknownSceneKeepsTheRunningOne) {
    engine.loadScene("SwitchC");
    // A queued load of an unknown name throws neither here nor in the frame that handles it, since
    // an escaping exception would fail the test. The direct loadScene below does throw to its
    // caller.
    Scenes::load("NoSuchScene");
    engine.frame(1.0 / 60);
    EXPECT_EQ(Scenes::current(), "SwitchC");
    EXPECT_THROW(engine.loadScene("../SwitchC"), LoadError) << "a name never leads out of the scene folders";
}
