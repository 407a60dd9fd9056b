// The input devices: the window's keyboard, mouse, touch and gamepad events become held keys,
// pointers on the screen controls and stick deflections, and the bindings drive the controls.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/engine.h"
#include "engine/input_internal.h"
#include "engine/platform_events.h"
#include "engine/ui.h"

namespace morgla {

namespace {

constexpr int64_t kMousePointer = 0;  // fingers are numbered from 1
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.4f;

// Other buttons give nullptr, which the caller must test before using the name.
const char* mouseButtonName(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "MouseLeft";
        case SDL_BUTTON_MIDDLE:
            return "MouseMiddle";
        case SDL_BUTTON_RIGHT:
            return "MouseRight";
        default:
            return nullptr;
    }
}

// Shortens vectors longer than 1 and leaves the rest alone, so partial pushes keep their strength:
// (1, 1) becomes about (0.71, 0.71), while (0.3, 0) and (0, 0) pass unchanged, the latter without
// a division by zero.
Vec2 clampCircle(Vec2 v) {
    float len = glm::length(v);
    return len > 1 ? v / len : v;
}

class InputSystem;
InputSystem* g_input = nullptr;

// Events are only queued as they arrive; once a frame pollInput turns them into key states,
// pointer calls and axis values, then lets the bindings act on the result. The functions in
// namespace Input reach this object through get().
class InputSystem : public System {
  public:
    explicit InputSystem(Engine& e) : engine_(e), bindings_(Bindings::fileBeside(e.settings().file())) {
        g_input = this;
        listener_ = platform::addEventListener([this](const SDL_Event& ev) { queue_.push_back(ev); });
        // A window run reads gamepads; the devices already plugged in arrive as "added" events.
        if (!e.headless()) padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }

    ~InputSystem() override {
        // The listener captured `this`, so it must go before the object does. Gamepads are closed
        // while their SDL subsystem is still up, and that is shut down only if this object started
        // it.
        platform::removeEventListener(listener_);
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (g_input == this) g_input = nullptr;
    }

    static InputSystem* get() {
        if (!Engine::exists()) return nullptr;
        Engine& e = Engine::current();
        // The cached pointer counts only for the engine it was made for; when another engine is
        // current, the system is looked up there again.
        if (!g_input || &g_input->engine_ != &e) g_input = e.system<InputSystem>();
        return g_input;
    }

    // Before the screen controls' per-frame work (101), after the window polled its events.
    int order() const override { return 100; }

    void pollInput() override {
        // The queue is moved out before the walk, so an event arriving while these are handled
        // lands in the fresh queue and waits for the next call instead of changing the vector
        // being iterated.
        std::vector<SDL_Event> events = std::move(queue_);
        queue_.clear();
        for (const SDL_Event& e : events) handle(e);
        applyBindings();
    }

    Bindings& bindings() { return bindings_; }

    void setMouseLook(bool on) {
        if (on == mouseLook_) return;
        mouseLook_ = on;
        // Motion gathered before the switch is dropped, so the view does not jump on the first
        // frame of looking.
        mouseDelta_ = {0, 0};
        if (on && mouseDown_) {
            Ui::pointerUp(kMousePointer, mousePos_);  // the pointer goes away while looking
            // With the flag cleared, the button's real release later cannot send a second
            // pointerUp, even if mouse look has been turned off again by then.
            mouseDown_ = false;
        }
        // In a headless run, or without SDL video, only the flag changes; the bindings still
        // follow it, so looking can be switched without a window.
        if (!engine_.headless() && SDL_WasInit(SDL_INIT_VIDEO))
            SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    }
    bool mouseLook() const { return mouseLook_; }

    // The y axis is negated because axes_ holds SDL's y-down values. The rest of the range is
    // stretched so that output starts from 0 at the dead zone's edge: a push of 0.6 gives (0.6 -
    // 0.2) / 0.8 = 0.5 in the same direction. Dividing by len is sound because shorter vectors
    // have already returned. A diagonal longer than 1 is cut back to the unit circle.
    Vec2 padStick(bool right) const {
        Vec2 v = right ? Vec2{axes_[2], -axes_[3]} : Vec2{axes_[0], -axes_[1]};
        float len = glm::length(v);
        if (len < kStickDeadZone) return {0, 0};
        return clampCircle(v * ((len - kStickDeadZone) / (1 - kStickDeadZone) / len));
    }

  private:
    // Falls back to the Ui's screen size when there is no video, the window is not found or it
    // reports a zero size.
    Vec2 windowSize(Uint32 windowID) const {
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_Window* w = SDL_GetWindowFromID(windowID)) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(w, &ww, &wh);
                if (ww > 0 && wh > 0) return {static_cast<float>(ww), static_cast<float>(wh)};
            }
        }
        return Ui::screenSize();
    }

    // Maps SDL's touch and finger pair to a small pointer number. Only a finger going down may
    // create one; an unknown finger otherwise gives -1 and its event is ignored. Numbers keep
    // counting up and start at 1, so they never meet the mouse's 0.
    int64_t fingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create) {
        auto key = std::make_pair(static_cast<int64_t>(touch), static_cast<int64_t>(finger));
        auto it = fingers_.find(key);
        if (it != fingers_.end()) return it->second;
        if (!create) return -1;
        return fingers_[key] = nextFinger_++;
    }

    void handle(const SDL_Event& e) {
        Keys& keys = engine_.keys();
        switch (e.type) {
            case SDL_KEYDOWN:
                // The system's auto-repeat sends more key-down events while a key is held; only
                // the first one is a press.
                if (!e.key.repeat)
                    if (std::string n = scancodeName(e.key.keysym.scancode); !n.empty()) keys.down(n);
                break;
            case SDL_KEYUP:
                if (std::string n = scancodeName(e.key.keysym.scancode); !n.empty()) keys.up(n);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, already seen as one
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // The key state is recorded whether or not mouse look is on; applyBindings decides
                // later if it has any effect. The pointer work below is for the left button with
                // mouse look off.
                if (const char* n = mouseButtonName(e.button.button)) down ? keys.down(n) : keys.up(n);
                if (e.button.button != SDL_BUTTON_LEFT || mouseLook_) break;
                mousePos_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                if (down) {
                    mouseDown_ = true;
                    Ui::pointerDown(kMousePointer, mousePos_);
                } else if (mouseDown_) {
                    // A release is passed on only if its press was, so a button that went down
                    // during mouse look does not end a pointer that never began.
                    mouseDown_ = false;
                    Ui::pointerUp(kMousePointer, mousePos_);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (mouseLook_) {
                    // Several motion events can arrive in one frame, so they are summed;
                    // applyBindings hands out the total and clears it.
                    mouseDelta_ += Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
                } else {
                    mousePos_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                    if (mouseDown_) Ui::pointerMove(kMousePointer, mousePos_);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already seen as itself
                Vec2 size = windowSize(e.tfinger.windowID);
                // SDL reports touches as fractions of the window, so 0.5 across a window 800 wide
                // becomes 400.
                Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
                int64_t id = fingerPointer(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    Ui::pointerDown(id, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    Ui::pointerMove(id, p);
                } else {
                    Ui::pointerUp(id, p);
                    fingers_.erase(
                        {static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId)});
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device `which` is a device index, but for a removed one it is an
                // instance id, so the map is keyed by the instance id for the removal below to
                // find it.
                if (padsReady_)
                    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                }
                // The axes and button names are shared by all gamepads, so removing one resets
                // them all; otherwise a stick or button held at the moment of unplugging would
                // stay held, as no release event could follow.
                std::fill(std::begin(axes_), std::end(axes_), 0.0f);
                for (int b = 0; b < kPadButtonCount; ++b) keys.up(kPadButtonNames[b]);
                keys.up("PadLeftTrigger");
                keys.up("PadRightTrigger");
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // The raw range is -32768 to 32767, so the lowest value would come out just under
                // -1 without the clamp.
                float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
                int axis = e.caxis.axis;
                // SDL numbers these four axes 0 to 3 in the order axes_ uses, so the axis number
                // serves as the index.
                if (axis >= SDL_CONTROLLER_AXIS_LEFTX && axis <= SDL_CONTROLLER_AXIS_RIGHTY) {
                    axes_[axis] = v;
                } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                           axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    const char* n =
                        axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "PadLeftTrigger" : "PadRightTrigger";
                    if (v > kTriggerDown) keys.down(n);
                    if (v < kTriggerUp) keys.up(n);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Buttons beyond the name table are ignored, which keeps the index in range.
                if (e.cbutton.button < kPadButtonCount) {
                    const char* n = kPadButtonNames[e.cbutton.button];
                    e.type == SDL_CONTROLLERBUTTONDOWN ? keys.down(n) : keys.up(n);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Ui::setScreenSize(
                        {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Whatever was held when the window lost the keyboard and mouse is let go.
                    Ui::cancelPointers();
                    // Forgetting the fingers makes their later motion and release events come back
                    // as -1 from fingerPointer, so cancelled pointers are not touched again.
                    fingers_.clear();
                    mouseDown_ = false;
                    keys.loseFocus();
                }
                break;
            default:
                break;
        }
    }

    // The mapping table: held inputs push sticks, pressed and released ones press and release
    // controls, the gamepad's sticks and the mouse drive sticks and pads.
    void applyBindings() {
        Keys& keys = engine_.keys();
        Controls& controls = engine_.controls();
        // The table as it was when the frame began: a control's press or click may store new
        // bindings (the turn-speed slider does when the pause menu closes).
        const std::shared_ptr<const std::vector<Binding>> table = bindings_.shared();
        // The plan is rebuilt only when the table has been replaced. Comparing pointers is enough
        // because a change stores a new table, and sticksOf_ keeps the old one alive so its
        // address cannot be reused.
        if (table != sticksOf_) planSticks(table);
        std::fill(stickSums_.begin(), stickSums_.end(), Vec2{0, 0});
        for (size_t i = 0; i < table->size(); ++i) {
            const Binding& b = (*table)[i];
            bool isMouse = b.input.rfind("Mouse", 0) == 0;
            bool live = !isMouse || mouseLook_;
            Vec2 dir{0, 0};
            switch (b.action) {
                case BindAction::Up:
                    dir = {0, 1};
                    break;
                case BindAction::Down:
                    dir = {0, -1};
                    break;
                case BindAction::Left:
                    dir = {-1, 0};
                    break;
                case BindAction::Right:
                    dir = {1, 0};
                    break;
                case BindAction::Stick:
                    // Adds to whatever the direction keys push on the same control. `continue`
                    // skips the held-key step below, which is for the four directions only.
                    stickSums_[stickOf_[i]] += padStick(b.input == "PadRightStick");
                    continue;
                case BindAction::Drag:
                    // The whole frame's motion goes out in one call, and a frame without motion
                    // makes none.
                    if (mouseLook_ && mouseDelta_ != Vec2{0, 0})
                        if (Control* c = controls.find(b.control)) c->drag(mouseDelta_);
                    continue;
                case BindAction::Hold:
                    if (!live) continue;
                    if (Control* c = controls.find(b.control)) {
                        // These are two separate tests with the press first, so a key that went
                        // down and up within one frame gives the control both calls in the right
                        // order.
                        if (keys.pressed(b.input)) c->press();
                        if (keys.released(b.input)) c->release();
                    }
                    continue;
            }
            // Opposite directions cancel out, and up with right gives (1, 1), which the loop below
            // brings back to the unit circle.
            if (live && keys.held(b.input)) stickSums_[stickOf_[i]] += dir;
        }
        // Controls with a zero sum are called too; that is how a control learns that its keys or
        // stick were let go. On a look pad the clamped push is scaled by the look speed, so a full
        // push at 0.2 arrives as 0.2.
        for (size_t s = 0; s < stickNames_.size(); ++s)
            if (Control* c = controls.find(stickNames_[s]))
                c->setDeviceAxes(clampCircle(stickSums_[s]) *
                                 (c->isLookPad() ? bindings_.lookSpeed() : 1.0f));
        mouseDelta_ = {0, 0};
    }

    // The controls the table's stick and direction bindings drive, in name order (the order their
    // deflections are handed out in), and for each binding the place of its control (-1: none).
    void planSticks(const std::shared_ptr<const std::vector<Binding>>& table) {
        // For example, direction bindings driving B, A, B give the names [A, B] and the places [1,
        // 0, 1].
        stickNames_.clear();
        for (const Binding& b : *table)
            if (b.action != BindAction::Drag && b.action != BindAction::Hold)
                stickNames_.push_back(b.control);
        // Both unique, which drops only neighbouring duplicates, and the binary search below need
        // the names sorted.
        std::sort(stickNames_.begin(), stickNames_.end());
        stickNames_.erase(std::unique(stickNames_.begin(), stickNames_.end()), stickNames_.end());
        stickOf_.assign(table->size(), -1);
        for (size_t i = 0; i < table->size(); ++i) {
            const Binding& b = (*table)[i];
            if (b.action == BindAction::Drag || b.action == BindAction::Hold) continue;
            // The search always hits, since each binding that passes the filter above had its name
            // collected by the same filter.
            stickOf_[i] = static_cast<int>(
                std::lower_bound(stickNames_.begin(), stickNames_.end(), b.control) - stickNames_.begin());
        }
        stickSums_.assign(stickNames_.size(), Vec2{0, 0});
        sticksOf_ = table;
    }

    Engine& engine_;
    Bindings bindings_;
    std::shared_ptr<const std::vector<Binding>> sticksOf_;  // the table planSticks worked on
    std::vector<std::string> stickNames_;
    std::vector<int> stickOf_;
    std::vector<Vec2> stickSums_;
    int listener_ = 0;
    std::vector<SDL_Event> queue_;
    bool padsReady_ = false;
    // Opened gamepads by instance id, owned here: each is closed on removal or in the destructor.
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    float axes_[4] = {0, 0, 0, 0};  // left x, left y, right x, right y (y down)
    std::map<std::pair<int64_t, int64_t>, int64_t> fingers_;
    int64_t nextFinger_ = 1;
    bool mouseLook_ = false;
    // True while the Ui has a mouse press from here that has not yet been ended.
    bool mouseDown_ = false;
    Vec2 mousePos_{0, 0};
    Vec2 mouseDelta_{0, 0};
};

// Gives the Input functions a clear exception instead of a null pointer when no engine or no input
// system exists.
InputSystem& input() {
    InputSystem* s = InputSystem::get();
    if (!s) throw std::logic_error("the input system is not installed");
    return *s;
}

std::unique_ptr<System> makeInputSystem(Engine& e) {
    return std::make_unique<InputSystem>(e);
}

}  // namespace

MORGLA_REGISTER_SYSTEM(makeInputSystem)

namespace Input {
Bindings& bindings() {
    return input().bindings();
}
void setMouseLook(bool on) {
    input().setMouseLook(on);
}
bool mouseLook() {
    return input().mouseLook();
}
Vec3 acceleration() {
    return {0, 0, 0};
}
Vec2 padStick(bool right) {
    return input().padStick(right);
}
// The pressed names are a sorted set, so when several inputs go down in one frame the
// alphabetically first is returned, not the earliest: "A" wins over "Space".
std::string firstPressedInput() {
    const auto& p = Engine::current().keys().pressedKeys();
    return p.empty() ? "" : *p.begin();
}
}  // namespace Input

}  // namespace morgla
