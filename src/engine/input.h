// Input: named controls, keys, the mapping of keyboard, mouse and gamepad onto the controls, and
// scripted input for headless runs.
//
// Every screen control (button, toggle, list, stick) registers under its unique name (its
// object's name) while its object is active. The input script, the keyboard and gamepad mapping
// and the tests all address controls by that name.
//
// Devices. Fingers and the mouse work the screen controls directly (ui.h). Keys, mouse buttons and
// gamepad buttons are digital inputs by name (below); they are held in `Keys`, and the bindings
// map them onto controls: a "hold" binding presses a control while the input is down and lets go
// (which clicks a button or flips a toggle) when it comes up; "up", "down", "left" and "right"
// push a stick that way while held (the sum of all pushes, kept within the unit circle). The
// gamepad's sticks ("stick") and the mouse's motion ("drag") are analogue inputs. While mouse look
// is on (Input::setMouseLook, relative mouse mode in a window) the mouse turns the look pad and its
// buttons act through their bindings; while it is off the mouse is a pointer on the controls and
// its buttons' bindings do nothing. The defaults are in docs/input.md and Bindings::defaults().
//
// Input names: the keys by their SDL scancode names without spaces ("W", "Space", "Escape",
// "Return", "LeftShift", "Up", "F11"; the key's place, not its letter, so W-A-S-D stay together on
// any layout), "MouseLeft", "MouseMiddle", "MouseRight", "MouseMotion", and the gamepad's "PadA",
// "PadB", "PadX", "PadY", "PadBack", "PadGuide", "PadStart", "PadLeftStickClick",
// "PadRightStickClick", "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown", "PadLeft",
// "PadRight", "PadLeftTrigger", "PadRightTrigger" (digital), "PadLeftStick", "PadRightStick".
//
// Bindings the player changes are kept in a file of their own, bindings.json beside the settings
// file (the settings store holds only the game's keys). A broken bindings file is reported with
// its name, kept aside under a new name, and the defaults are used.
//
// Input script: one event per line, `TIME VERB ARGS`, TIME in seconds of unscaled time; blank
// lines and lines starting with # are skipped. Events apply at the start of the first frame whose
// unscaled time has reached TIME, in file order.
//   2.0  axis    JoystickParent 0 1     set a stick's Horizontal and Vertical axes (held until changed)
//   2.5  click   HandButton             press and release a button in one frame
//   3.0  press   CrouchButton           hold a control down ...
//   3.5  release CrouchButton           ... and let it go
//   4.0  value   DifficultyList 3       set a toggle (0/1) or a list's value, as a player's choice
//   4.0  key     Escape                 press a key, and let go of it in the next frame
//   4.0  keydown W / keyup W            hold and release a key
// Keys act on the controls through the bindings, as the keyboard's do.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"

namespace morgla {

// A screen control as input sees it. Each kind answers the verbs that make sense for it, as a
// player would: a control that is not interactable ignores them.
class Control {
  public:
    virtual ~Control() = default;
    // The script's stick deflection, held until changed; (0, 0) lets go.
    virtual void setAxes(Vec2) {}
    virtual void click() {}
    virtual void press() {}
    virtual void release() {}
    virtual void setValue(int) {}
    // From the key and gamepad bindings, every frame: the summed deflection ((0, 0): untouched).
    virtual void setDeviceAxes(Vec2) {}
    // A look pad: keys and gamepad sticks drive it at the bindings' look speed.
    virtual bool isLookPad() const { return false; }
    // From the mouse while looking: how far it moved this frame, screen pixels (x right, y down).
    virtual void drag(Vec2) {}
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
    const std::set<std::string>& heldKeys() const { return held_; }
    const std::set<std::string>& pressedKeys() const { return pressed_; }
    // Lets go of every held key (the window lost focus).
    void releaseAll();
    // The window lost the keyboard and mouse: every held key is let go, and focusLost() reads true
    // until the end of this frame (a game in play pauses itself).
    void loseFocus();
    bool focusLost() const { return focusLost_; }

  private:
    std::set<std::string> held_, pressed_, released_, tapped_;
    bool focusLost_ = false;
};

// ---- Bindings -----------------------------------------------------------------------------------

enum class BindAction { Up, Down, Left, Right, Hold, Stick, Drag };
// "up", "down", "left", "right", "hold", "stick", "drag".
const char* actionName(BindAction a);
std::optional<BindAction> parseAction(const std::string& name);

// One row of the mapping table: an input drives a control by name.
struct Binding {
    std::string input;
    std::string control;
    BindAction action = BindAction::Hold;
    bool operator==(const Binding&) const = default;
};

class BindingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The mapping table. An input may drive several controls (Escape presses the pause button in
// play and the resume button in the pause menu: only the active one answers).
class Bindings {
  public:
    // Reads `file` if it exists (an empty path keeps the table in memory only). Never throws: a
    // broken file is reported, set aside, and the defaults are used.
    explicit Bindings(std::filesystem::path file = {});

    static std::vector<Binding> defaults();
    // The file beside a settings file ("bindings.json" in its folder); empty for an empty path.
    static std::filesystem::path fileBeside(const std::filesystem::path& settingsFile);
    // Whether `name` is an input, and whether it is an analogue one ("PadLeftStick", "MouseMotion").
    static bool isInput(const std::string& name);
    static bool isAnalogue(const std::string& name);
    // Empty if the binding is valid, else what is wrong with it.
    static std::string problemWith(const Binding& b);

    const std::vector<Binding>& all() const { return *table_; }
    // The table as it is now, shared: a change stores a new table and leaves this one as it was,
    // so that a walk over it may go on while a control it drives changes the bindings.
    std::shared_ptr<const std::vector<Binding>> shared() const { return table_; }
    std::vector<Binding> forInput(const std::string& input) const;
    // The inputs that drive `control` with `action`.
    std::vector<std::string> inputsFor(const std::string& control, BindAction action) const;

    // Changes are stored at once, atomically; an invalid binding throws std::invalid_argument, and
    // a file that cannot be written throws BindingsError (the table stays as it was).
    void add(const Binding& b);
    void remove(const std::string& input, const std::string& control);
    // The player's "press a key for this": `newInput` takes the place of the inputs of its own
    // device (keyboard, mouse or gamepad) that drove `control` with `action`; the other devices'
    // bindings and other controls' bindings of `newInput` stay.
    void rebind(const std::string& control, BindAction action, const std::string& newInput);
    void resetToDefaults();

    // The share of a look pad's full turning rate that keys and gamepad sticks give it (a finger's
    // and the mouse's drag keep theirs): a full push of the stick or a held arrow key turns at this
    // share of what a full-speed swipe turns, so a desktop player can aim. Kept in the same file
    // as "keyLookSpeed"; setLookSpeed stores it at once (values are kept within the range).
    static constexpr float kDefaultLookSpeed = 0.2f, kMinLookSpeed = 0.05f, kMaxLookSpeed = 1.0f;
    float lookSpeed() const { return lookSpeed_; }
    void setLookSpeed(float share);

    const std::filesystem::path& file() const { return file_; }
    // Where a broken file was set aside (empty if it was not), and what was wrong with it.
    const std::filesystem::path& setAside() const { return setAside_; }
    const std::string& problem() const { return problem_; }

  private:
    void load();
    void store(std::vector<Binding> next, float lookSpeed);

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::string problem_;
    std::shared_ptr<const std::vector<Binding>> table_;
    float lookSpeed_ = kDefaultLookSpeed;
};

namespace Input {
Controls& controls();
Keys& keys();
bool keyHeld(const std::string& k);
bool keyPressed(const std::string& k);
bool keyReleased(const std::string& k);
// The window lost focus this frame (see Keys::loseFocus).
bool focusLost();
// An input pressed this frame ("" if none): for a menu that waits for a key to bind.
std::string firstPressedInput();

// The running game's mapping table (kept beside its settings file).
Bindings& bindings();
// Mouse capture for looking: relative mouse mode in a window; the mouse then drives the look pad.
void setMouseLook(bool on);
bool mouseLook();
// The device's tilt (acceleration in g along x, y, z); (0, 0, 0) on a desktop, which has no sensor.
Vec3 acceleration();
// The gamepad's analogue sticks after the dead zone, x right and y up, in [-1, 1].
Vec2 padStick(bool right);
}  // namespace Input

}  // namespace morgla
