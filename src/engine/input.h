// Input: named controls, keys, and scripted input for headless runs.
//
// Every screen control (button, toggle, list, stick) registers under its unique name (its
// object's name) while its object is active. The input script, the keyboard and gamepad mapping
// and the tests all address controls by that name.
//
// Input script: one event per line, `TIME VERB ARGS`, TIME in seconds of unscaled time; blank
// lines and lines starting with # are skipped. Events apply at the start of the first frame whose
// unscaled time has reached TIME, in file order.
//   2.0  axis    JoystickParent 0 1     set a stick's Horizontal and Vertical axes (held until changed)
//   2.5  click   HandButton             press and release a button in one frame
//   3.0  press   CrouchButton           hold a control down ...
//   3.5  release CrouchButton           ... and let it go
//   4.0  value   DifficultyList 3       set a toggle (0/1) or a list's value, as a player's choice
//   4.0  key     Escape                 press and release a key
//   4.0  keydown W / keyup W            hold and release a key
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"

namespace morgla {

// A screen control as input sees it. Each kind answers the verbs that make sense for it.
class Control {
public:
    virtual ~Control() = default;
    virtual void setAxes(Vec2) {}
    virtual void click() {}
    virtual void press() {}
    virtual void release() {}
    virtual void setValue(int) {}
};

class Controls {
public:
    // Registers a control under its name; a second control of the same name is reported and replaces it.
    void add(const std::string& name, Control* c);
    void remove(const std::string& name, Control* c);
    Control* find(const std::string& name) const;
    const std::map<std::string, Control*>& all() const { return byName_; }

private:
    std::map<std::string, Control*> byName_;
};

struct InputEvent {
    enum class Verb { Axis, Click, Press, Release, Value, Key, KeyDown, KeyUp };
    double time = 0;
    Verb verb = Verb::Click;
    std::string target;
    float x = 0, y = 0;
    int value = 0;
    int line = 0;
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a script; throws InputScriptError naming the file and line of the first bad line.
std::vector<InputEvent> readInputScript(const std::filesystem::path& file);
std::vector<InputEvent> parseInputScript(const std::string& text, const std::string& fileName);

// Keys by name ("W", "Space", "Escape", "F11"...): held, pressed this frame, released this frame.
class Keys {
public:
    void down(const std::string& k);
    void up(const std::string& k);
    void tap(const std::string& k);  // pressed and released within one frame
    void endFrame();
    bool held(const std::string& k) const { return held_.count(k) != 0; }
    bool pressed(const std::string& k) const { return pressed_.count(k) != 0; }
    bool released(const std::string& k) const { return released_.count(k) != 0; }

private:
    std::set<std::string> held_, pressed_, released_, tapped_;
};

namespace Input {
Controls& controls();
Keys& keys();
bool keyHeld(const std::string& k);
bool keyPressed(const std::string& k);
bool keyReleased(const std::string& k);
}  // namespace Input

}  // namespace morgla
