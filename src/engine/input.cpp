/*
 * Turns named inputs into per-frame key states, scripted events and bindings from inputs to
 * controls. Key state gathers during a frame and is moved on by endFrame, while an input script is
 * parsed as a whole and stops at its first bad line. A binding table starts from the defaults, is
 * overlaid by the JSON file if there is one, and is afterwards replaced as a whole by each change.
 * Such changes go through store, which writes the file before the new table takes effect.
 */
#include "engine/input.h"

#include <SDL_keyboard.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/files_internal.h"
#include "engine/input_internal.h"

namespace morgla {

// A name leads to one control, and the latest one added wins. The map holds the bare pointer, so a
// control has to be removed before it is destroyed.
void Controls::add(const std::string& name, Control* c) {
    auto it = byName_.find(name);
    if (it != byName_.end() && it->second != c)
        std::cerr << "morgla: two active controls are named \"" << name << "\"; the later one is used\n";
    byName_[name] = c;
}

// The entry goes only if it still belongs to c. With A and then B added under one name, removing A
// leaves B findable; removing B leaves the name empty, and A does not come back.
void Controls::remove(const std::string& name, Control* c) {
    auto it = byName_.find(name);
    if (it != byName_.end() && it->second == c) byName_.erase(it);
}

Control* Controls::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// A repeated down for a key already held is not a new press. Down and up within one frame leave
// the key in both pressed_ and released_, so a quick press is still seen.
void Keys::down(const std::string& k) {
    if (!held_.count(k)) pressed_.insert(k);
    held_.insert(k);
}
// A key that was not held gives no release, for instance when its up arrives after releaseAll has
// let it go.
void Keys::up(const std::string& k) {
    if (held_.erase(k)) released_.insert(k);
}
// Works as a down without a matching up: endFrame lets the key go. A tap in frame 1 reads as
// pressed and held there, as released in frame 2 and as nothing in frame 3.
void Keys::tap(const std::string& k) {
    down(k);
    tapped_.insert(k);
}
// The tapped_ set is emptied too; otherwise a key pressed again in the same frame would be let go
// by endFrame although it is held.
void Keys::releaseAll() {
    for (auto& k : held_) released_.insert(k);
    held_.clear();
    tapped_.clear();
}
// The flag lasts until the next endFrame, so code running later in the same frame can tell these
// releases from ones made by the player.
void Keys::loseFocus() {
    releaseAll();
    focusLost_ = true;
}
// Call once per frame, after the key states have been read. The sets are cleared before the tapped
// keys are let go, because those releases belong to the next frame and would be wiped in the other
// order.
void Keys::endFrame() {
    focusLost_ = false;
    pressed_.clear();
    released_.clear();
    // A tapped key is released at the end of the frame it was pressed in, and reads as released next frame.
    for (auto& k : tapped_)
        if (held_.erase(k)) released_.insert(k);
    tapped_.clear();
}

// The whole word must be a number, so "1.5s" fails. The strtod function also takes "inf" and "nan"
// and turns "1e999" into infinity; the isfinite test refuses these. A failed call may still have
// changed out.
static bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

std::vector<InputEvent> parseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<InputEvent> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    // Always throws, so the code after a call may rely on the check having passed. It takes n by
    // reference and thus names the line being read, counting blank lines and comments.
    auto fail = [&](const std::string& why) {
        throw InputScriptError(fileName + ":" + std::to_string(n) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        // A comment needs a line of its own: a "#" further along is an ordinary word and counts
        // towards the number of values.
        if (w.empty() || w[0][0] == '#') continue;
        InputEvent e;
        e.line = n;
        double t = 0;
        if (!parseNumber(w[0], t) || t < 0) fail("\"" + w[0] + "\" is not a time in seconds");
        e.time = t;
        if (w.size() < 3) fail("expected TIME VERB NAME ...");
        const std::string& verb = w[1];
        e.target = w[2];
        using V = InputEvent::Verb;
        // Has to run before w[3] or w[4] is read, since it is what guarantees that those words
        // exist.
        auto args = [&](size_t count) {
            if (w.size() != 3 + count)
                fail("\"" + verb + "\" takes " + std::to_string(count) + " value" + (count == 1 ? "" : "s") +
                     " after the name");
        };
        if (verb == "axis") {
            args(2);
            double x, y;
            if (!parseNumber(w[3], x) || !parseNumber(w[4], y)) fail("axis values must be numbers");
            if (std::abs(x) > 1 || std::abs(y) > 1) fail("axis values must be between -1 and 1");
            e.verb = V::Axis;
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        } else if (verb == "value") {
            args(1);
            double v;
            // Goes by the number and not its spelling: "3.0" and "3e2" are accepted as 3 and 300,
            // "2.5" is refused.
            if (!parseNumber(w[3], v) || v != std::floor(v)) fail("a value must be a whole number");
            // Checked while still a double, because converting one outside the range of int is
            // undefined. A double holds both limits exactly.
            if (v < INT32_MIN || v > INT32_MAX) fail("a value must be from -2147483648 to 2147483647");
            e.verb = V::Value;
            e.value = static_cast<int>(v);
        } else {
            // The count is checked before the verb, so "1 jump Door 5" is reported for its extra
            // value and "1 jump Door" for its unknown verb.
            args(0);
            if (verb == "click")
                e.verb = V::Click;
            else if (verb == "press")
                e.verb = V::Press;
            else if (verb == "release")
                e.verb = V::Release;
            else if (verb == "key")
                e.verb = V::Key;
            else if (verb == "keydown")
                e.verb = V::KeyDown;
            else if (verb == "keyup")
                e.verb = V::KeyUp;
            else
                fail("unknown verb \"" + verb + "\"");
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<InputEvent> readInputScript(const std::filesystem::path& file) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and fail only on reading, so it is ruled
    // out first to give a clear message.
    if (std::filesystem::is_directory(file, ec))
        throw InputScriptError(file.string() + ": is a folder, not an input script");
    std::ifstream in(file);
    if (!in) throw InputScriptError(file.string() + ": cannot open the input script");
    std::stringstream ss;
    // An empty script adds nothing and sets the fail bit of ss, not of in; it then parses to an
    // empty list without an error.
    ss << in.rdbuf();
    if (in.bad()) throw InputScriptError(file.string() + ": cannot read the input script");
    return parseInputScript(ss.str(), file.string());
}

// ---- Input names --------------------------------------------------------------------------------

std::string scancodeName(int scancode) {
    // Number 0 is SDL's unknown key and gives an empty name, as do numbers outside the table and
    // keys that SDL has no name for.
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return "";
    std::string n = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // Names must be single words, because the input script splits its lines at blanks: SDL's "Left
    // Ctrl" becomes "LeftCtrl", the form the default bindings use.
    std::erase(n, ' ');
    return n;
}

// The order is that of SDL_GameControllerButton, from 0 for "PadA" to 14 for "PadRight", so a
// button's number is also its index here. Inserting or moving a name would shift the others.
const char* const kPadButtonNames[] = {"PadA",
                                       "PadB",
                                       "PadX",
                                       "PadY",
                                       "PadBack",
                                       "PadGuide",
                                       "PadStart",
                                       "PadLeftStickClick",
                                       "PadRightStickClick",
                                       "PadLeftShoulder",
                                       "PadRightShoulder",
                                       "PadUp",
                                       "PadDown",
                                       "PadLeft",
                                       "PadRight"};
const int kPadButtonCount = static_cast<int>(std::size(kPadButtonNames));

// Built on the first call and kept, since it asks SDL about each scancode. The triggers are listed
// here, so they bind like buttons and not like sticks.
static const std::set<std::string>& digitalInputs() {
    static const std::set<std::string> names = [] {
        std::set<std::string> s;
        for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc)
            if (std::string n = scancodeName(sc); !n.empty()) s.insert(n);
        for (const char* n : {"MouseLeft", "MouseMiddle", "MouseRight", "PadLeftTrigger", "PadRightTrigger"})
            s.insert(n);
        for (const char* n : kPadButtonNames) s.insert(n);
        return s;
    }();
    return names;
}

bool Bindings::isAnalogue(const std::string& name) {
    return name == "PadLeftStick" || name == "PadRightStick" || name == "MouseMotion";
}

bool Bindings::isInput(const std::string& name) {
    return isAnalogue(name) || digitalInputs().count(name) != 0;
}

// ---- Bindings -----------------------------------------------------------------------------------

namespace fs = std::filesystem;

// These words are also the file format: store writes them and load reads them back. Renaming one
// would make load reject files that hold the old word.
const char* actionName(BindAction a) {
    switch (a) {
        case BindAction::Up:
            return "up";
        case BindAction::Down:
            return "down";
        case BindAction::Left:
            return "left";
        case BindAction::Right:
            return "right";
        case BindAction::Hold:
            return "hold";
        case BindAction::Stick:
            return "stick";
        case BindAction::Drag:
            return "drag";
    }
    return "?";
}

// Compares with actionName, so reading and writing share one spelling, and "Up" with a capital is
// refused. A new action must be added to this list as well, or files that use it will not load.
std::optional<BindAction> parseAction(const std::string& name) {
    for (BindAction a : {BindAction::Up, BindAction::Down, BindAction::Left, BindAction::Right,
                         BindAction::Hold, BindAction::Stick, BindAction::Drag})
        if (name == actionName(a)) return a;
    return std::nullopt;
}

// Serves as more than the starting table: load fills gaps from it and takes its controls as the
// known ones, and store compares with it to find what the player unbound. An input may drive
// several controls, as "F" does, and a control may have several inputs.
std::vector<Binding> Bindings::defaults() {
    using A = BindAction;
    return {
        {"W", "JoystickParent", A::Up},
        {"S", "JoystickParent", A::Down},
        {"A", "JoystickParent", A::Left},
        {"D", "JoystickParent", A::Right},
        {"PadLeftStick", "JoystickParent", A::Stick},
        {"Up", "LookPad", A::Up},
        {"Down", "LookPad", A::Down},
        {"Left", "LookPad", A::Left},
        {"Right", "LookPad", A::Right},
        {"MouseMotion", "LookPad", A::Drag},
        {"PadRightStick", "LookPad", A::Stick},
        {"Space", "HandButton", A::Hold},
        {"MouseLeft", "HandButton", A::Hold},
        {"PadA", "HandButton", A::Hold},
        {"E", "DoorButton", A::Hold},
        {"PadX", "DoorButton", A::Hold},
        {"C", "PlayerHukarSigButton", A::Hold},
        {"LeftCtrl", "PlayerHukarSigButton", A::Hold},
        {"PadB", "PlayerHukarSigButton", A::Hold},
        {"G", "DropButton", A::Hold},
        {"PadY", "DropButton", A::Hold},
        {"F", "ShootButton", A::Hold},
        {"MouseRight", "ShootButton", A::Hold},
        {"PadRightTrigger", "ShootButton", A::Hold},
        // The taser's fire button stands where the shotgun's does: only the weapon in hand shows one.
        {"F", "ShootTaserButton", A::Hold},
        {"MouseRight", "ShootTaserButton", A::Hold},
        {"PadRightTrigger", "ShootTaserButton", A::Hold},
        {"Q", "SprayButton", A::Hold},
        {"PadRightShoulder", "SprayButton", A::Hold},
        // The hiding buttons of the beds and the coffins: only the one shown answers.
        {"H", "BedButton1", A::Hold},
        {"H", "BedButton2", A::Hold},
        {"H", "BedButton3", A::Hold},
        {"H", "BedButton4", A::Hold},
        {"H", "CoffinButton", A::Hold},
        {"H", "CoffinButtonBackyard", A::Hold},
        {"PadLeftShoulder", "BedButton1", A::Hold},
        {"PadLeftShoulder", "BedButton2", A::Hold},
        {"PadLeftShoulder", "BedButton3", A::Hold},
        {"PadLeftShoulder", "BedButton4", A::Hold},
        {"PadLeftShoulder", "CoffinButton", A::Hold},
        {"PadLeftShoulder", "CoffinButtonBackyard", A::Hold},
        {"Escape", "OptionButton", A::Hold},
        {"PadStart", "OptionButton", A::Hold},
        {"Escape", "ResumeButton", A::Hold},
        {"PadStart", "ResumeButton", A::Hold},
    };
}

// An empty path stays empty, which the constructor and store take to mean that nothing is read or
// written. Otherwise "save/settings.json" gives "save/bindings.json".
fs::path Bindings::fileBeside(const fs::path& settingsFile) {
    if (settingsFile.empty()) return {};
    return settingsFile.parent_path() / "bindings.json";
}

// Returns the reason a binding is refused, or an empty string if it is fine. Mouse motion takes
// only "drag", the pad's sticks only "stick", and buttons anything but those two. An unknown
// control passes here; load merely reports it.
std::string Bindings::problemWith(const Binding& b) {
    if (!isInput(b.input)) return "\"" + b.input + "\" is not an input";
    if (b.control.empty()) return "the binding of \"" + b.input + "\" names no control";
    bool stickLike = b.action == BindAction::Stick || b.action == BindAction::Drag;
    if (b.input == "MouseMotion" && b.action != BindAction::Drag)
        return "\"MouseMotion\" can only \"drag\", not \"" + std::string(actionName(b.action)) + "\"";
    if (isAnalogue(b.input) && b.input != "MouseMotion" && b.action != BindAction::Stick)
        return "\"" + b.input + "\" can only drive a \"stick\", not \"" + actionName(b.action) + "\"";
    if (!isAnalogue(b.input) && stickLike)
        return "\"" + b.input +
               "\" is a button: it can \"hold\" or push \"up\", \"down\", \"left\" or \"right\"";
    return "";
}

// The defaults are in place before the file is looked at, so each early return and each failure in
// load leaves a usable table.
Bindings::Bindings(fs::path file)
    : file_(std::move(file)), table_(std::make_shared<const std::vector<Binding>>(defaults())) {
    if (file_.empty()) return;
    files::removeStaleTemporaries(file_);
    load();
}

// Whether the table drives `control` with `action` at all.
static bool binds(const std::vector<Binding>& table, const std::string& control, BindAction action) {
    return std::any_of(table.begin(), table.end(),
                       [&](const Binding& b) { return b.control == control && b.action == action; });
}

// Gathers everything in local variables and changes the table and look speed only once the whole
// file has passed. One bad entry therefore rejects all of it. A missing file is no problem: the
// defaults simply stay.
void Bindings::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    // A folder is reported but left where it is, unlike a broken file, which is moved aside
    // further down.
    if (fs::is_directory(file_, ec)) {
        problem_ = "is a folder, not a file";
        std::cerr << "morgla: the key bindings file " << file_ << " " << problem_
                  << "; using the default bindings\n";
        return;
    }
    std::ifstream in(file_);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<Binding> table;
    float lookSpeed = kDefaultLookSpeed;
    std::vector<std::pair<std::string, BindAction>> unbound;
    std::vector<std::string> unknownControls;
    std::string problem;
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
    } else {
        // The last argument turns exceptions off: bad text, including an empty file, yields a
        // discarded value, which is tested next.
        nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_discarded()) {
            problem = "is not valid JSON";
        } else if (!j.is_object() || !j.contains("bindings") || !j["bindings"].is_array() ||
                   (j.contains("unbound") && !j["unbound"].is_array())) {
            // The type is tested before the value is fetched, because get throws on a value that
            // is not a number.
            problem = "does not hold {\"bindings\": [...]}";
        } else if (j.contains("keyLookSpeed") &&
                   (!j["keyLookSpeed"].is_number() || !(j["keyLookSpeed"].get<double>() >= kMinLookSpeed) ||
                    !(j["keyLookSpeed"].get<double>() <= kMaxLookSpeed))) {
            problem = "has a \"keyLookSpeed\" that is not a number from 0.05 to 1";
        } else {
            if (j.contains("keyLookSpeed")) lookSpeed = j["keyLookSpeed"].get<float>();
            const auto known = defaults();
            auto isKnown = [&](const std::string& control) {
                return std::any_of(known.begin(), known.end(),
                                   [&](const Binding& d) { return d.control == control; });
            };
            int n = 0;
            for (auto& e : j["bindings"]) {
                ++n;
                // Entries count from 1 in messages, so "entry 1" is the first in the list.
                std::string where = "entry " + std::to_string(n);
                if (!e.is_object() || !e.contains("input") || !e.contains("control") ||
                    !e.contains("action") || !e["input"].is_string() || !e["control"].is_string() ||
                    !e["action"].is_string()) {
                    problem = where + " is not {\"input\": ..., \"control\": ..., \"action\": ...}";
                    break;
                }
                auto action = parseAction(e["action"].get<std::string>());
                if (!action) {
                    problem = where + ": \"" + e["action"].get<std::string>() +
                              "\" is not an action (up, down, left, right, hold, stick, drag)";
                    break;
                }
                Binding b{e["input"].get<std::string>(), e["control"].get<std::string>(), *action};
                if (std::string p = problemWith(b); !p.empty()) {
                    problem = where + ": " + p;
                    break;
                }
                if (!isKnown(b.control)) unknownControls.push_back(where + " names \"" + b.control + "\"");
                // An entry listed twice is kept once, so that an input does not drive the same
                // control twice over.
                if (std::find(table.begin(), table.end(), b) == table.end()) table.push_back(b);
            }
            if (j.contains("unbound"))
                for (auto& e : j["unbound"]) {
                    std::optional<BindAction> action;
                    if (e.is_object() && e.contains("control") && e["control"].is_string() &&
                        e.contains("action") && e["action"].is_string())
                        action = parseAction(e["action"].get<std::string>());
                    if (!action) {
                        problem = "an entry of \"unbound\" is not {\"control\": ..., \"action\": ...}";
                        break;
                    }
                    unbound.push_back({e["control"].get<std::string>(), *action});
                }
        }
    }
    if (problem.empty()) {
        // What the file does not bind keeps its default (unless the player unbound it), so that a
        // short or old file never leaves W without a walk.
        const std::vector<Binding> fromFile = table;
        // Defaults are tested against fromFile, not the growing table. If the file leaves out
        // "HandButton", its "Space", "MouseLeft" and "PadA" all return; tested against the table,
        // "Space" would count as a binding and shut out the other two.
        for (const Binding& d : defaults()) {
            bool cleared =
                std::find(unbound.begin(), unbound.end(), std::pair{d.control, d.action}) != unbound.end();
            if (!cleared && !binds(fromFile, d.control, d.action)) table.push_back(d);
        }
        table_ = std::make_shared<const std::vector<Binding>>(std::move(table));
        lookSpeed_ = lookSpeed;
        // Kept, in case a later version has such a control, but reported: likely a typing slip.
        for (auto& u : unknownControls)
            std::cerr << "morgla: the key bindings file " << file_ << ": " << u
                      << ", which is not a control\n";
        return;
    }
    problem_ = problem;
    // Moved before any later store can write to the same path, which would replace what the player
    // had in it.
    setAside_ = files::setAside(file_);
    std::cerr << "morgla: the key bindings file " << file_ << " " << problem << "; "
              << (setAside_.empty() ? std::string("it could not be moved aside")
                                    : "it was kept as " + setAside_.string())
              << "; using the default bindings\n";
}

// The file is written first and the members change last, so when the write fails and this throws,
// the running game keeps its old bindings and look speed. With no file path the change lives in
// memory only.
void Bindings::store(std::vector<Binding> next, float lookSpeed) {
    if (!file_.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (auto& b : next)
            list.push_back({{"input", b.input}, {"control", b.control}, {"action", actionName(b.action)}});
        // The defaults the player took away, so that they do not come back at the next start.
        nlohmann::json unbound = nlohmann::json::array();
        // A pair is listed only when nothing drives it any more. Removing "W" leaves
        // "JoystickParent" without "up", so that pair is listed. Removing "Space" from
        // "HandButton" lists nothing: the mouse and pad still hold it, and load then adds no
        // default for it. The find keeps a pair with several defaults from being listed
        // repeatedly.
        for (const Binding& d : defaults()) {
            nlohmann::json u{{"control", d.control}, {"action", actionName(d.action)}};
            if (!binds(next, d.control, d.action) &&
                std::find(unbound.begin(), unbound.end(), u) == unbound.end())
                unbound.push_back(u);
        }
        nlohmann::json j{{"bindings", list}, {"keyLookSpeed", lookSpeed}};
        if (!unbound.empty()) j["unbound"] = unbound;
        if (!files::writeAtomically(file_, j.dump(2) + "\n"))
            throw BindingsError("could not store the key bindings in " + file_.string());
    }
    // The table is replaced and not edited, so a holder of the old shared pointer still sees the
    // old table unchanged.
    table_ = std::make_shared<const std::vector<Binding>>(std::move(next));
    lookSpeed_ = lookSpeed;
}

// The clamped value is compared, so pushing further past a limit already reached writes no file.
void Bindings::setLookSpeed(float share) {
    share = std::clamp(share, kMinLookSpeed, kMaxLookSpeed);
    if (share != lookSpeed_) store(*table_, share);
}

// Returns copies in table order, which stay valid when a later change replaces the table. By
// default "F" gives both "ShootButton" and "ShootTaserButton".
std::vector<Binding> Bindings::forInput(const std::string& input) const {
    std::vector<Binding> out;
    for (auto& b : *table_)
        if (b.input == input) out.push_back(b);
    return out;
}

std::vector<std::string> Bindings::inputsFor(const std::string& control, BindAction action) const {
    std::vector<std::string> out;
    for (auto& b : *table_)
        if (b.control == control && b.action == action) out.push_back(b.input);
    return out;
}

// A binding that breaks the rules throws before anything changes, and one already present returns
// without writing the file.
void Bindings::add(const Binding& b) {
    if (std::string p = problemWith(b); !p.empty()) throw std::invalid_argument(p);
    if (std::find(table_->begin(), table_->end(), b) != table_->end()) return;
    auto next = *table_;
    next.push_back(b);
    store(std::move(next), lookSpeed_);
}

// Drops the pair whatever its action is. An unchanged size means nothing matched, and the file is
// left alone.
void Bindings::remove(const std::string& input, const std::string& control) {
    auto next = *table_;
    std::erase_if(next, [&](const Binding& b) { return b.input == input && b.control == control; });
    if (next.size() != table_->size()) store(std::move(next), lookSpeed_);
}

// Keyboard 0, mouse 1, gamepad 2: a new key replaces keys, not the gamepad's buttons.
static int deviceOf(const std::string& input) {
    // Goes by the start of the name: "PadA" is the gamepad, while "PageUp" and "Keypad1" fall
    // through to the keyboard.
    if (input.rfind("Mouse", 0) == 0) return 1;
    if (input.rfind("Pad", 0) == 0) return 2;
    return 0;
}

// Replaces every input of the same device for this control and action with the new one.
// "PlayerHukarSigButton" has "C", "LeftCtrl" and "PadB"; rebinding it to "X" puts "X" in the place
// of "C", drops "LeftCtrl" and keeps "PadB". Other controls that use the new input keep it.
void Bindings::rebind(const std::string& control, BindAction action, const std::string& newInput) {
    Binding nb{newInput, control, action};
    if (std::string p = problemWith(nb); !p.empty()) throw std::invalid_argument(p);
    std::vector<Binding> next;
    bool placed = false;
    for (auto& b : *table_) {
        if (b.control == control && b.action == action && deviceOf(b.input) == deviceOf(newInput)) {
            if (!placed) next.push_back(nb);  // where the old binding stood in the table
            placed = true;
        } else if (!(b == nb)) {
            next.push_back(b);
        }
    }
    // Reached without a placement when the device had no binding for this action, as with
    // "MouseMiddle" for "DoorButton"; the new one then goes at the end.
    if (!placed) next.push_back(nb);
    if (next != *table_) store(std::move(next), lookSpeed_);
}

// The comparison includes the order, so the same bindings in another order are stored anew too.
// The result has no "unbound" list, since every default is bound again.
void Bindings::resetToDefaults() {
    if (*table_ != defaults() || lookSpeed_ != kDefaultLookSpeed) store(defaults(), kDefaultLookSpeed);
}

}  // namespace morgla
