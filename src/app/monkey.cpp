#include "app/monkey.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <set>

#include "engine/input.h"

namespace morgla {

Monkey::Monkey(uint64_t seed, const std::string& record, std::vector<std::string> spare)
    : rng_(seed), spare_(std::move(spare)) {
    if (!record.empty()) record_.open(record);
}

// Keys a player may hit that no binding names, besides every bound one.
static const char* const kStrayKeys[] = {"Return", "F11", "Tab", "Backspace", "Q", "1", "LeftShift"};
// List entries, in range and out of it.
static const int kValues[] = {0, 1, 2, 3, 4, 5, -1, 7, 99, INT_MAX, INT_MIN};

static std::string verbName(InputEvent::Verb v) {
    using V = InputEvent::Verb;
    switch (v) {
        case V::Axis:
            return "axis";
        case V::Click:
            return "click";
        case V::Press:
            return "press";
        case V::Release:
            return "release";
        case V::Value:
            return "value";
        case V::Key:
            return "key";
        case V::KeyDown:
            return "keydown";
        case V::KeyUp:
            return "keyup";
    }
    return "";
}

void Monkey::emit(Engine& engine, InputEvent e) {
    char time[40];
    std::snprintf(time, sizeof time, "%.17g", e.time);
    std::string line = std::string(time) + " " + verbName(e.verb) + " " + e.target;
    if (e.verb == InputEvent::Verb::Axis) {
        char xy[64];
        std::snprintf(xy, sizeof xy, " %.9g %.9g", e.x, e.y);
        line += xy;
    } else if (e.verb == InputEvent::Verb::Value) {
        line += " " + std::to_string(e.value);
    }
    lines_.push_back(line);
    if (record_.is_open()) record_ << line << "\n" << std::flush;  // kept even if the run dies
    e.line = static_cast<int>(lines_.size());
    engine.addInputEvent(std::move(e));
}

void Monkey::beforeFrame(Engine& engine, double frameSeconds) {
    using V = InputEvent::Verb;
    // The time the coming frame will have, summed as the engine sums it, so a replay hits it.
    const double t = engine.unscaledTime() + frameSeconds;
    if (t < idleUntil_) return;
    std::uniform_real_distribution<double> unit(0, 1);
    double roll = unit(rng_);
    if (roll < 0.004) {  // a pause: the player looks away for a while
        idleUntil_ = t + 1 + 5 * unit(rng_);
        return;
    }
    if (roll > 0.2) return;  // most frames pass without a new input
    InputEvent e;
    e.time = t;
    std::vector<std::string> controls;
    for (auto& [name, c] : engine.controls().all())
        if (std::find(spare_.begin(), spare_.end(), name) == spare_.end()) controls.push_back(name);
    auto pick = [&](const auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng_)];
    };
    double what = unit(rng_);
    if (what < 0.6 && !controls.empty()) {
        e.target = pick(controls);
        double verb = unit(rng_);
        if (verb < 0.35) {
            e.verb = V::Click;
        } else if (verb < 0.5) {
            e.verb = V::Press;
            if (std::find(heldControls_.begin(), heldControls_.end(), e.target) == heldControls_.end())
                heldControls_.push_back(e.target);
        } else if (verb < 0.62 && !heldControls_.empty()) {
            e.verb = V::Release;
            e.target = pick(heldControls_);
            std::erase(heldControls_, e.target);
            if (!engine.controls().find(e.target)) return;  // it went away meanwhile
        } else if (verb < 0.75) {
            e.verb = V::Value;
            e.value = pick(kValues);
        } else {
            e.verb = V::Axis;
            bool letGo = unit(rng_) < 0.2;
            e.x = letGo ? 0.0f : static_cast<float>(std::round((unit(rng_) * 2 - 1) * 100) / 100);
            e.y = letGo ? 0.0f : static_cast<float>(std::round((unit(rng_) * 2 - 1) * 100) / 100);
        }
    } else {
        std::set<std::string> bound;
        for (const Binding& b : Input::bindings().all())
            if (!Bindings::isAnalogue(b.input)) bound.insert(b.input);
        std::vector<std::string> keys(bound.begin(), bound.end());
        keys.insert(keys.end(), std::begin(kStrayKeys), std::end(kStrayKeys));
        double verb = unit(rng_);
        if (verb < 0.3 && !heldKeys_.empty()) {
            e.verb = V::KeyUp;
            e.target = pick(heldKeys_);
            std::erase(heldKeys_, e.target);
        } else if (verb < 0.6) {
            e.verb = V::KeyDown;
            e.target = pick(keys);
            if (std::find(heldKeys_.begin(), heldKeys_.end(), e.target) == heldKeys_.end())
                heldKeys_.push_back(e.target);
        } else {
            e.verb = V::Key;
            e.target = pick(keys);
        }
    }
    emit(engine, std::move(e));
}

void Monkey::letGo(Engine& engine, double frameSeconds) {
    const double t = engine.unscaledTime() + frameSeconds;
    for (auto& k : heldKeys_) emit(engine, InputEvent{t, InputEvent::Verb::KeyUp, k});
    heldKeys_.clear();
    // One control a frame: letting go of a held button clicks it, and the click may take the other
    // held controls away (Resume closes the pause menu) before their release is read.
    while (!heldControls_.empty()) {
        std::string c = heldControls_.back();
        heldControls_.pop_back();
        if (engine.controls().find(c)) {
            emit(engine, InputEvent{t, InputEvent::Verb::Release, c});
            return;
        }
    }
}

std::string Monkey::stuck(Engine& engine) {
    if (!engine.failures().empty()) return "a behaviour failed: " + engine.failures().front();
    // A player can go on while some control answers, or while a timed sequence runs (the logo,
    // the wake-up) that hands over to one.
    if (!engine.controls().all().empty() || engine.routines().count() > 0) return "";
    return "no control is active and nothing is under way (time scale " + std::to_string(engine.timeScale()) +
           ", scene \"" + engine.scene().name() + "\")";
}

}  // namespace morgla
