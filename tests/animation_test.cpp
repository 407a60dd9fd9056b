// Animation clips: sampling, playing, speeds, wrap modes, cross-fades, events and property curves.
#include "engine/animation.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "test_support.h"

using namespace morgla;

namespace {

// Receives animation events.
struct AnimEventProbe : Behaviour {
    std::vector<std::string> calls;
    std::vector<std::string> when;  // "name@frame"
    void step() { calls.push_back("step"); }
    void note(std::string s) {
        calls.push_back(s);
        // The first frame an engine runs is number 1, so "mid@3" means that the handler ran during
        // the third frame.
        when.push_back(s + "@" + std::to_string(Time::frameCount()));
    }
    // Stops the clip from inside one of its own events, which lets a test see whether later events
    // are dropped.
    void stopClip() {
        calls.push_back("stop");
        getComponent<Animation>()->stop();
    }
    static void declare(ClassDecl<AnimEventProbe>& d) {
        // A clip's event names its handler by these strings; a method that no component on the
        // object has counts as a problem in the clip.
        d.method("step", &AnimEventProbe::step);
        d.method("note", &AnimEventProbe::note);
        d.method("stopClip", &AnimEventProbe::stopClip);
    }
};
MORGLA_REGISTER(AnimEventProbe)

// Fields of every animatable kind, and one that is not.
struct AnimFieldProbe : Behaviour {
    float alpha = 0;
    Color color{0, 0, 0, 0};
    // Unequal, nonzero parts, so that a curve on offset.z that disturbed x or y would show.
    Vec3 offset{1, 2, 3};
    bool lit = false;
    int count = 0;
    // No curve can drive this one: a clip that names it is refused because it is a string field.
    std::string label;
    float k = 0;  // a one-letter name, not a part of something
    float glow_ = 0;
    int glowWrites = 0;
    float glow() const { return glow_; }
    void setGlow(float g) {
        glow_ = g;
        ++glowWrites;
    }
    static void declare(ClassDecl<AnimFieldProbe>& d) {
        d.field("alpha", &AnimFieldProbe::alpha);
        d.field("color", &AnimFieldProbe::color);
        d.field("offset", &AnimFieldProbe::offset);
        d.field("lit", &AnimFieldProbe::lit);
        d.field("count", &AnimFieldProbe::count);
        d.field("label", &AnimFieldProbe::label);
        d.field("k", &AnimFieldProbe::k);
        // A property is animated through its setter, so a curve on "glow" goes through setGlow and
        // raises glowWrites.
        d.property("glow", &AnimFieldProbe::glow, &AnimFieldProbe::setGlow);
    }
};
MORGLA_REGISTER(AnimFieldProbe)

// A door: the Animation on "Door", a child "Leaf" it moves.
struct Rig {
    Engine engine;
    GameObject* door;
    GameObject* leaf;
    Animation* anim;
    explicit Rig(const json& clips) {
        engine.installSystems();
        door = &engine.scene().create("Door");
        leaf = &engine.scene().create("Leaf", door);
        anim = &door->addComponent<Animation>();
        // The child is created before the clips are set, because a curve whose target child is
        // missing counts as a problem.
        auto problems = anim->setClips(clips);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    // A quarter of a second moves slide() by 2.5 and is exact in binary, so sums of frames give
    // exact times such as 0.5 and 0.75.
    void frame(double dt = 0.25) { engine.frame(dt); }
    float x() const { return leaf->transform().localPosition().x; }
};

// x from 0 to 10 over one second.
json slide(const char* wrap = "once") {
    // No length and no interpolation are given: the clip ends at its last key, 1 s, and runs
    // linearly between the keys, so 0.25 s gives x = 2.5.
    return {{"wrap", wrap},
            {"curves",
             json::array({{{"target", "Leaf"}, {"property", "position.x"}, {"keys", {{0, 0}, {1, 10}}}}})}};
}

bool sameRotation(Quat a, Quat b) {
    // q and -q are the same rotation, yet their dot product is -1. Taking the absolute value first
    // accepts both signs.
    return std::abs(std::abs(glm::dot(a, b)) - 1) < 1e-5f;
}

}  // namespace

// Each case gets its own rig, sets the clip's time directly and samples once, so no result depends
// on the case before it.
TEST(Animation, SamplesKeysWithEachInterpolation) {
    struct Case {
        const char* what;
        const char* property;
        const char* interpolation;
        json keys;
        float time;
        std::function<void(const Transform&)> expect;
    };
    auto pos = [](Vec3 v) {
        return [v](const Transform& t) {
            Vec3 p = t.localPosition();
            EXPECT_NEAR(p.x, v.x, 1e-4);
            EXPECT_NEAR(p.y, v.y, 1e-4);
            EXPECT_NEAR(p.z, v.z, 1e-4);
        };
    };
    auto rot = [](Quat q) {
        return [q](const Transform& t) { EXPECT_TRUE(sameRotation(t.localRotation(), q)); };
    };
    const json ramp = {{0, {0, 0, 0}}, {1, {2, 4, 0}}};
    // The smooth cases are Hermite curves with flat ends. With two keys at 0.25 the share is 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625, so 2 and 4 become 0.3125 and 0.625. With the keys 0, 1, 3
    // at 0.5 the value is 0.5 * 1 - 0.125 * 1.5 = 0.3125. Euler keys are interpolated as angles,
    // so 0 to 720 at 0.125 gives 90; as quaternions both keys would be the same rotation and
    // nothing would turn.
    std::vector<Case> cases = {
        {"linear", "position", "linear", ramp, 0.25f, pos({0.5f, 1, 0})},
        {"step holds the key before", "position", "step", ramp, 0.75f, pos({0, 0, 0})},
        {"step on a key", "position", "step", ramp, 1.0f, pos({2, 4, 0})},
        {"smooth eases in", "position", "smooth", ramp, 0.25f, pos({0.3125f, 0.625f, 0})},
        // Three keys: the middle tangent is (3 - 0) / 2.
        {"smooth through a middle key",
         "position.x",
         "smooth",
         {{0, 0}, {1, 1}, {2, 3}},
         0.5f,
         pos({0.3125f, 6, 7})},
        {"before the first key",
         "position",
         "linear",
         {{0.5, {1, 1, 1}}, {1, {2, 2, 2}}},
         0.25f,
         pos({1, 1, 1})},
        {"one part leaves the others", "position.y", "linear", {{0, 0}, {1, 8}}, 0.5f, pos({5, 4, 7})},
        {"scale",
         "scale",
         "linear",
         {{0, {1, 1, 1}}, {1, {3, 1, 1}}},
         0.5f,
         [](const Transform& t) { EXPECT_NEAR(t.localScale().x, 2, 1e-5); }},
        {"Euler keys",
         "rotation",
         "linear",
         {{0, {0, 0, 0}}, {1, {0, 90, 0}}},
         0.5f,
         rot(math::euler(0, 45, 0))},
        {"Euler keys spin past 180",
         "rotation",
         "linear",
         {{0, {0, 0, 0}}, {1, {0, 720, 0}}},
         0.125f,
         rot(math::euler(0, 90, 0))},
        {"quaternion keys slerp",
         "quaternion",
         "linear",
         {{0, {0, 0, 0, 1}}, {1, {0, 0.70710678, 0, 0.70710678}}},
         0.5f,
         rot(math::euler(0, 45, 0))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The length is 2 s although the ramp ends at 1, so the sample at 1.0 falls inside the
        // clip and not on its end.
        Rig r(json{{"c",
                    {{"length", 2},
                     {"curves",
                      {{{"target", "Leaf"},
                        {"property", c.property},
                        {"interpolation", c.interpolation},
                        {"keys", c.keys}}}}}}});
        // Parts without a curve must keep these values: the position.y case expects (5, 4, 7), and
        // the position.x case with three keys keeps y = 6 and z = 7.
        r.leaf->transform().setLocalPosition({5, 6, 7});
        r.anim->play("c");
        (*r.anim)["c"].setTime(c.time);  // before the first sampling: the clip starts there
        // The first frame after play samples without advancing, so the pose is that of c.time and
        // not of c.time + 0.25.
        r.frame();
        c.expect(r.leaf->transform());
    }
}

TEST(Animation, PlayingOnceKeepsTheLastFrameAndIsNotRewound) {
    Rig r(json{{"open", slide()}});
    EXPECT_FLOAT_EQ(r.anim->state("open")->length(), 1);
    EXPECT_FALSE(r.anim->isPlaying());
    r.anim->play("open");
    r.frame();  // the start pose
    EXPECT_FLOAT_EQ(r.x(), 0);
    r.frame();
    r.frame();
    // Three frames stand at 0, 0.25 and 0.5 s, since the first shows the start.
    EXPECT_FLOAT_EQ(r.x(), 5);
    EXPECT_FLOAT_EQ((*r.anim)["open"].normalizedTime(), 0.5f);
    r.anim->play("open");  // already playing: goes on
    r.frame();
    EXPECT_FLOAT_EQ(r.x(), 7.5f);
    EXPECT_TRUE(r.anim->isPlaying("open"));
    // This frame reaches 1 s: it writes the end pose and stops the clip in one go, so isPlaying is
    // already false after it.
    r.frame();
    EXPECT_FLOAT_EQ(r.x(), 10);
    EXPECT_FALSE(r.anim->isPlaying("open"));
    // Stopped: the object keeps the last frame, and other code may move it.
    r.leaf->transform().setLocalPosition({3, 0, 0});
    r.frame();
    EXPECT_FLOAT_EQ(r.x(), 3);
    // Played again, a stopped clip starts from its start.
    r.anim->play("open");
    r.frame();
    EXPECT_FLOAT_EQ(r.x(), 0);
    // An unknown name is a plain false from play, while looking it up with [] throws, so code that
    // is unsure of a name should not index.
    EXPECT_FALSE(r.anim->play("missing"));
    EXPECT_THROW((*r.anim)["missing"], NullReferenceError);
}

TEST(Animation, NegativeSpeedRunsBackFromWhereTheClipStands) {
    struct Case {
        const char* what;
        int forwardFrames;  // frames played forwards first (-1: none, clip stopped)
        bool speedAfterPlay;
        float speed;
        bool callPlay;
        std::vector<float> expect;  // x after each following frame; the clip stops after the last
    };
    // Played while stopped, a clip with negative speed starts from its end; one that is in the
    // middle goes on from where it is. Setting the speed just after play gives the same frames as
    // setting it before, because no frame has sampled the clip in between. At -50 a frame covers
    // 12.5 s of clip, so it lands on 0 from anywhere in this 1 s clip.
    std::vector<Case> cases = {
        {"stopped, -1: from the end", -1, false, -1, true, {10, 7.5f, 5, 2.5f, 0}},
        {"stopped, -1 set just after play", -1, true, -1, true, {10, 7.5f, 5, 2.5f, 0}},
        {"from the middle, -1", 3, false, -1, false, {2.5f, 0}},
        {"from the middle, -1, play again", 3, false, -1, true, {2.5f, 0}},
        {"from the middle, -50", 3, false, -50, false, {0}},
        {"stopped at its end, -50", 5, false, -50, true, {10, 0}},
        {"stopped at its end, -50 set after play", 5, true, -50, true, {10, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r(json{{"die", slide()}});
        if (c.forwardFrames >= 0) {
            r.anim->play("die");
            for (int i = 0; i < c.forwardFrames; ++i) r.frame();
        }
        if (c.forwardFrames == 3) {
            ASSERT_FLOAT_EQ(r.x(), 5);
        }
        AnimationState& s = (*r.anim)["die"];
        // Either this line or the one after play sets the speed, so that the order of the calls is
        // itself under test.
        if (!c.speedAfterPlay) s.speed = c.speed;
        if (c.callPlay) r.anim->play("die");
        if (c.speedAfterPlay) s.speed = c.speed;
        for (size_t i = 0; i < c.expect.size(); ++i) {
            // Playing is checked ahead of every listed frame, so the clip has to stop exactly in
            // the last one, neither sooner nor later.
            EXPECT_TRUE(r.anim->isPlaying("die")) << "before frame " << i;
            r.frame();
            EXPECT_FLOAT_EQ(r.x(), c.expect[i]) << "frame " << i;
        }
        EXPECT_FALSE(r.anim->isPlaying("die"));
        r.frame();
        EXPECT_FLOAT_EQ(r.x(), c.expect.back());  // keeps its first frame
    }
}

TEST(Animation, WrapModes) {
    struct Case {
        const char* wrap;
        float speed;
        double dt;
        std::vector<float> expect;
        bool playingAfter;
    };
    // The first value is the start pose. Looping by 0.375 gives 0, 0.375, 0.75, then 1.125, which
    // wraps to 0.125 and shows 1.25; backwards, 0.25 - 0.375 = -0.125 wraps to 0.875 and shows
    // 8.75. Once stops on reaching the end, while clamp holds the end pose and still counts as
    // playing.
    std::vector<Case> cases = {
        {"once", 1, 0.375, {0, 3.75f, 7.5f, 10}, false},
        {"loop", 1, 0.375, {0, 3.75f, 7.5f, 1.25f, 5, 8.75f}, true},
        {"loop", -1, 0.375, {10, 6.25f, 2.5f, 8.75f, 5}, true},
        {"loop", 4, 0.3125, {0, 2.5f, 5, 7.5f}, true},  // 1.25 s of clip a frame: one wrap each
        {"clamp", 1, 0.375, {0, 3.75f, 7.5f, 10, 10, 10}, true},
        {"clamp", -1, 0.375, {10, 6.25f, 2.5f, 0, 0}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.wrap) + " at speed " + std::to_string(c.speed));
        Rig r(json{{"c", slide(c.wrap)}});
        (*r.anim)["c"].speed = c.speed;
        r.anim->play("c");
        for (size_t i = 0; i < c.expect.size(); ++i) {
            r.frame(c.dt);
            EXPECT_NEAR(r.x(), c.expect[i], 1e-4) << "frame " << i;
        }
        EXPECT_EQ(r.anim->isPlaying("c"), c.playingAfter);
    }
}

TEST(Animation, CrossFadeBlendsByWeight) {
    // Each clip holds one constant, A at 0 and B at 10, so x divided by 10 reads off B's weight
    // directly.
    auto hold = [](float x) {
        return json{
            {"wrap", "loop"},
            {"length", 2},
            {"curves", {{{"target", "Leaf"}, {"property", "position.x"}, {"keys", {{0, x}, {2, x}}}}}}};
    };
    json clips = {{"A", hold(0)}, {"B", hold(10)}};

    {
        SCOPED_TRACE("from A to B");
        Rig r(clips);
        r.anim->play("A");
        r.frame();
        r.anim->crossFade("B", 1);
        // The fade takes 1 s and counts from the call, so three frames of 0.25 give B the weights
        // 0.25, 0.5 and 0.75; A keeps the rest and goes on playing until it reaches 0.
        for (float expect : {2.5f, 5.0f, 7.5f}) {
            r.frame();
            EXPECT_FLOAT_EQ(r.x(), expect);
            EXPECT_TRUE(r.anim->isPlaying("A"));
        }
        EXPECT_FLOAT_EQ((*r.anim)["B"].weight(), 0.75f);
        EXPECT_FLOAT_EQ((*r.anim)["A"].weight(), 0.25f);
        r.frame();
        EXPECT_FLOAT_EQ(r.x(), 10);
        EXPECT_FALSE(r.anim->isPlaying("A"));  // faded out: stopped
        // To the clip already playing: it just goes on.
        float t = (*r.anim)["B"].time();
        r.anim->crossFade("B", 1);
        r.frame();
        // A restarted clip would stand at its start here, and a new fade would drop the weight to
        // 0.25.
        EXPECT_FLOAT_EQ((*r.anim)["B"].time(), t + 0.25f);
        EXPECT_FLOAT_EQ((*r.anim)["B"].weight(), 1);
    }
    {
        SCOPED_TRACE("turning back half way");
        Rig r(clips);
        r.anim->play("A");
        r.frame();
        r.anim->crossFade("B", 1);
        r.frame();
        r.frame();
        EXPECT_FLOAT_EQ(r.x(), 5);
        r.anim->crossFade("A", 1);
        // The new fade starts from the current weights: A rises from 0.5 to 0.75, B falls to 0.25,
        // and x is 10 * 0.25 = 2.5.
        r.frame();
        EXPECT_FLOAT_EQ(r.x(), 2.5f);
    }
    {
        SCOPED_TRACE("fading in from the pose the object had");
        Rig r(clips);
        // With no other clip playing, the missing weight goes to the pose from before the fade: 4
        // + 0.25 * (10 - 4) = 5.5, then 7 and 8.5. Blending from the previous frame's x would give
        // 7.75 as the second value.
        r.leaf->transform().setLocalPosition({4, 0, 0});
        r.anim->crossFade("B", 1);
        std::vector<float> seen;
        for (int i = 0; i < 5; ++i) {
            r.frame();
            seen.push_back(r.x());
        }
        // The start frame has weight 0.25 already (the fade counts from the call).
        EXPECT_EQ(seen, (std::vector<float>{5.5f, 7, 8.5f, 10, 10}));
    }
    {
        SCOPED_TRACE("play cuts a fade short");
        Rig r(clips);
        r.anim->play("A");
        r.anim->crossFade("B", 1);
        r.frame();
        // Unlike crossFade, play drops the other clip at the call itself, before another frame
        // runs, and gives A its full weight.
        r.anim->play("A");
        EXPECT_FALSE(r.anim->isPlaying("B"));
        r.frame();
        EXPECT_FLOAT_EQ(r.x(), 0);
    }
}

TEST(Animation, EventsFireOnceEachTimeTheClipPassesThem) {
    json events = {{{"time", 0}, {"method", "note"}, {"arg", "start"}},
                   {{"time", 0.5}, {"method", "note"}, {"arg", "mid"}},
                   {{"time", 1}, {"method", "note"}, {"arg", "end"}}};
    struct Case {
        const char* what;
        const char* wrap;
        float speed;
        double dt;
        int frames;
        std::vector<std::string> expect;
    };
    // At a wrap the order follows the direction: forwards start comes before end, backwards end
    // before start. At 0.375 a frame the times are 0, 0.375, 0.75, 1.125 and 1.5, so mid falls in
    // frame 3 and the wrap in frame 4. At speed 8 a frame covers 2 s and passes the three events
    // twice.
    std::vector<Case> cases = {
        {"once forwards", "once", 1, 0.25, 8, {"start@1", "mid@3", "end@5"}},
        {"once backwards", "once", -1, 0.25, 8, {"end@1", "mid@3", "start@5"}},
        {"a fast frame passes several", "once", 1, 0.75, 3, {"start@1", "mid@2", "end@3"}},
        // In a loop the end is the start: both fire at each wrap.
        {"loop", "loop", 1, 0.375, 6, {"start@1", "end@1", "mid@3", "start@4", "end@4", "mid@5"}},
        {"loop backwards", "loop", -1, 0.375, 6, {"end@1", "start@1", "mid@3", "end@4", "start@4", "mid@5"}},
        {"two wraps in a frame",
         "loop",
         8,
         0.25,
         2,
         {"start@1", "end@1", "mid@2", "start@2", "end@2", "mid@2", "start@2", "end@2"}},
        {"clamp does not fire again at its end", "clamp", 1, 0.5, 6, {"start@1", "mid@2", "end@3"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clips are set after the probe exists, because an event with no component to receive
        // it is a problem.
        Rig r(json::object());
        auto& probe = r.door->addComponent<AnimEventProbe>();
        json clip = slide(c.wrap);
        clip["events"] = events;
        ASSERT_TRUE(r.anim->setClips({{"c", clip}}).empty());
        (*r.anim)["c"].speed = c.speed;
        r.anim->play("c");
        for (int i = 0; i < c.frames; ++i) r.frame(c.dt);
        EXPECT_EQ(probe.when, c.expect);
    }
    {
        SCOPED_TRACE("a handler that stops the clip");
        Rig r(json::object());
        auto& probe = r.door->addComponent<AnimEventProbe>();
        json clip = slide("loop");
        // The stop comes at 0.5 s, in the third frame; the event at 0.75 s would call step in the
        // fourth if the clip were still running.
        clip["events"] = {{{"time", 0.5}, {"method", "stopClip"}}, {{"time", 0.75}, {"method", "step"}}};
        ASSERT_TRUE(r.anim->setClips({{"c", clip}}).empty());
        r.anim->play("c");
        for (int i = 0; i < 6; ++i) r.frame(0.25);
        EXPECT_EQ(probe.calls, (std::vector<std::string>{"stop"}));
        EXPECT_FALSE(r.anim->isPlaying());
    }
    {
        SCOPED_TRACE("a head bob calls step at each footfall");
        Rig r(json::object());
        auto& probe = r.door->addComponent<AnimEventProbe>();
        // The curve names no target, so it moves the object that carries the Animation;
        // "component" says which class must receive the call.
        json bob = {{"wrap", "loop"},
                    {"length", 0.8},
                    {"curves",
                     {{{"property", "position.y"},
                       {"keys", {{0, 0}, {0.2, 0.05}, {0.4, 0}, {0.6, 0.05}, {0.8, 0}}}}}},
                    {"events",
                     {{{"time", 0.2}, {"method", "step"}, {"component", "AnimEventProbe"}},
                      {{"time", 0.6}, {"method", "step"}, {"component", "AnimEventProbe"}}}}};
        ASSERT_TRUE(r.anim->setClips({{"HeadBobAnimation", bob}}).empty());
        r.anim->play("HeadBobAnimation");
        // The first frame does not advance, so the clip ends at 239 / 60 = 3.98 s, past the last
        // footfall at 3.2 + 0.6 = 3.8 s, and the count is five times two.
        for (int i = 0; i < 240; ++i) r.frame(1.0 / 60);  // 4 s: five cycles
        EXPECT_EQ(probe.calls.size(), 10u);
    }
}

TEST(Animation, AnimatesComponentFieldsThroughTheirTable) {
    struct Case {
        const char* property;
        json keys;
        std::function<void(const AnimFieldProbe&)> expect;
    };
    std::vector<Case> cases = {
        {"AnimFieldProbe.alpha", {{0, 0}, {1, 1}}, [](auto& p) { EXPECT_FLOAT_EQ(p.alpha, 0.5f); }},
        {"AnimFieldProbe.color",
         {{0, {0, 0, 0}}, {1, {1, 0.5, 0}}},
         [](auto& p) {
             // Three numbers are enough for a colour key: alpha comes out as 1, though the field
             // began at 0.
             EXPECT_EQ(p.color, (Color{0.5f, 0.25f, 0, 1}));
         }},
        {"AnimFieldProbe.color.a",
         {{0, 0}, {1, 1}},
         [](auto& p) {
             EXPECT_EQ(p.color, (Color{0, 0, 0, 0.5f}));
         }},
        {"AnimFieldProbe.offset.z",
         {{0, 0}, {1, 10}},
         [](auto& p) {
             EXPECT_EQ(p.offset, (Vec3{1, 2, 5}));
         }},
        {"AnimFieldProbe.lit", {{0, false}, {0.5, true}}, [](auto& p) { EXPECT_TRUE(p.lit); }},
        {"AnimFieldProbe.count", {{0, 0}, {1, 7}}, [](auto& p) { EXPECT_EQ(p.count, 4); }},  // 3.5 rounds up
        {"AnimFieldProbe.glow", {{0, 0}, {1, 2}}, [](auto& p) { EXPECT_FLOAT_EQ(p.glow(), 1); }},
        {"AnimFieldProbe.k", {{0, 0}, {1, 4}}, [](auto& p) { EXPECT_FLOAT_EQ(p.k, 2); }},
        {"AnimFieldProbe.enabled", {{0, 1}, {0.5, 0}}, [](auto& p) { EXPECT_FALSE(p.enabled()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.property);
        Rig r(json::object());
        auto& probe = r.leaf->addComponent<AnimFieldProbe>();
        // The length keeps 0.5 s inside the clip; by default the "lit" clip would end at its last
        // key, exactly where the test samples.
        json clip = {{"curves", {{{"target", "Leaf"}, {"property", c.property}, {"keys", c.keys}}}},
                     {"length", 2}};
        ASSERT_TRUE(r.anim->setClips({{"c", clip}}).empty());
        r.anim->play("c");
        (*r.anim)["c"].setTime(0.5f);
        r.frame();
        c.expect(probe);
    }
    {
        SCOPED_TRACE("a value that does not change is not written again");
        Rig r(json::object());
        auto& probe = r.leaf->addComponent<AnimFieldProbe>();
        ASSERT_TRUE(r.anim
                        ->setClips({{"c",
                                     {{"wrap", "loop"},
                                      {"curves",
                                       {{{"target", "Leaf"},
                                         {"property", "AnimFieldProbe.glow"},
                                         {"keys", {{0, 1}, {1, 1}}}}}}}}})
                        .empty());
        r.anim->play("c");
        for (int i = 0; i < 10; ++i) r.frame();
        // The one write takes glow from 0 to 1; the nine later frames, wraps included, compute 1
        // again and skip the setter.
        EXPECT_EQ(probe.glowWrites, 1);
    }
    {
        SCOPED_TRACE("the active flag of a child");
        Rig r(
            json{{"c",
                  {{"curves",
                    {{{"target", "Leaf"}, {"property", "active"}, {"keys", {{0, 1}, {0.5, 0}, {1, 1}}}}}}}}});
        r.anim->play("c");
        r.frame();
        EXPECT_TRUE(r.leaf->activeSelf());
        // The Animation sits on the door, so it keeps running while the leaf is switched off: 0.5
        // s hides the leaf, 1 s shows it again.
        r.frame();
        r.frame();
        EXPECT_FALSE(r.leaf->activeSelf());
        r.frame();
        r.frame();
        EXPECT_TRUE(r.leaf->activeSelf());
    }
}

TEST(Animation, TimeScaleZeroFreezesAndDeactivationPauses) {
    Rig r(json{{"open", slide()}});
    auto& probe = r.door->addComponent<AnimEventProbe>();
    json clip = slide();
    // The event lies at 0.5 s, one frame past the freeze at 0.25 s, so it would betray time that
    // passed while the scale was 0.
    clip["events"] = {{{"time", 0.5}, {"method", "step"}}};
    ASSERT_TRUE(r.anim->setClips({{"open", clip}}).empty());
    r.anim->play("open");
    r.frame();
    r.frame();
    ASSERT_FLOAT_EQ(r.x(), 2.5f);
    r.engine.setTimeScale(0);
    for (int i = 0; i < 5; ++i) r.frame();
    EXPECT_FLOAT_EQ(r.x(), 2.5f);
    EXPECT_TRUE(probe.calls.empty());
    r.engine.setTimeScale(1);
    r.frame();
    EXPECT_FLOAT_EQ(r.x(), 5);
    EXPECT_EQ(probe.calls.size(), 1u);

    r.door->setActive(false);
    // These 1.25 s would have run the clip to its end if an inactive object were still animated.
    for (int i = 0; i < 5; ++i) r.frame();
    r.door->setActive(true);
    r.frame();
    EXPECT_FLOAT_EQ(r.x(), 7.5f);  // went on where it stood
}

TEST(Animation, PlaysItsDefaultClipAutomatically) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "playAutomatically" : "not automatically");
        Engine e;
        e.installSystems();
        GameObject& o = e.scene().create("Fan");
        // The object is inactive while the component is added and set up, so the automatic start
        // finds the clip and the flag in place on activation.
        o.setActive(false);
        auto& a = o.addComponent<Animation>();
        a.clip = "spin";
        a.playAutomatically = automatic;
        ASSERT_TRUE(
            a.setClips(
                 {{"spin",
                   {{"wrap", "loop"},
                    {"curves", {{{"property", "rotation"}, {"keys", {{0, {0, 0, 0}}, {1, {0, 360, 0}}}}}}}}}})
                .empty());
        EXPECT_FALSE(a.isPlaying());
        o.setActive(true);
        EXPECT_EQ(a.isPlaying("spin"), automatic);
        e.frame(0.25);
        e.frame(0.25);
        // The first frame shows the start and the second a quarter of the 360 degree turn.
        EXPECT_TRUE(sameRotation(o.transform().localRotation(),
                                 automatic ? math::euler(0, 90, 0) : math::identity()));
        EXPECT_TRUE(a.play());  // the default clip
        EXPECT_TRUE(a.isPlaying("spin"));
    }
}

TEST(Animation, ClipsFromSceneFilesFollowTheirCopies) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "Doors.json", R"({"scene": "Doors", "objects": [
      {"name": "Door", "children": [{"name": "Hinge", "children": [{"name": "Leaf"}]}],
       "components": [{"type": "Animation", "clip": "HouseDoorOpen", "clips": {
         "HouseDoorOpen": {"curves": [{"target": "Hinge/Leaf", "property": "rotation",
                                       "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]}}}]}]})");
    Engine e;
    e.installSystems();
    e.loadSceneFile(dir / "Doors.json");
    GameObject* door = e.scene().byPath("Door");
    ASSERT_TRUE(door);
    auto* anim = door->getComponent<Animation>();
    EXPECT_TRUE(anim->isPlaying("HouseDoorOpen"));  // played automatically
    // The copy plays the clip as well. Stopping the original after 0.25 s leaves its leaf at 22.5
    // degrees, while the copy runs to 0.75 s and turns its own leaf to 67.5 degrees: neither the
    // state nor the target is shared.
    GameObject* copy = instantiate(*door, {5, 0, 0}, math::identity());
    auto* copyAnim = copy->getComponent<Animation>();
    e.frame(0.25);
    e.frame(0.25);
    anim->stop();
    e.frame(0.25);
    e.frame(0.25);
    EXPECT_TRUE(sameRotation(e.scene().byPath("Door/Hinge/Leaf")->transform().localRotation(),
                             math::euler(0, 22.5f, 0)));
    EXPECT_TRUE(
        sameRotation(copy->transform().find("Hinge/Leaf")->localRotation(), math::euler(0, 67.5f, 0)));
    EXPECT_TRUE(copyAnim->isPlaying());
}

TEST(Animation, ReportsMalformedClips) {
    struct Case {
        const char* what;
        json clips;
        std::string message;
    };
    auto curve = [](json c) { return json{{"c", {{"curves", {c}}}}}; };
    json pos = {{0, {0, 0, 0}}};
    std::vector<Case> cases = {
        {"clips not an object", json::array(), "clips: expected an object mapping clip names"},
        {"a clip not an object", {{"c", 3}}, "clip \"c\": expected an object"},
        {"unknown wrap",
         {{"c", {{"wrap", "pingpong"}}}},
         "clip \"c\": \"wrap\" must be \"once\", \"loop\" or \"clamp\""},
        {"misspelt key", {{"c", {{"wrapMode", "loop"}}}}, "clip \"c\": unknown key \"wrapMode\""},
        {"negative length", {{"c", {{"length", -1}}}}, "\"length\" must be a number of seconds"},
        {"no property", curve({{"keys", pos}}), "clip \"c\": curve 1: needs a \"property\""},
        {"unknown property", curve({{"property", "colour"}, {"keys", pos}}),
         "curve 1 (colour): unknown property"},
        {"missing child", curve({{"target", "Hinge/Leaf2"}, {"property", "position"}, {"keys", pos}}),
         "curve 1 (Hinge/Leaf2 position): no child \"Hinge/Leaf2\""},
        {"unknown class", curve({{"property", "Nope.alpha"}, {"keys", {{0, 1}}}}),
         "no component class \"Nope\""},
        {"unknown field", curve({{"property", "AnimFieldProbe.nope"}, {"keys", {{0, 1}}}}),
         "AnimFieldProbe has no field \"nope\""},
        {"a text field", curve({{"property", "AnimFieldProbe.label"}, {"keys", {{0, 1}}}}),
         "AnimFieldProbe.label is a string field"},
        {"target without the component",
         curve({{"target", "Leaf"}, {"property", "AnimFieldProbe.alpha"}, {"keys", {{0, 1}}}}),
         "the target has no AnimFieldProbe"},
        {"a part of a number", curve({{"property", "AnimFieldProbe.alpha.x"}, {"keys", {{0, 1}}}}),
         "AnimFieldProbe.alpha has no part \"x\""},
        {"one Euler angle", curve({{"property", "rotation.y"}, {"keys", {{0, 1}}}}),
         "rotation keys need all three angles"},
        {"no keys", curve({{"property", "position"}, {"keys", json::array()}}), "needs a list of \"keys\""},
        {"a key that is not a pair", curve({{"property", "position"}, {"keys", {3}}}),
         "key 1: expected [time, value]"},
        {"falling times", curve({{"property", "position.x"}, {"keys", {{1, 0}, {0.5, 1}}}}),
         "key 2: times must not go down"},
        {"negative time", curve({{"property", "position.x"}, {"keys", {{-1, 0}}}}),
         "key 1: the time must be 0 or more"},
        {"short vector", curve({{"property", "position"}, {"keys", {{0, {1, 2}}}}}),
         "key 1: the value must be a list of 3 numbers"},
        {"zero quaternion", curve({{"property", "quaternion"}, {"keys", {{0, {0, 0, 0, 0}}}}}),
         "a quaternion key must not be zero"},
        {"bad interpolation",
         curve({{"property", "position.x"}, {"interpolation", "cubic"}, {"keys", {{0, 0}}}}),
         "\"interpolation\" must be"},
        {"event without a receiver",
         {{"c", {{"events", {{{"time", 0}, {"method", "jump"}}}}}}},
         "event 1: no component on the object has a method \"jump\""},
        {"event on the wrong class",
         {{"c", {{"events", {{{"time", 0}, {"method", "step"}, {"component", "Animation"}}}}}}},
         "no Animation on the object has a method \"step\""},
        {"event past the end",
         {{"c", {{"length", 1}, {"events", {{{"time", 2}, {"method", "step"}}}}}}},
         "event 1: the time must lie within the clip"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        GameObject& o = e.scene().create("Door");
        e.scene().create("Leaf", &o);
        // Both probes sit on Door and none on Leaf. The event cases need a receiver that has step
        // but not jump, and the case of a target without the component needs a Leaf that has no
        // AnimFieldProbe.
        o.addComponent<AnimEventProbe>();
        o.addComponent<AnimFieldProbe>();
        auto& a = o.addComponent<Animation>();
        a.clips = c.clips;
        std::vector<std::string> problems;
        a.check(problems);
        // Exactly one problem: a single mistake must not set off follow-up messages.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    }

    // Through a scene file: the loader names the file, the object and the component.
    testing_support::TempDir dir;
    // Two mistakes in one file, a missing child and a misspelt default clip; both must appear in
    // the one LoadError, so checking goes on after the first.
    testing_support::writeFile(dir / "BadClip.json", R"({"scene": "BadClip", "objects": [
      {"name": "House", "children": [{"name": "Door", "components": [{"type": "Animation", "clip": "Opne",
        "clips": {"Open": {"curves": [{"target": "Leaf", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]}}}]}]}]})");
    Engine e;
    try {
        e.loadSceneFile(dir / "BadClip.json");
        ADD_FAILURE() << "the broken clip loaded";
    } catch (const LoadError& err) {
        std::string text = err.what();
        EXPECT_NE(text.find("BadClip.json: House/Door: Animation: clip \"Open\": curve 1 (Leaf rotation): no "
                            "child \"Leaf\""),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("House/Door: Animation: the default clip \"Opne\" is not defined"),
                  std::string::npos)
            << text;
    }
}
