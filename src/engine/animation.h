// Animation: named clips on an object, sampled every frame after the timed sequences.
//
//   auto* anim = door->getComponent<Animation>();
//   anim->play("HouseDoorOpen");             // a clip already playing goes on where it is
//   (*anim)["PlayerDie"].speed = -50;        // runs back fifty times as fast
//   anim->crossFade("Walk", 0.3f);           // blends over 0.3 s of scaled time
//   if (anim->isPlaying("HouseDoorClose")) ...
//
// Clips are scene data: the `clips` field of the Animation component maps clip names to
// definitions (a scene or template file writes them inline):
//
//   { "type": "Animation", "clip": "Idle", "playAutomatically": true,
//     "clips": {
//       "HouseDoorOpen": {
//         "wrap": "once",              // once (default) | loop | clamp
//         "speed": 1,                  // starting playback rate (optional)
//         "length": 1.0,               // optional; default: the time of the last key or event
//         "curves": [
//           { "target": "Hinge/Leaf",  // child by relative path; omitted: this object
//             "property": "rotation",  // see below
//             "interpolation": "smooth",   // linear (default) | step | smooth
//             "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]] } ],   // [time, value], times rising
//         "events": [ { "time": 0.5, "method": "step", "component": "Footsteps", "arg": 1 } ] } } }
//
// Clips of a model (model.h): with "model": NAME on the component, a definition may take its
// curves from the model's clip of a name, and add its own wrap, speed, events and curves:
//   "model": "Morgla", "modelRoot": "MorglaFigure",   // the object holding the model's top nodes
//   "clips": { "Walk": { "modelClip": "Walk", "wrap": "loop", "events": [...] } }
// Each of the model clip's channels becomes a curve on the bone object of its node's path
// (below "modelRoot"): "position", "quaternion" (slerped) or "scale". The length is the model
// clip's unless the definition gives one.
//
// Properties of the target object:
//   "position", "scale"     local position and scale, [x, y, z]
//   "rotation"              local rotation as Euler degrees [x, y, z] (interpolated per angle,
//                           so a key of 720 spins twice)
//   "quaternion"            local rotation as quaternion keys [x, y, z, w] (slerped)
//   "active"                the object's own active flag (step: a value of 0.5 or more is on)
//   "Class.field"           a float, int, bool, Vec2, Vec3 or Color field of a component on the
//                           target, through its declaration table ("MeshRenderer.color",
//                           "Image.alpha"); "Class.enabled" is the component's enabled flag
// A suffix picks one part of a vector or colour: "position.y", "MeshRenderer.color.a" (x y z w,
// r g b a); its keys are plain numbers. Colour keys may omit alpha (it is then 1).
// "smooth" is a cubic through the keys with flat ends (an ease in and out).
//
// Playing. play() starts a stopped clip from its start, or from its end when its speed is
// negative (the speed at the first sampling counts, so setting the speed just after play() works);
// a clip that is playing is not rewound. play() stops every other clip of the component;
// crossFade() fades the others out while the clip fades in (a clip already playing just goes on).
// Wrap modes: once stops at the end (at the start when running backwards) and the object keeps
// that last frame; loop wraps around in either direction; clamp holds the last frame and keeps
// playing until stopped. stop() leaves the object where it is. A negative speed runs the clip
// backwards from where it stands. The frame in which a clip starts shows its start pose; time
// advances from the next frame by the scaled frame time times the clip's speed, so a time scale of
// 0 freezes every clip.
//
// Blending: every playing clip has a weight (1 after play(); ramping during a cross-fade). A
// property takes the weighted mean of the clips that animate it; while their weights add up to
// less than 1, the rest is the value the property had when animation took hold of it.
//
// Events fire once each time the clip's time passes them, in either direction and on every loop
// wrap (an event at the start fires in the frame the clip starts there). Each calls the named
// method (declared in the class's table) on the components of this object that have it, or only
// on the named class, after the frame's pose has been written.
//
// Deactivating the object pauses its clips where they stand; on activation a component with
// `playAutomatically` plays its default clip unless it is playing already.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"

namespace morgla {

enum class WrapMode { Once, Loop, Clamp };

struct AnimationClipData;  // parsed curves and events (engine internal)

// The playing state of one clip on one Animation component.
class AnimationState {
  public:
    // Playback rate: 1 is normal, negative runs backwards. Set it at any time.
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;
    // False: the clip runs and fires its events but moves nothing (a view bob the player turned
    // off still steps); what it animated stays where it was.
    bool posed = true;

    const std::string& name() const;
    // Length of the clip in seconds.
    float length() const;
    // Time within the clip in seconds (0 ... length). Setting it fires no events; a stopped clip
    // set this way starts there when it is next played.
    float time() const { return time_; }
    void setTime(float seconds);
    // Time as a fraction of the length (0 ... 1).
    float normalizedTime() const;
    void setNormalizedTime(float t);
    // Blend weight (0 ... 1).
    float weight() const { return weight_; }
    bool isPlaying() const { return playing_; }

  private:
    friend class Animation;
    std::shared_ptr<const AnimationClipData> clip_;
    float time_ = 0;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeRate_ = 0;  // weight per second while fading; 0: not fading
    bool playing_ = false;
    bool startPending_ = false;  // resolve the start (start or end by speed) at the next sampling
    bool timeChosen_ = false;    // time set by hand while stopped: start there
};

#define Animation_FIELDS(X)                                                                            \
    /* Clip definitions by name (see the top of this file). */                                         \
    X(json, clips, json::object())                                                                     \
    /* The default clip: played by play() without a name, and on activation with playAutomatically. */ \
    X(std::string, clip, )                                                                             \
    X(bool, playAutomatically, true)                                                                   \
    /* The model whose clips definitions may name with "modelClip", and where its nodes are. */        \
    X(std::string, model, )                                                                            \
    X(std::string, modelRoot, )
class Animation : public Component {
  public:
    MORGLA_FIELDS(Animation)

    // Starts a clip (see above); false, with one line on standard error, if there is no such clip.
    bool play(const std::string& name);
    bool play();
    // Fades `name` in and every other clip out over `seconds` of scaled time.
    bool crossFade(const std::string& name, float seconds = 0.3f);
    void stop(const std::string& name);
    void stop();
    bool isPlaying(std::string_view name) const;
    // Any clip playing.
    bool isPlaying() const;

    // A clip's state; throws NullReferenceError if the component has no such clip.
    AnimationState& operator[](const std::string& name);
    // Null if there is no such clip.
    AnimationState* state(const std::string& name);
    const AnimationState* state(const std::string& name) const;
    std::vector<std::string> clipNames() const;

    // Replaces the clips (for components built in code); returns the problems found, which are
    // also reported on standard error. Clips that parse are kept. States taken before are invalid.
    std::vector<std::string> setClips(const json& definitions);

    // Advances every playing clip by `dt` seconds of scaled time, writes the pose and fires the
    // events (AnimationSystem calls it each frame).
    void advance(float dt);

    void onLoaded() override;
    void check(std::vector<std::string>& problems) const override;

  protected:
    void onActivated() override;
    void onDeactivated() override;

  private:
    struct Binding;
    struct Sampled;
    static std::vector<std::shared_ptr<AnimationClipData>> parseClips(
        const json& definitions, GameObject& owner, std::vector<std::shared_ptr<Binding>>& bindings,
        std::vector<std::string>& problems);
    void parse(const json& definitions, std::vector<std::string>& problems);
    // The definitions with every "modelClip" replaced by the model clip's curves.
    json withModelClips(const json& definitions, std::vector<std::string>& problems) const;
    void writePose(const std::vector<Sampled>& contributions);
    void reportOnce(const std::string& what, const std::string& message) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    int playingCount_ = 0;  // how many of states_ play: doors at rest ask every frame
    std::vector<std::shared_ptr<Binding>> bindings_;
    long sampleCount_ = 0;
    mutable std::vector<std::string> reported_;  // problems already reported once
};

// Samples every active Animation once a frame, in the order the components became active.
class AnimationSystem final : public System {
  public:
    void animate(float dt) override;
    void add(Animation* a);
    void remove(Animation* a);

  private:
    std::vector<Ref<Animation>> active_;
    std::vector<Ref<Animation>> sampling_;  // animate's copy of active_, kept between frames
};

}  // namespace morgla
