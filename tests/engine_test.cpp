// The engine rules behaviours rely on: call order, creation and start, failures, timed
// sequences, copies and destruction, lookups, scene switches.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/random.h"
#include "engine/time.h"
#include "test_support.h"

using namespace morgla;

namespace {

// Shared by every Recorder in the test, so the order of entries is the order of calls across
// objects. SetUp clears it before each EngineTest, or entries left by an earlier test would show
// in the next.
std::vector<std::string> g_log;
std::string g_nextLabel;  // label of the next Recorder, set before it is created

// Writes every engine call it gets into g_log as "<name>.<call>".
class Recorder : public Behaviour {
  public:
    // Filled during construction, because on an active object awake and enable run inside
    // addComponent, before the caller gets the reference and could set a label.
    std::string label = g_nextLabel;
    bool failInUpdate = false;
    // Null until a test sets it; failInUpdate relies on that.
    Ref<GameObject> other;

    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void onDisable() override { log("disable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { log("fixed"); }
    // The failing line comes before the log call, so a failed update shows as a missing "update"
    // entry.
    void update() override {
        if (failInUpdate) other->setName("never");  // null reference: ends this call only
        log("update");
    }
    void onDestroy() override { log("destroy"); }
    void log(const std::string& what) { g_log.push_back(label + "." + what); }
    void Ping() { log("ping"); }

    static void declare(ClassDecl<Recorder>& d) {
        d.field("label", &Recorder::label);
        d.field("failInUpdate", &Recorder::failInUpdate);
        d.field("other", &Recorder::other, MayBeEmpty);
        d.method("Ping", &Recorder::Ping);
    }
};
MORGLA_REGISTER(Recorder)

Recorder& addRecorder(GameObject& o, const std::string& label) {
    // The label must be set before addComponent: the awake entry is written during that call and
    // already carries it.
    g_nextLabel = label;
    return o.addComponent<Recorder>();
}

// Adds a recorder labelled "late" to its target in its next update.
class Spawner : public Behaviour {
  public:
    GameObject* target = nullptr;
    void update() override {
        // The exchange nulls target before the recorder is added, so each assignment of target
        // gives one recorder and later updates do nothing.
        if (target) addRecorder(*std::exchange(target, nullptr), "late");
    }
};
MORGLA_REGISTER(Spawner)

std::vector<std::string> take() {
    // Each call returns only what was logged since the last one. Tests also call it without using
    // the result, to drop the entries of their setup.
    auto out = g_log;
    g_log.clear();
    return out;
}

// Googletest builds a new fixture for each test, so every test has its own engine with time and
// frame count at zero. The frame numbers expected below, such as "c1@30", depend on that.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
    // A frame lasts 1/60 s but a physics step 0.02 s, so the steps due after n frames are 5n/6
    // rounded down: none after one frame, one after two, five after six. Expectations with "fixed"
    // entries depend on how many frames ran before.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
};

}  // namespace

TEST_F(EngineTest, CallOrderWithinAFrameAndAcrossPhysicsSteps) {
    GameObject& a = engine.scene().create("A");
    GameObject& b = engine.scene().create("B");
    // Components added to active objects are created at once, each in turn.
    addRecorder(a, "a");
    addRecorder(b, "b");
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));

    // Frame 1 (1/60 s): no physics step is due yet; start comes right before the first update.
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.update", "b.start", "b.update"}));
    // Frame 2 reaches 0.0333 s: one step, fixed calls in scene order before the updates.
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.fixed", "b.fixed", "a.update", "b.update"}));
    // Six frames of 1/60 s hold five steps of 0.02 s.
    int fixed = 0;
    // These are frames 3 to 8. After eight frames 0.133 s have passed, which holds six steps, and
    // one of them already ran in frame 2: five remain.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        // Only a's entries are counted, since b logs one for the same step and would double the
        // sum.
        for (auto& s : take()) fixed += s == "a.fixed";
    }
    EXPECT_EQ(fixed, 5);
}

// Start is tied to whichever comes first, a physics step or an update. In the test above it was
// the update; here a step is due in the object's first frame, so start must come before that.
TEST_F(EngineTest, StartComesBeforeTheFirstPhysicsStepWhenThatComesFirst) {
    frames(1);  // 1/60 s already accumulated: the next frame runs a step
    GameObject& a = engine.scene().create("A");
    addRecorder(a, "a");
    take();
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.fixed", "a.update"}));
}

TEST_F(EngineTest, CreationOfADisabledBehaviourAndEnableOnReactivation) {
    GameObject& o = engine.scene().create("O");
    // Deactivated before the recorder is added, so that creation is put off until the object
    // becomes active.
    o.setActive(false);
    auto& r = addRecorder(o, "r");
    r.setEnabled(false);
    EXPECT_TRUE(take().empty()) << "nothing runs on an inactive object";

    o.setActive(true);
    EXPECT_EQ(take(), std::vector<std::string>{"r.awake"}) << "created though disabled, not enabled";
    // Three frames also hold two physics steps, so a fixed call on the disabled behaviour would
    // show here too.
    frames(3);
    EXPECT_TRUE(take().empty()) << "a disabled behaviour gets no start or updates";

    r.setEnabled(true);
    EXPECT_EQ(take(), std::vector<std::string>{"r.enable"});
    frames(1);
    // Only the first entry is checked, because a physics step is also due in this fourth frame and
    // start must precede it as well as the update.
    EXPECT_EQ(take().front(), "r.start");

    // No frame runs between the two switches: both calls are made at once inside setActive, and a
    // second awake would show in the log.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"r.disable", "r.enable"})) << "created once, enabled again";
}

TEST_F(EngineTest, DeactivatingAParentDisablesItsChildren) {
    GameObject& p = engine.scene().create("P");
    GameObject& c = engine.scene().create("C", &p);
    addRecorder(c, "c");
    take();
    p.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    // The child's own flag is untouched by its parent's switch; only the state combined with its
    // parents changes, and that is what disables its behaviours.
    EXPECT_TRUE(c.activeSelf());
    EXPECT_EQ(take(), std::vector<std::string>{"c.disable"});
    frames(2);
    EXPECT_TRUE(take().empty());
}

// The behaviours a frame updates are kept from frame to frame: each change of the scene's
// structure must show in the next frame's order.
TEST_F(EngineTest, TheUpdatesFollowEveryChangeOfTheScenesStructure) {
    GameObject& a = engine.scene().create("A");
    GameObject& b = engine.scene().create("B");
    GameObject& off = engine.scene().create("Off");
    off.setActive(false);
    Recorder& ra = addRecorder(a, "a");
    addRecorder(b, "b");
    frames(2);
    take();
    // The updates of the frame after the one in which the change was made (destruction takes
    // effect at the end of a frame).
    auto updatesAfter = [&] {
        frames(1);
        take();
        frames(1);
        std::vector<std::string> out;
        // Fixed calls and starts are dropped, as they come in some frames only. What stands before
        // the dot is kept: "b2.update" gives "b2".
        for (auto& s : take())
            if (s.ends_with(".update")) out.push_back(s.substr(0, s.find('.')));
        return out;
    };
    using V = std::vector<std::string>;
    struct Case {
        const char* change;
        std::function<void()> make;
        V expected;
    };
    // Still null when the table is built. The lambdas capture the variable by reference, so the
    // case that destroys the object sees the pointer stored by the case that made it.
    GameObject* created = nullptr;
    // The cases build on each other and can't be reordered or run alone. Making Off active brings
    // A's updates back only because the case before put A under it, and switching B off removes
    // both "b" and "b2".
    const Case cases[] = {
        {"under B: after it in scene order", [&] { a.transform().setParent(&b.transform()); }, {"b", "a"}},
        {"under an inactive parent: no update", [&] { a.transform().setParent(&off.transform()); }, {"b"}},
        {"its parent made active", [&] { off.setActive(true); }, {"b", "a"}},
        {"back to the roots, last", [&] { a.transform().setParent(nullptr); }, {"b", "a"}},
        {"a second one on B", [&] { addRecorder(b, "b2"); }, {"b", "b2", "a"}},
        {"a new object",
         [&] { created = &engine.scene().create("New"), addRecorder(*created, "n"); },
         {"b", "b2", "a", "n"}},
        {"B inactive", [&] { b.setActive(false); }, {"a", "n"}},
        {"A's recorder destroyed", [&] { destroy(&ra); }, {"n"}},
        {"nothing changed", [] {}, {"n"}},
        {"the new object destroyed", [&] { destroy(created); }, {}},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(updatesAfter(), c.expected) << c.change;
    }
}

// A behaviour added during the updates is created at once but first updated in the next frame.
TEST_F(EngineTest, ABehaviourAddedDuringTheUpdatesIsUpdatedFromTheNextFrame) {
    GameObject& a = engine.scene().create("A");
    // B comes after A in scene order, so the new recorder sits where this frame's updates have yet
    // to pass. Its missing update shows that the frame keeps to the behaviours it began with.
    GameObject& b = engine.scene().create("B");
    Spawner& s = a.addComponent<Spawner>();
    frames(2);
    take();
    s.target = &b;
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"late.awake", "late.enable"}));
    frames(1);
    auto next = take();
    // Only the presence of the update is checked, since this frame also logs the late recorder's
    // start and a physics step.
    EXPECT_NE(std::find(next.begin(), next.end(), "late.update"), next.end());
}

TEST_F(EngineTest, AFailingCallEndsOnlyItself) {
    GameObject& a = engine.scene().create("A");
    GameObject& b = engine.scene().create("B");
    // The recorder's other reference is left null, which makes its update throw.
    addRecorder(a, "a").failInUpdate = true;
    addRecorder(b, "b");
    take();
    frames(1);
    auto log = take();
    // a.start is there because start is a call of its own, made before the failing update. b runs
    // in full after a's failure.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "b.update"}));
    ASSERT_EQ(engine.failures().size(), 1u);
    EXPECT_NE(engine.failures()[0].find("Recorder on \"A\""), std::string::npos) << engine.failures()[0];
    frames(1);
    EXPECT_EQ(engine.failures().size(), 2u) << "the next frame runs (and fails) again";
}

// ---- Timed sequences ----------------------------------------------------------------------------

namespace {

// Logs at the start of each round and once at the end, so n rounds give n + 1 entries, each with
// its frame number. The name is taken by value because the routine outlives the caller's
// temporary; log is a reference, so the test's vector must live as long as the routine runs.
Routine countdown(std::vector<std::string>& log, std::string name, float wait, int times) {
    for (int i = 0; i < times; ++i) {
        log.push_back(name + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await Wait(wait);
    }
    log.push_back(name + "-end@" + std::to_string(Time::frameCount()));
}

Routine inner(std::vector<std::string>& log) {
    log.push_back("inner-start");
    co_await Wait(0.1f);
    log.push_back("inner-end");
}

Routine outer(std::vector<std::string>& log) {
    log.push_back("outer-start");
    // The inner sequence starts at once, without waiting for a frame, and this one goes on in the
    // same frame in which the inner one ends.
    co_await inner(log);
    log.push_back("outer-after-inner@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("outer-end@" + std::to_string(Time::frameCount()));
}

Routine failing(std::vector<std::string>& log, Ref<GameObject> missing) {
    log.push_back("before");
    co_await Wait(0.05f);
    // The null reference throws here, after a wait, so the failure happens when the engine resumes
    // the routine and not inside startRoutine.
    missing->setName("x");
    log.push_back("after");
}

}  // namespace

TEST_F(EngineTest, ASequenceRunsAtOnceToItsFirstWaitThenResumesByScaledTime) {
    GameObject& o = engine.scene().create("O");
    auto& r = addRecorder(o, "r");
    std::vector<std::string> log;
    // The first round logs c0 in frame 0. Each wait of 0.5 s then takes 30 frames, which puts c1
    // in frame 30 and the end in frame 60.
    r.startRoutine(countdown(log, "c", 0.5f, 2));
    EXPECT_EQ(log, std::vector<std::string>{"c0@0"}) << "runs before startRoutine returns";
    frames(29);
    EXPECT_EQ(log.size(), 1u);
    frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(log.back(), "c1@30");
    frames(30);
    EXPECT_EQ(log.back(), "c-end@60");
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(EngineTest, TimeScaleZeroStopsWaitsStepsAndFrameTime) {
    GameObject& o = engine.scene().create("O");
    auto& r = addRecorder(o, "r");
    std::vector<std::string> log;
    r.startRoutine(countdown(log, "c", 0.1f, 1));
    take();
    engine.setTimeScale(0);
    // 120 frames are two seconds of unscaled time, while scaled time stays at zero. The frames
    // still count, so the end comes in frame 126: these 120 and the six that make up the wait of
    // 0.1 s.
    frames(120);
    EXPECT_EQ(log.size(), 1u) << "the wait is frozen";
    EXPECT_EQ(engine.time(), 0.0);
    for (auto& s : take()) EXPECT_NE(s, "r.fixed");
    EXPECT_GT(engine.unscaledTime(), 1.9);
    engine.setTimeScale(1);
    frames(6);
    EXPECT_EQ(log.back(), "c-end@126");
}

TEST_F(EngineTest, NestedSequencesAndSeveralAtOnce) {
    GameObject& o = engine.scene().create("O");
    auto& r = addRecorder(o, "r");
    std::vector<std::string> log, log2;
    r.startRoutine(outer(log));
    // A wait of exactly one frame's length resumes in every frame, while the other sequence on the
    // same behaviour is still in its 0.1 s wait.
    r.startRoutine(countdown(log2, "x", 1.0f / 60.0f, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
    frames(6);  // 0.1 s
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-after-inner@6"}));
    // The inner sequence ended in frame 6 and NextFrame waits for the one after, so the outer one
    // ends in frame 7.
    frames(1);
    EXPECT_EQ(log.back(), "outer-end@7");
    EXPECT_EQ(log2, (std::vector<std::string>{"x0@0", "x1@1", "x2@2", "x-end@3"}));
}

TEST_F(EngineTest, AwaitingAStartedSequenceResumesWhenItEnds) {
    GameObject& o = engine.scene().create("O");
    auto& r = addRecorder(o, "r");
    std::vector<std::string> log;
    RoutineHandle h = r.startRoutine(countdown(log, "c", 0.2f, 1));
    // The lambda captures nothing and gets what it needs as parameters. Parameters are kept in the
    // coroutine's own frame, while captures belong to the lambda object and would be lost if that
    // went first.
    auto waiter = [](std::vector<std::string>& log, RoutineHandle h) -> Routine {
        co_await h;
        log.push_back("waiter@" + std::to_string(Time::frameCount()));
    };
    r.startRoutine(waiter(log, h));
    EXPECT_TRUE(h.running());
    // 0.2 s are 12 frames. The waiter resumes in the very frame in which the awaited sequence
    // ends.
    frames(12);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(log, (std::vector<std::string>{"c0@0", "c-end@12", "waiter@12"}));
}

TEST_F(EngineTest, ASequenceEndsWithItsOwnersObjectAndIsNotRevived) {
    GameObject& owner = engine.scene().create("Owner");
    GameObject& other = engine.scene().create("Other");
    auto& ownerB = addRecorder(owner, "owner");
    auto& otherB = addRecorder(other, "other");
    std::vector<std::string> log;
    // The sequence is a method of neither; it belongs to the behaviour it is started on.
    ownerB.startRoutine(countdown(log, "c", 0.1f, 5));
    // c0 was logged at the start and c1 after these 0.1 s. Six more frames add c2, and then the
    // owner is switched off with two rounds still to go.
    frames(6);
    EXPECT_EQ(log.size(), 2u);
    other.setActive(false);  // not the owner: nothing happens
    frames(6);
    EXPECT_EQ(log.size(), 3u);
    owner.setActive(false);
    EXPECT_EQ(engine.routines().count(), 0u) << "a waiting sequence ends at once";
    owner.setActive(true);
    frames(60);
    EXPECT_EQ(log.size(), 3u) << "re-activation does not bring it back";

    // Disabling the owner does not end it; starting on an inactive owner does nothing.
    ownerB.startRoutine(countdown(log, "d", 0.1f, 1));
    ownerB.setEnabled(false);
    // 72 frames have run when "d" starts: 6 + 6 + 60. Its wait of 0.1 s takes six more, hence
    // frame 78.
    frames(6);
    EXPECT_EQ(log.back(), "d-end@78");
    other.setActive(false);
    // The body doesn't run even to its first wait: "e0" would be logged at once if it did. The
    // handle returned is simply not running.
    EXPECT_FALSE(otherB.startRoutine(countdown(log, "e", 0.1f, 1)).running());
    EXPECT_EQ(log.back(), "d-end@78");
}

TEST_F(EngineTest, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    GameObject& owner = engine.scene().create("Owner");
    auto& b = addRecorder(owner, "b");
    std::vector<std::string> log;
    auto selfStop = [](std::vector<std::string>& log, GameObject& o) -> Routine {
        // Switching off the owner can't cut into code that is running. The lines up to the next
        // co_await still execute, and the sequence is dropped there.
        o.setActive(false);
        log.push_back("same step goes on");
        co_await Wait(0.01f);
        log.push_back("never");
    };
    b.startRoutine(selfStop(log, owner));
    frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"same step goes on"});
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(EngineTest, DestroyingTheOwnerEndsItsSequencesAtTheEndOfTheFrame) {
    GameObject& owner = engine.scene().create("Owner");
    auto& b = addRecorder(owner, "b");
    std::vector<std::string> log;
    // One entry at the start and one per frame: left alone, the six frames below would give seven
    // entries.
    b.startRoutine(countdown(log, "c", 1.0f / 60.0f, 10));
    destroy(&owner);
    EXPECT_EQ(find("Owner"), &owner) << "still there until the end of the frame";
    frames(1);
    EXPECT_EQ(find("Owner"), nullptr);
    frames(5);
    EXPECT_EQ(log.size(), 2u) << "it ran in the frame of the destroy, then ended";
}

TEST_F(EngineTest, AFailureInsideASequenceEndsThatSequenceOnly) {
    GameObject& o = engine.scene().create("O");
    auto& b = addRecorder(o, "b");
    std::vector<std::string> log, log2;
    b.startRoutine(failing(log, nullptr));
    b.startRoutine(countdown(log2, "c", 0.1f, 2));
    // The failure falls in frame 3 and the other sequence ends in frame 12, so 20 frames go past
    // both. A single recorded failure shows that the failed sequence isn't resumed.
    frames(20);
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_EQ(log2.back(), "c-end@12");
    ASSERT_EQ(engine.failures().size(), 1u);
    EXPECT_NE(engine.failures()[0].find("timed sequence"), std::string::npos);
}

// ---- Copies, destruction, lookups ---------------------------------------------------------------

TEST_F(EngineTest, CopiesAreNamedCloneAndKeepFieldValuesAndInnerReferences) {
    GameObject& t = engine.scene().create("Teddy");
    GameObject& eye = engine.scene().create("Eye", &t);
    GameObject& outside = engine.scene().create("Outside");
    auto& r = addRecorder(t, "teddy");
    r.other = &eye;
    auto& r2 = addRecorder(eye, "eye");
    r2.other = &outside;
    take();
    GameObject* c = instantiate(t, {1, 2, 3}, math::euler(0, 90, 0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "Teddy(Clone)");
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
    auto* cr = c->getComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->label, "teddy");
    // Only the root of a copy gets "(Clone)" added to its name. Children keep theirs, which is why
    // this lookup by name works.
    GameObject& eyeCopy = c->transform().find("Eye")->gameObject();
    EXPECT_EQ(cr->other.get(), &eyeCopy) << "a reference inside the copy points into the copy";
    EXPECT_EQ(eyeCopy.getComponent<Recorder>()->other.get(), &outside) << "one outside it keeps its target";
    // The labels also show that field values are copied before awake runs. By now g_nextLabel is
    // "eye", so otherwise the first entry would be "eye.awake".
    EXPECT_EQ(take(), (std::vector<std::string>{"teddy.awake", "teddy.enable", "eye.awake", "eye.enable"}));
    // Copies come after the file's objects in scene order.
    EXPECT_EQ(engine.scene().ordered().back()->name(), "Eye");
    EXPECT_EQ(engine.scene().roots().back(), c);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameOrAfterItsDelay) {
    GameObject& a = engine.scene().create("A");
    GameObject& child = engine.scene().create("Child", &a);
    GameObject& b = engine.scene().create("B");
    auto& rb = addRecorder(b, "b");
    Ref<GameObject> refA(&a), refChild(&child);
    Ref<Recorder> refRb(&rb);
    take();
    destroy(&a);
    destroy(&b, 0.5f);
    EXPECT_TRUE(refA) << "still there until the end of the frame";
    EXPECT_EQ(findAll("A").size(), 1u);
    frames(1);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refChild) << "children go with their parent";
    EXPECT_EQ(find("Child"), nullptr);
    EXPECT_TRUE(refRb);
    // With the frame above this makes 29, just short of the 0.5 s delay. The next frame is the
    // 30th and the object goes at its end.
    frames(28);
    EXPECT_TRUE(refRb);
    frames(1);
    EXPECT_FALSE(refRb);
    auto log = take();
    ASSERT_GE(log.size(), 2u);
    // Only the last two entries are checked, as the log also holds 30 frames of updates and steps.
    // Disable comes before destroy.
    EXPECT_EQ(log[log.size() - 2], "b.disable");
    EXPECT_EQ(log.back(), "b.destroy");
    // A reference to something destroyed tests false and throws when used, instead of reaching
    // freed memory.
    EXPECT_THROW(refRb->label, NullReferenceError);
}

TEST_F(EngineTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& a = engine.scene().create("A");
    auto& r = addRecorder(a, "r");
    Ref<Recorder> ref(&r);
    destroy(&r);
    EXPECT_EQ(a.getComponent<Recorder>(), &r);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(find("A"), &a);
}

TEST_F(EngineTest, LookupsSeeOnlyObjectsActiveInTheHierarchy) {
    GameObject& p = engine.scene().create("Parent");
    GameObject& c1 = engine.scene().create("Item", &p);
    GameObject& c2 = engine.scene().create("Item");
    c1.setTag("pliers");
    c2.setTag("pliers");
    // Scene order goes through an object's children before the next root, so the Item under Parent
    // precedes the root Item, which was also created later.
    EXPECT_EQ(find("Item"), &c1) << "first in scene order";
    EXPECT_EQ(find("Parent/Item"), &c1);
    EXPECT_EQ(findAllWithTag("pliers").size(), 2u);
    p.setActive(false);
    EXPECT_EQ(find("Item"), &c2);
    EXPECT_EQ(findWithTag("pliers"), &c2);
    EXPECT_EQ(find("Parent/Item"), nullptr);
    EXPECT_NE(p.transform().find("Item"), nullptr) << "a child lookup sees inactive objects";
    destroy(&c2);
    frames(1);
    // The other Item still exists, but under an inactive parent, so the lookup finds nothing.
    EXPECT_EQ(find("Item"), nullptr);
    EXPECT_TRUE(findAllWithTag("pliers").empty());
    EXPECT_EQ(find("Nothing"), nullptr);
}

TEST_F(EngineTest, ReparentingKeepsOrDropsTheWorldPose) {
    GameObject& hand = engine.scene().create("Hand");
    hand.transform().setPosition({0, 1, 0});
    hand.transform().setEulerAngles({0, 90, 0});
    GameObject& item = engine.scene().create("Item");
    item.transform().setPosition({5, 0, 0});
    item.transform().setParent(&hand.transform(), true);
    EXPECT_NEAR(glm::distance(item.transform().position(), Vec3(5, 0, 0)), 0, 1e-5);
    item.transform().setParent(nullptr, true);
    EXPECT_NEAR(glm::distance(item.transform().position(), Vec3(5, 0, 0)), 0, 1e-5);
    // With false the local values are kept and the world pose changes, unlike the two calls above.
    // The local (0, 0, 1) set next is turned by the hand's yaw to (1, 0, 0) and added to the
    // hand's (0, 1, 0), giving (1, 1, 0).
    item.transform().setParent(&hand.transform(), false);
    item.transform().setLocalPosition({0, 0, 1});
    // The hand faces +x (90 degrees yaw turns forward to the right).
    EXPECT_NEAR(glm::distance(item.transform().position(), Vec3(1, 1, 0)), 0, 1e-5);
    EXPECT_EQ(item.path(), "Hand/Item");
}

TEST(MathTest, EulerAnglesRoundTripAndFollowTheAxisConventions) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    // Angles are in degrees and positive pitch looks down: at 30 the forward vector is (0, -sin
    // 30, cos 30) = (0, -0.5, 0.866).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{-90, 0, 0}, {0, 1, 0}},  // negative pitch looks up
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},
    };
    for (const Case& c : cases) {
        Quat q = math::euler(c.euler);
        Vec3 f = q * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(f, c.forward), 0, 1e-5) << c.euler.x << "," << c.euler.y;
        Quat back = math::euler(math::eulerAngles(q));
        // The rotations are compared, not the angles, because different triples can describe the
        // same rotation, above all at a pitch of 90 degrees up or down.
        EXPECT_NEAR(math::angle(q, back), 0, 1e-2);
    }
    // Well away from straight up or down the triple is unambiguous, so each angle can be checked
    // by itself.
    Quat q = math::euler(10, 20, 30);
    Vec3 e = math::eulerAngles(q);
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(EngineTest, RandomRangesAndSeeds) {
    Random::seed(7);
    std::vector<int> a;
    for (int i = 0; i < 200; ++i) {
        int v = Random::range(1, 6);
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 6) << "the upper bound is excluded";
        a.push_back(v);
        float f = Random::range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        // Unlike the whole-number range, the float range may return its upper bound.
        EXPECT_LE(f, 3.0f);
    }
    Random::seed(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Random::range(1, 6), a[i]);
        // The float draw is repeated though its value isn't used: the replay must make the same
        // calls in the same order as the first pass for the results to match.
        Random::range(2.0f, 3.0f);
    }
    // An empty range gives its lower bound instead of failing.
    EXPECT_EQ(Random::range(4, 4), 4);
}

TEST(TransformTest, EveryMoveAboveAWatchedTransformNotesItAndChangesItsPose) {
    // A chain Root/A/B/Leaf with Leaf watched, as the physics world watches a bone's collider.
    // Each case brings the chain into a state (some of it moved, read or handed over already),
    // then moves Root: Leaf must be noted again, its version must change and its pose follow.
    constexpr uint32_t kWatcher = 77;
    struct Chain {
        GameObject *root, *a, *b, *leaf, *side;
    };
    struct Case {
        const char* name;
        std::function<GameObject*(Engine&, Chain&)> before;  // returns the transform to check
    };
    // One buffer for all the calls of takeMoved, which replaces its contents and doesn't add to
    // them; the last check of each case relies on that. It is declared before the table because a
    // case captures it.
    std::vector<Transform*> moved;
    const Case cases[] = {
        {"posed from the root down",
         [](Engine&, Chain& c) {
             for (GameObject* o : {c.root, c.a, c.b, c.leaf}) o->transform().setLocalEulerAngles({0, 10, 0});
             return c.leaf;
         }},
        {"handed over between two moves",
         [&moved](Engine&, Chain& c) {
             c.root->transform().setLocalPosition({1, 0, 0});
             Transform::takeMoved(kWatcher, moved);
             // Only watched transforms are handed over: A and B moved with Root too but aren't in
             // the list.
             EXPECT_EQ(moved.size(), 2u);  // Leaf, and Side beside it
             return c.leaf;
         }},
        {"read between two moves",
         [](Engine&, Chain& c) {
             c.root->transform().setLocalPosition({1, 0, 0});
             (void)c.leaf->transform().position();
             return c.leaf;
         }},
        {"a watched object moved under the chain",
         [](Engine& e, Chain& c) {
             c.root->transform().setLocalPosition({1, 0, 0});  // all below dirty and noted
             GameObject& o = e.scene().create("Other");
             o.transform().setWatch(kWatcher, 1);
             // Other joins below a B that is already dirty. If a move of Root stopped at the first
             // dirty transform on its way down, it would miss the newcomer.
             o.transform().setParent(&c.b->transform(), false);
             return &o;
         }},
        {"watched after the chain moved",
         [](Engine& e, Chain& c) {
             GameObject& o = e.scene().create("Late", c.b);
             c.root->transform().setLocalPosition({1, 0, 0});
             o.transform().setWatch(kWatcher, 1);
             return &o;
         }},
        {"made and read after the chain moved",
         [](Engine& e, Chain& c) {
             c.root->transform().setLocalPosition({1, 0, 0});
             // Created below transforms that are already dirty, then read, so its own pose is
             // current when Root moves again.
             GameObject& o = e.scene().create("New", c.b);
             o.transform().setWatch(kWatcher, 1);
             (void)o.transform().position();
             return &o;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a new engine and chain, so no transform left dirty or noted by one case
        // can affect the next.
        Engine e;
        Chain c;
        c.root = &e.scene().create("Root");
        c.a = &e.scene().create("A", c.root);
        c.b = &e.scene().create("B", c.a);
        c.leaf = &e.scene().create("Leaf", c.b);
        c.side = &e.scene().create("Side", c.a);  // watched too, beside the chain below A
        c.side->transform().setWatch(kWatcher, 2);
        for (GameObject* o : {c.a, c.b, c.leaf}) o->transform().setLocalPosition({0, 1, 0});
        c.leaf->transform().setWatch(kWatcher, 0);
        Transform::takeMoved(kWatcher, moved);
        Transform& t = k.before(e, c)->transform();
        Transform::takeMoved(kWatcher, moved);  // what the case noted is handed over first
        const uint64_t version = t.poseVersion();
        const Vec3 was = t.position();
        // Added to the present position because some cases have already moved Root: (1, 0, 0)
        // becomes (1, 0, 5). Root has no parent, so everything below shifts by the same 5 along z,
        // even in the case with rotations.
        c.root->transform().setLocalPosition(c.root->transform().localPosition() + Vec3(0, 0, 5));
        // Checked before the pose is read again: the new version must show from the move alone, or
        // whoever compares versions to skip work would keep an old pose.
        EXPECT_NE(t.poseVersion(), version);
        Transform::takeMoved(kWatcher, moved);
        EXPECT_NE(std::find(moved.begin(), moved.end(), &t), moved.end());
        EXPECT_NEAR(glm::distance(t.position(), was + Vec3(0, 0, 5)), 0, 1e-5);
        // A move beside the chain leaves it as it was: the same version, not noted again.
        const uint64_t now = t.poseVersion();
        // Side hangs under A next to B, so moving it changes nothing on the way from Root to the
        // checked transform.
        c.side->transform().setLocalPosition({3, 0, 0});
        EXPECT_EQ(t.poseVersion(), now);
        Transform::takeMoved(kWatcher, moved);
        EXPECT_EQ(std::find(moved.begin(), moved.end(), &t), moved.end());
    }
}
