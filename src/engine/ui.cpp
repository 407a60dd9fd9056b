// Screen controls: the components, the system that lays them out, hit-tests and draws them, the
// immediate-mode slider and the default looks.
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "engine/ui_internal.h"

namespace morgla {

namespace {

// Turns a tree of game objects into screen controls that are laid out, pressed and drawn. Elements
// add themselves to UiSystem on activation; it orders them by canvas and scene position, draws
// them in that order and hit-tests them backwards. Pointer events reach an open dropdown list
// first, then the immediate-mode sliders, then the elements, whose handlers run script calls.
// pollInput is the per-frame step that drops stale sliders, notices order changes and advances
// sticks. g_ui caches the system of the current engine, and UiSystem::get() replaces it when the
// engine changes.
UiSystem* g_ui = nullptr;

Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Keeps the direction and shortens the vector to length 1, so (3, 4) becomes (0.6, 0.8). Shorter
// vectors pass unchanged.
Vec2 clampCircle(Vec2 v) {
    float len = glm::length(v);
    return len > 1 ? v / len : v;
}
// Limits each axis by itself, so a diagonal (1, 1) stays as it is, unlike in clampCircle.
Vec2 clampAxes(Vec2 v) {
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

// For callers that cannot go on without the system: it throws where UiSystem::get() would give
// null.
UiSystem& ui() {
    UiSystem* s = UiSystem::get();
    if (!s) throw std::logic_error("the screen-control system is not installed");
    return *s;
}

// A soft-edged disc or ring, white, for the built-in looks of sticks and toggles.
Image makeRound(int size, float thickness) {
    Image img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
    // The centre lies between the middle pixels, and the radius stops one pixel short of half the
    // size to leave room for the soft edge. For size 128, c is 63.5 and outer is 63.
    const float c = (size - 1) * 0.5f, outer = size * 0.5f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c);
            // Alpha falls from 1 to 0 over one pixel across the edge: with outer 63 it is 1 at
            // distance 62.5, 0.5 at 63 and 0 at 63.5.
            float a = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
            // A ring also fades out towards the middle: thickness 10 puts the inner edge at
            // distance 53. Thickness 0 leaves a full disc.
            if (thickness > 0) a *= std::clamp(d - (outer - thickness) + 0.5f, 0.0f, 1.0f);
            // Only alpha is written. The colour channels stay white, so the colour given when
            // drawing decides the look.
            img.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    return img;
}

const char* const kDefaultFont = "DejaVuSans";

// Draws one line of text in `r` (built-in looks: list captions, ticks).
void drawLabel(Painter& p, const std::string& s, float px, Rect r, HAlign h, Color c) {
    UiSystem* sys = UiSystem::get();
    if (!sys || s.empty()) return;
    const Font* f = sys->text().font(kDefaultFont);
    if (!f) return;
    // A maximum width of 0 means no wrapping, the same value Text::draw passes when wrap is off.
    TextLayout t = sys->text().layout(*f, s, px, 0, 1);
    sys->text().draw(p, *f, t, px, r, h, VAlign::Middle, c);
}

}  // namespace

// ---- Handlers -----------------------------------------------------------------------------------

namespace ui_detail {

// Takes the first component, in the object's order, that has the method. An empty component name
// accepts any class, so with two matches the earlier one gets the call.
static Component* callTarget(const Call& c) {
    GameObject* t = c.target.get();
    if (!t) return nullptr;
    for (auto& comp : t->components()) {
        if (!c.component.empty() && comp->className() != c.component) continue;
        if (comp->classInfo().method(c.method)) return comp.get();
    }
    return nullptr;
}

// Resolves each target just before its call, so a handler that destroys a later target makes that
// call drop out. A missing method is reported and the remaining calls still run.
void runCalls(const Component& source, const char* event, const Calls& calls, const json& value) {
    for (const Call& c : calls) {
        GameObject* t = c.target.get();
        if (!t) continue;  // its target was destroyed
        Component* target = callTarget(c);
        if (!target) {
            Engine::current().reportFailure(&source, event,
                                            "no method \"" + c.method + "\" on \"" + t->path() + "\"");
            continue;
        }
        // An argument set on the call wins; a null one is replaced by the event's own value, such
        // as the new state of a toggle.
        invoke(*target, c.method, c.arg.is_null() ? value : c.arg);
    }
}

void runListener(const Component& source, const char* event, const std::function<void()>& fn) {
    Engine::current().safeCall(&source, event, fn);
}

// Uses the same lookup as runCalls, so a call that passes here resolves the same way when the
// event fires, as long as the target's components stay the same.
void checkCalls(const Calls& calls, const std::string& field, std::vector<std::string>& problems) {
    for (const Call& c : calls) {
        GameObject* t = c.target.get();
        if (!t) continue;  // the loader reports a path that leads nowhere
        if (!c.component.empty() && !t->getComponent(c.component)) {
            problems.push_back(field + ": \"" + t->path() + "\" has no component \"" + c.component + "\"");
        } else if (!callTarget(c)) {
            problems.push_back(field + ": no method \"" + c.method + "\" on \"" + t->path() + "\"" +
                               (c.component.empty() ? "" : " (" + c.component + ")"));
        }
    }
}

}  // namespace ui_detail

// Keys that are absent leave the current value of v alone, so a style may give just one of the
// two. An unknown key is reported, but the others are still read.
void FieldCodec<UiStyle>::read(UiStyle& v, const json& j, FieldReader& r) {
    if (!j.is_object()) return r.error("expected {\"texture\": name, \"color\": [r, g, b, a]}");
    for (auto& [k, x] : j.items()) {
        if (k == "texture") {
            if (x.is_null())
                v.texture = {};
            else
                FieldCodec<TextureAsset>::read(v.texture, x, r);
        } else if (k == "color") {
            FieldCodec<Color>::read(v.color, x, r);
        } else {
            r.error("unknown key \"" + k + "\" (a style has \"texture\" and \"color\")");
        }
    }
}

json FieldCodec<UiStyle>::write(const UiStyle& v) {
    return {{"texture", FieldCodec<TextureAsset>::write(v.texture)},
            {"color", FieldCodec<Color>::write(v.color)}};
}

// ---- Layout -------------------------------------------------------------------------------------

float Canvas::scaleFactor(Vec2 screen) const {
    // A size of zero or less has no usable ratio, and would divide by zero or feed pow a negative
    // base, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float m = math::clamp01(matchWidthOrHeight);
    // A blend in log space, so that half-way between doubling and halving is no change.
    return std::pow(screen.x / referenceResolution.x, 1 - m) * std::pow(screen.y / referenceResolution.y, m);
}

// Used for objects with no canvas above them: a screen 1440 pixels high then gives a scale of 2.
static constexpr float kDefaultReferenceHeight = 720;

// The search starts at the object itself, and the nearest canvas wins when canvases are nested.
static const Canvas* canvasAbove(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parentObject())
        if (const Canvas* c = exactComponent<Canvas>(*p)) return c;
    return nullptr;
}

// UiImage::draw asks this for the tint. A new kind of selectable has to be added here, or its
// image will not show the pressed and disabled colours.
static Selectable* selectableOn(const GameObject& o) {
    if (Button* b = exactComponent<Button>(o)) return b;
    if (Toggle* t = exactComponent<Toggle>(o)) return t;
    if (Dropdown* d = exactComponent<Dropdown>(o)) return d;
    if (Joystick* j = exactComponent<Joystick>(o)) return j;
    return nullptr;
}

float UiSystem::scaleOf(const GameObject& o) const {
    if (const Canvas* c = canvasAbove(o)) return c->scaleFactor(screen_);
    return screen_.y / kDefaultReferenceHeight;
}

// The memo is on only during one hitTest or draw pass, where many elements share ancestors.
// Outside a pass every call lays out afresh, because nothing clears the memo when a transform
// changes.
Rect UiSystem::rectOf(const GameObject& o) const {
    if (memoOn_)
        if (auto it = memo_.find(&o); it != memo_.end()) return it->second;
    Rect r = layOut(o);
    if (memoOn_) memo_[&o] = r;
    return r;
}

// Works down from the root by asking rectOf for the parent first. A canvas always fills the
// screen, and an object without a RectTransform takes over its parent's rectangle.
Rect UiSystem::layOut(const GameObject& o) const {
    if (exactComponent<Canvas>(o)) return {0, 0, screen_.x, screen_.y};
    const GameObject* parent = o.parentObject();
    Rect pr = parent ? rectOf(*parent) : Rect{0, 0, screen_.x, screen_.y};
    const RectTransform* rt = exactComponent<RectTransform>(o);
    if (!rt) return pr;
    const float scale = scaleOf(o);
    Vec2 pmin{pr.x, pr.y}, psize{pr.w, pr.h};
    // Anchors are fractions of the parent's rectangle. Equal anchors give a point; anchors apart
    // give a span that stretches with the parent.
    Vec2 amin = pmin + rt->anchorMin * psize;
    Vec2 amax = pmin + rt->anchorMax * psize;
    // size is added to the anchor span, so it is the full size for point anchors and a margin for
    // stretched ones. It is in reference units, hence the scale.
    Vec2 size = (amax - amin) + rt->size * scale;
    // Example: parent 800x600 at the origin, anchors and pivot all 0.5, size (100, 40), position
    // (0, -50), scale 2. The size becomes 200x80, the pivot lands at (400, 200) and the top left
    // corner at (300, 160).
    Vec2 pivotAt = amin + (amax - amin) * rt->pivot + rt->position * scale;
    Vec2 min = pivotAt - size * rt->pivot;
    return {min.x, min.y, size.x, size.y};
}

// ---- The system ---------------------------------------------------------------------------------

struct UiSystem::NamedSlider : Control {
    void setValue(int v) override { set(static_cast<float>(v)); }
    void set(float v) {
        // The value waits here until the program next calls slider() with this name, which takes
        // it once and clamps it to the range.
        pending = v;
        has = true;
    }
    float pending = 0;
    bool has = false;
    // The frame of the latest slider() call; pollInput unregisters the slider when this gets too
    // old.
    long lastFrame = 0;
    float shown = 0;  // the value of the latest call
};

std::map<std::string, float> UiSystem::namedSliders() const {
    std::map<std::string, float> out;
    for (auto& [name, s] : named_) out[name] = s->shown;
    return out;
}

// sliders_ is emptied by the first slider() call of a new frame, not at the frame's start, so
// before that call this returns the previous frame's list.
std::vector<Ui::ShownSlider> UiSystem::shownSliders() const {
    std::vector<Ui::ShownSlider> out;
    if (sliderFrame_ < engine_.frameCount() - 1) return out;  // none called lately: none shown
    for (const SliderCall& s : sliders_)
        if (!s.name.empty()) out.push_back({s.name, s.r, s.min, s.max, s.value});
    return out;
}

// A name with no live slider is ignored; nothing is kept for a slider that appears later.
void UiSystem::setSlider(const std::string& name, float value) {
    if (auto it = named_.find(name); it != named_.end()) it->second->set(value);
}

UiSystem::UiSystem(Engine& e) : engine_(e) {
    g_ui = this;
    disc_ = makeRound(128, 0);
    ring_ = makeRound(128, 10);
}

UiSystem::~UiSystem() {
    // The registry was given raw pointers to these objects, so they are taken out before named_
    // frees them.
    for (auto& [name, s] : named_) engine_.controls().remove(name, s.get());
    // A newer system may already have taken the global pointer, and that one must stay.
    if (g_ui == this) g_ui = nullptr;
}

// Gives null when no engine exists or the engine has no such system, so callers have to check.
UiSystem* UiSystem::get() {
    if (!Engine::exists()) return nullptr;
    Engine& e = Engine::current();
    if (!g_ui || &g_ui->engine_ != &e) g_ui = e.system<UiSystem>();  // another engine (a scratch one)
    return g_ui;
}

void UiSystem::add(UiElement* e) {
    // A second add of the same element stops here, which keeps the per-object lists free of
    // duplicates.
    if (!elements_.insert(e).second) return;
    byObject_[&e->gameObject()].push_back(e);
    dirty_ = true;
}

// After this the system holds no way back to the element: it is out of the lists, its pointers are
// detached and its open list is dropped.
void UiSystem::remove(UiElement* e) {
    if (elements_.erase(e)) {
        auto it = byObject_.find(&e->gameObject());
        if (it != byObject_.end()) {
            std::erase(it->second, e);
            if (it->second.empty()) byObject_.erase(it);
        }
    }
    dirty_ = true;
    forgetPointersOf(e);
    if (openList_.get() == e) openList_.reset();
}

// Builds the drawing order: canvas sort order first, then scene order, then component order on one
// object. Later entries are drawn over earlier ones.
void UiSystem::rebuild() {
    ordered_.clear();
    std::vector<std::pair<int, UiElement*>> found;
    for (GameObject* o : engine_.scene().ordered()) {
        auto it = byObject_.find(o);
        if (it == byObject_.end()) continue;
        const Canvas* canvas = canvasAbove(*o);
        for (auto& c : o->components())  // in the object's component order
            for (UiElement* e : it->second)
                if (static_cast<Component*>(e) == c.get())
                    found.push_back({canvas ? canvas->sortOrder : 0, e});
    }
    // The sort must be stable, since elements with equal sort orders have to keep the scene order
    // in which they were found.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& f : found) ordered_.push_back(f.second);
    // pollInput compares later frames with this snapshot, so it must be taken from the same state
    // as the list.
    orderSignature(signature_);
    dirty_ = false;
}

// What the drawing order depends on besides the set of controls: their ancestors and their
// canvases' sort orders. Cheap to take each frame, so the scene is walked only when it changes.
void UiSystem::orderSignature(std::vector<uintptr_t>& out) const {
    out.clear();
    for (auto& [object, elements] : byObject_) {
        for (const GameObject* p = object; p; p = p->parentObject()) {
            out.push_back(reinterpret_cast<uintptr_t>(p));
            if (const Canvas* c = exactComponent<Canvas>(*p))
                out.push_back(static_cast<uintptr_t>(c->sortOrder));
        }
        // Marks the end of one object's chain of ancestors, so that neighbouring chains do not run
        // together.
        out.push_back(0);
    }
}

// Rebuilds on demand. The reference shows a different order after the next rebuild, so a caller
// that runs handlers while looping needs its own copy.
const std::vector<UiElement*>& UiSystem::ordered() {
    if (dirty_) rebuild();
    return ordered_;
}

void UiSystem::setScreen(Vec2 s) {
    // A size that is not positive, as a minimised window might report, is ignored and the last
    // good size stays in use.
    if (s.x > 0 && s.y > 0) screen_ = s;
}

// Goes through the drawing order backwards, so the element drawn on top wins. Disabled elements
// and those that take no pointer let the press through to what lies below.
UiElement* UiSystem::hitTest(Vec2 p) {
    const auto& list = ordered();
    memo_.clear();
    memoOn_ = true;
    UiElement* hit = nullptr;
    for (auto it = list.rbegin(); it != list.rend() && !hit; ++it) {
        UiElement* e = *it;
        if (e->isActiveAndEnabled() && e->takesPointer() && rectOf(e->gameObject()).contains(p)) hit = e;
    }
    // Left on, the memo would hand old rectangles to later rectOf calls.
    memoOn_ = false;
    return hit;
}

void UiSystem::pointerDown(int64_t id, Vec2 p) {
    // Ending the old press first lets its element get its release; overwriting the entry would
    // leave that element held.
    if (pointers_.count(id)) pointerUp(id, p);  // a second down without an up
    Pointer ptr;
    ptr.pos = p;
    // The open list is asked first because draw puts it on top of everything else. While it is
    // usable, no press reaches a slider or an element.
    if (Dropdown* d = openList_.get()) {
        if (d->isActiveAndEnabled() && d->interactable) {
            ptr.onList = true;
            auto rows = d->rowRects();
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].contains(p)) ptr.listRow = static_cast<int>(i);
            if (ptr.listRow < 0) d->close();  // a press anywhere else closes the list and is used up
            pointers_[id] = ptr;
            return;
        }
        // The list's dropdown was switched off or made non-interactable, so the list is dropped
        // and the press goes on as usual.
        openList_.reset();
    }
    long frame = engine_.frameCount();
    // The sliders of the previous frame still count, because a press can arrive before the program
    // has called them in this one.
    if (sliderFrame_ >= frame - 1) {
        // Sliders are drawn in call order, so the last one that contains the point is the topmost.
        for (int i = static_cast<int>(sliders_.size()) - 1; i >= 0; --i)
            if (sliders_[i].r.contains(p)) {
                // The press is tied to the slider's place in the call order. If a slider is added
                // before it during a drag, the drag moves to another slider.
                ptr.slider = i;
                pointers_[id] = ptr;
                return;
            }
    }
    UiElement* e = hitTest(p);
    ptr.element.reset(e);
    // Stored before the element hears of the press, since its handlers may call back into the
    // pointer functions and need to find this entry.
    pointers_[id] = ptr;
    if (e) e->pointerDown(id, p);
}

// A slider's drag needs nothing beyond the stored position: the next slider() call reads it. A
// pointer that is already released is ignored.
void UiSystem::pointerMove(int64_t id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || it->second.up) return;
    it->second.pos = p;
    if (auto* e = static_cast<UiElement*>(it->second.element.get())) e->pointerMove(id, p);
}

void UiSystem::pointerUp(int64_t id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || it->second.up) return;
    // A copy, because the entry is erased before any handler runs and the iterator is then no
    // longer valid.
    Pointer ptr = it->second;
    ptr.pos = p;
    if (ptr.slider >= 0) {
        // Kept until the slider's next call reads where it was let go.
        it->second.pos = p;
        it->second.up = true;
        it->second.upFrame = engine_.frameCount();
        return;
    }
    pointers_.erase(it);
    if (ptr.onList) {
        Dropdown* d = openList_.get();
        if (d && ptr.listRow >= 0) {
            auto rows = d->rowRects();
            // The release must be on the row that was pressed, with the rows laid out anew, since
            // the options may have changed in between. Sliding off the row picks nothing.
            if (ptr.listRow < static_cast<int>(rows.size()) && rows[ptr.listRow].contains(p)) {
                // Closed before the choice, so that a value handler finds the list shut and may
                // open another.
                d->close();
                d->choose(ptr.listRow);
            }
        }
        return;
    }
    // The element hears of every release, even outside it, so that it can end its hold; the last
    // argument tells whether it counts as a click.
    if (auto* e = static_cast<UiElement*>(ptr.element.get()))
        e->pointerUp(id, p, e->isActiveAndEnabled() && rectOf(e->gameObject()).contains(p));
}

// Releases each held element as if the pointer were outside, so holds end without a click. The map
// is emptied first, so a handler that calls back in finds no old presses.
void UiSystem::cancelPointers() {
    auto all = pointers_;
    pointers_.clear();
    for (auto& [id, ptr] : all)
        if (auto* e = static_cast<UiElement*>(ptr.element.get())) e->pointerUp(id, ptr.pos, false);
    if (openList_) openList_->close();
}

// The entry itself stays, so the finger's later moves and its release are accepted and reach
// nobody.
void UiSystem::forgetPointersOf(const UiElement* e) {
    for (auto& [id, ptr] : pointers_)
        if (ptr.element.get() == e) ptr.element.reset();
}

void UiSystem::pollInput() {
    long frame = engine_.frameCount();
    for (auto it = named_.begin(); it != named_.end();) {
        // One missed frame is allowed: a slider last called in frame 10 survives the poll of frame
        // 11 and is unregistered in frame 12.
        if (it->second->lastFrame < frame - 1) {
            engine_.controls().remove(it->first, it->second.get());
            it = named_.erase(it);
        } else {
            ++it;
        }
    }
    // Drops releases that no slider() call picked up because the slider is no longer called.
    std::erase_if(pointers_, [frame](auto& kv) { return kv.second.up && kv.second.upFrame < frame - 1; });
    if (!dirty_) {  // a control moved to another parent, or a canvas changed its sort order
        orderSignature(scratch_);
        if (scratch_ != signature_) dirty_ = true;
    }
    static const ClassInfo* stickClass = ClassRegistry::instance().find(typeid(Joystick));
    // References are gathered first, because whileHeld handlers may destroy a stick or change the
    // element list during the loop below.
    std::vector<Ref<Joystick>> sticks;
    for (UiElement* e : ordered())
        if (&e->classInfo() == stickClass) sticks.emplace_back(static_cast<Joystick*>(e));
    // Sticks run on unscaled time, so they keep working while the time scale is 0.
    float udt = engine_.unscaledDeltaTime();
    for (auto& j : sticks)
        if (j && j->isActiveAndEnabled()) j->frameUpdate(udt, engine_.unscaledTime());
}

void UiSystem::animate(float dt) {
    float udt = engine_.unscaledDeltaTime();
    // The list is rebuilt on each pass: finished fades and destroyed images are simply not put
    // back.
    auto list = fading_;
    fading_.clear();
    for (auto& r : list) {
        UiImage* img = r.get();
        if (!img || !img->fading()) continue;
        // A fade runs only while its image is shown; it resumes when the image comes back.
        if (!img->isActiveAndEnabled() || img->advanceFade(dt, udt)) fading_.push_back(r);
    }
}

void UiSystem::fadeStarted(UiImage* img) {
    // A second entry for the same image would advance its fade twice per frame.
    for (auto& r : fading_)
        if (r.get() == img) return;
    fading_.emplace_back(img);
}

void UiSystem::sceneUnloading(Scene&) {
    cancelPointers();  // a control carried into the next scene must not stay held
    openList_.reset();
}

// Puts the centre of the thumb under the pointer. Example: a track at x 100, 220 wide, thumb 20,
// range 0 to 10: x 160 gives (160 - 100 - 10) / 200 = 0.25, so 2.5. A thumb as wide as the track
// leaves no travel and yields min.
float UiSystem::sliderValueAt(const SliderCall& s, float x) const {
    float usable = s.r.w - s.thumbWidth;
    if (usable <= 0) return s.min;
    float t = math::clamp01((x - s.r.x - s.thumbWidth * 0.5f) / usable);
    return s.min + (s.max - s.min) * t;
}

// The caller keeps the value: it passes the current one in and stores the one returned. A pending
// value from setSlider replaces the input, and a pointer holding the slider replaces both.
float UiSystem::slider(Rect r, float value, float min, float max, float thumbWidth, const UiStyle& track,
                       const UiStyle& thumb, const std::string& name) {
    long frame = engine_.frameCount();
    if (sliderFrame_ != frame) {
        sliders_.clear();
        sliderFrame_ = frame;
    }
    SliderCall call{name, r, min, max, std::max(0.0f, thumbWidth), value, track, thumb};
    // The place in this frame's call order, which is how a pressed pointer finds its slider again.
    int index = static_cast<int>(sliders_.size());
    NamedSlider* named = nullptr;
    if (!name.empty()) {
        // The first call under a name creates its control and registers it, so scripts can set the
        // slider by name.
        auto& n = named_[name];
        named = n ? n.get() : nullptr;
        if (!n) {
            n = std::make_unique<NamedSlider>();
            engine_.controls().add(name, n.get());
            named = n.get();
        }
        n->lastFrame = frame;
        if (n->has) {
            value = n->pending;
            n->has = false;
        }
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.slider != index) {
            ++it;
            continue;
        }
        value = sliderValueAt(call, it->second.pos.x);
        // A released pointer is erased only now, after its last position has been used, so a press
        // and release within one frame still moves the slider.
        it = it->second.up ? pointers_.erase(it) : std::next(it);
    }
    // min may be the larger number, for a slider that runs backwards, but clamp needs its bounds
    // in order.
    float lo = std::min(min, max), hi = std::max(min, max);
    // NaN and infinity become the lower bound, so the caller does not get them back.
    value = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    call.value = value;
    sliders_.push_back(call);
    if (named) named->shown = value;
    return value;
}

void UiSystem::draw(Painter& p) {
    // The size has to be set before any layout, since rectangles and scales are computed from it.
    setScreen(p.screenSize());
    std::vector<UiElement*> list = ordered();
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    memo_.clear();
    memoOn_ = true;
    for (auto& r : refs)
        if (auto* e = static_cast<UiElement*>(r.get()); e && e->isActiveAndEnabled()) e->draw(p);
    memoOn_ = false;
    // Sliders not called in this frame are not drawn, although they may still take a press.
    if (sliderFrame_ == engine_.frameCount()) {
        for (const SliderCall& s : sliders_) {
            auto quad = [&](Rect q, const UiStyle& st) {
                if (st.texture.empty())
                    p.quad(q, st.color);
                else
                    p.quad(q, st.color, st.texture);
            };
            if (!s.name.empty() && s.name == focusedSlider_) {
                // The frame grows with the slider but is at least 2 pixels thick: a height of 40
                // gives round(4.8) = 5. It is drawn first, so that the track covers its middle.
                const float f = std::max(2.0f, std::round(s.r.h * 0.12f));
                p.quad({s.r.x - f, s.r.y - f, s.r.w + 2 * f, s.r.h + 2 * f}, focusColor_);
            }
            quad(s.r, s.track);
            // An empty range would divide 0 by 0, so the thumb stays at the left end.
            float t = s.max == s.min ? 0 : math::clamp01((s.value - s.min) / (s.max - s.min));
            // The travel is the track width minus the thumb, the inverse of sliderValueAt, so the
            // thumb sits where the pointer put it.
            quad({s.r.x + t * (s.r.w - s.thumbWidth), s.r.y, s.thumbWidth, s.r.h}, s.thumb);
        }
    }
    if (Dropdown* d = openList_.get(); d && d->isActiveAndEnabled()) d->drawList(p);
}

static std::unique_ptr<System> makeUiSystem(Engine& e) {
    return std::make_unique<UiSystem>(e);
}
MORGLA_REGISTER_SYSTEM(makeUiSystem)

// ---- Elements -----------------------------------------------------------------------------------

Rect UiElement::screenRect() const {
    UiSystem* s = UiSystem::get();
    return s ? s->rectOf(gameObject()) : Rect{};
}

float UiElement::scale() const {
    UiSystem* s = UiSystem::get();
    return s ? s->scaleOf(gameObject()) : 1;
}

void UiElement::onActivated() {
    if (UiSystem* s = UiSystem::get()) s->add(this);
}

void UiElement::onDeactivated() {
    if (UiSystem* s = UiSystem::get()) s->remove(this);
}

// ---- Image --------------------------------------------------------------------------------------

void UiImage::crossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
    // Written this way round so that NaN also lands here. The alpha jumps to the target and a
    // running fade ends.
    if (!(seconds > 0)) {
        color.a = target;
        fadeDuration_ = 0;
        return;
    }
    // Starting from the current alpha lets a new fade take over in the middle of another without a
    // jump.
    fadeFrom_ = color.a;
    fadeTo_ = target;
    fadeDuration_ = seconds;
    fadeTime_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    if (UiSystem* s = UiSystem::get()) s->fadeStarted(this);
}

bool UiImage::advanceFade(float dt, float unscaledDt) {
    if (fadeDuration_ <= 0) return false;
    fadeTime_ += fadeUnscaled_ ? unscaledDt : dt;
    if (fadeTime_ >= fadeDuration_) {
        // Set exactly, so that an overlong last frame does not carry the alpha past the target.
        color.a = fadeTo_;
        fadeDuration_ = 0;
        return false;
    }
    color.a = fadeFrom_ + (fadeTo_ - fadeFrom_) * (fadeTime_ / fadeDuration_);
    return true;
}

void UiImage::draw(Painter& p) {
    Color c = color;
    if (const Selectable* s = selectableOn(gameObject())) c = mul(c, s->tint());
    if (c.a <= 0) return;
    Rect r = screenRect();
    Rect uv{0, 0, 1, 1};
    // A partial fill cuts the rectangle and the texture area by the same share, so the picture is
    // cropped and not squeezed. Any other fillMethod draws it whole.
    float f = math::clamp01(fillAmount);
    if (fillMethod == "Horizontal") {
        if (f <= 0) return;
        float w = r.w * f;
        // Origin 1 keeps the right edge. At 200 pixels and a fill of 0.25, the quad is 50 wide,
        // starts 150 further right and shows the texture from 0.75 on.
        if (fillOrigin == 1) {
            r.x += r.w - w;
            uv.x = 1 - f;
        }
        uv.w = f;
        r.w = w;
    } else if (fillMethod == "Vertical") {
        if (f <= 0) return;
        float h = r.h * f;
        if (fillOrigin == 0) {  // from the bottom
            r.y += r.h - h;
            uv.y = 1 - f;
        }
        uv.h = f;
        r.h = h;
    }
    if (sprite.empty())
        p.quad(r, c, nullptr, uv);
    else
        p.quad(r, c, sprite, uv);
}

void UiImage::check(std::vector<std::string>& problems) const {
    if (fillMethod != "None" && fillMethod != "Horizontal" && fillMethod != "Vertical")
        problems.push_back("fillMethod: \"" + fillMethod + "\" is not None, Horizontal or Vertical");
    if (fillOrigin != 0 && fillOrigin != 1) problems.push_back("fillOrigin: must be 0 or 1");
}

// ---- Text ---------------------------------------------------------------------------------------

static const Font* fontFor(const FontAsset& f) {
    UiSystem* s = UiSystem::get();
    return s ? s->text().font(f.empty() ? kDefaultFont : f.name) : nullptr;
}

// Measures without wrapping and with line spacing 1, in the units of fontSize: the canvas scale is
// not applied.
Vec2 measureText(const std::string& text, float fontSize, const FontAsset& font) {
    UiSystem* s = UiSystem::get();
    static TextEngine fallback;  // for use before an engine runs
    TextEngine& te = s ? s->text() : fallback;
    const Font* f = te.font(font.empty() ? kDefaultFont : font.name);
    return f ? te.layout(*f, text, fontSize, 0, 1).size : Vec2{0, 0};
}

// Uses the text's own line spacing but ignores wrap, so this is the size the text would like, not
// the one its rectangle allows.
Vec2 Text::preferredSize() const {
    UiSystem* s = UiSystem::get();
    const Font* f = fontFor(font);
    if (!s || !f) return measureText(text, static_cast<float>(fontSize), font);
    return s->text().layout(*f, text, static_cast<float>(fontSize), 0, lineSpacing).size;
}

void Text::draw(Painter& p) {
    if (text.empty() || color.a <= 0) return;
    UiSystem* s = UiSystem::get();
    const Font* f = fontFor(font);
    if (!s || !f) return;
    // Whole pixel sizes keep the layout cache from missing on tiny changes of scale.
    float px = std::round(fontSize * scale());
    if (px < 1) return;
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Upper;
    parseAlignment(alignment, h, v);
    Rect r = screenRect();
    float maxWidth = wrap ? r.w : 0;
    if (!cache_) cache_ = std::make_shared<TextCache>();
    TextCache& c = *cache_;
    // These five values are all that the layout is made from here. A new input to layout() must
    // join this test, or old layouts would be drawn. Colour and alignment are applied when
    // drawing, so they need no new layout.
    if (c.text != text || c.font != f || c.px != px || c.maxWidth != maxWidth ||
        c.lineSpacing != lineSpacing) {
        c.layout = s->text().layout(*f, text, px, maxWidth, lineSpacing);
        c.text = text;
        c.font = f;
        c.px = px;
        c.maxWidth = maxWidth;
        c.lineSpacing = lineSpacing;
    }
    s->text().draw(p, *f, c.layout, px, r, h, v, color);
}

void Text::check(std::vector<std::string>& problems) const {
    HAlign h;
    VAlign v;
    if (!parseAlignment(alignment, h, v))
        problems.push_back("alignment: \"" + alignment + "\" is not one of UpperLeft ... LowerRight");
    if (fontSize <= 0) problems.push_back("fontSize: must be more than 0");
}

// ---- Selectable ---------------------------------------------------------------------------------

Color Selectable::tint() const {
    // Being disabled wins over being pressed, so a control switched off during a press shows the
    // disabled colour at once.
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

bool Selectable::hasOwnImage() const {
    return exactComponent<UiImage>(gameObject()) != nullptr;
}

void Selectable::onActivated() {
    UiElement::onActivated();
    // The name is kept because the object may be renamed while active, and removal must use the
    // name it was registered under.
    registeredName_ = gameObject().name();
    Engine::current().controls().add(registeredName_, &adapter_);
}

void Selectable::onDeactivated() {
    Engine::current().controls().remove(registeredName_, &adapter_);
    UiElement::onDeactivated();
    // Comes last, so release handlers run when the control has already left the registry and the
    // pointer lists. No pointer release will arrive any more, so the hold must be ended here.
    cancelHolds();
}

// ---- Button -------------------------------------------------------------------------------------

void Button::press() {
    if (!interactable) return;
    // holds_ counts fingers and scripted presses together. Two overlapping holds give one onPress
    // at the first and one onRelease when the last ends.
    if (holds_++ == 0) onPress.invoke(*this, "onPress");
}

void Button::release() {
    if (holds_ > 0) endHold(interactable);
}

// If the button is already held, the count goes from 1 to 2 and back to 1, and no event fires.
void Button::click() {
    if (!interactable) return;
    press();
    release();
}

// Only the hold that ends last counts: its flag decides about onClick, which comes after
// onRelease.
void Button::endHold(bool clicked) {
    if (holds_ <= 0) return;
    if (--holds_ > 0) return;
    onRelease.invoke(*this, "onRelease");
    if (clicked) onClick.invoke(*this, "onClick");
}

void Button::cancelHolds() {
    if (holds_ == 0) return;
    // Folds all holds into one, so that endHold fires onRelease exactly once and no click.
    holds_ = 1;
    endHold(false);
}

void Button::pointerDown(int64_t, Vec2) {
    press();
}

void Button::pointerUp(int64_t, Vec2, bool inside) {
    // A button disabled during the press still gets its onRelease, but no onClick.
    endHold(inside && interactable);
}

void Button::draw(Painter& p) {
    // With a UiImage on the same object nothing is drawn here; that image applies the tint itself.
    if (!hasOwnImage()) p.quad(screenRect(), mul({0.86f, 0.86f, 0.86f, 1}, tint()));
}

void Button::check(std::vector<std::string>& problems) const {
    ui_detail::checkCalls(onClick.calls, "onClick", problems);
    ui_detail::checkCalls(onPress.calls, "onPress", problems);
    ui_detail::checkCalls(onRelease.calls, "onRelease", problems);
}

void Button::declare(ClassDecl<Button>& d) {
    Selectable::declareFields(d);
    declareFields(d);
}

// ---- Toggle -------------------------------------------------------------------------------------

void Toggle::setIsOn(bool on) {
    // Setting the same state again fires nothing, which also stops handlers that set each other's
    // toggles from looping.
    if (on == isOn_) return;
    isOn_ = on;
    // State and picture are up to date before the handlers run, so they can read them.
    showCheckmark();
    onValueChanged.invoke(*this, "onValueChanged", on);
}

// Refreshes the checkmark even when the state is unchanged.
void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void Toggle::click() {
    if (interactable) setIsOn(!isOn_);
}

void Toggle::playerPress() {
    if (interactable) ++pressed_;
}

// Clicks only after a counted press, so a release that follows a press refused by a disabled
// toggle does nothing.
void Toggle::playerRelease() {
    if (pressed_ == 0) return;
    --pressed_;
    click();
}

void Toggle::playerValue(int v) {
    if (interactable) setIsOn(v != 0);
}

void Toggle::pointerDown(int64_t, Vec2) {
    // Counted even when disabled; the check is made in click() on release.
    ++pressed_;
}

void Toggle::pointerUp(int64_t, Vec2, bool inside) {
    if (pressed_ > 0) --pressed_;
    if (inside) click();
}

void Toggle::showCheckmark() {
    if (UiImage* c = checkmark.get()) c->setEnabled(isOn_);
}

// Brings the checkmark in line with the loaded state without firing onValueChanged.
void Toggle::onLoaded() {
    showCheckmark();
}

void Toggle::draw(Painter& p) {
    if (checkmark) return;  // its own pictures show it
    Rect r = screenRect();
    float side = std::min(r.w, r.h);
    // A square at the left edge, centred in height: in a 200x40 rectangle it is 40x40. The rest is
    // left free for a caption.
    Rect box{r.x, r.y + (r.h - side) * 0.5f, side, side};
    Color t = tint();
    if (!hasOwnImage()) {
        p.quad(box, mul({0.3f, 0.3f, 0.3f, 1}, t));
        float in = std::max(1.0f, side * 0.08f);
        p.quad({box.x + in, box.y + in, box.w - 2 * in, box.h - 2 * in}, mul({0.96f, 0.96f, 0.96f, 1}, t));
    }
    if (isOn_)
        drawLabel(p, "\u2713", std::round(side * 0.8f), box, HAlign::Center, mul({0.1f, 0.1f, 0.1f, 1}, t));
}

void Toggle::check(std::vector<std::string>& problems) const {
    ui_detail::checkCalls(onValueChanged.calls, "onValueChanged", problems);
}

void Toggle::declare(ClassDecl<Toggle>& d) {
    Selectable::declareFields(d);
    d.field("isOn", &Toggle::isOn_);
    declareFields(d);
}

// ---- Dropdown -----------------------------------------------------------------------------------

void Dropdown::setValue(int v) {
    setValue(v, true);
}
void Dropdown::setValueWithoutNotify(int v) {
    setValue(v, false);
}

// Clamps to the options, so 7 with three options becomes 2, and without options the value is 0.
// The caption is refreshed even if the value stays, since the option texts may have changed.
void Dropdown::setValue(int v, bool notify) {
    int n = static_cast<int>(options.size());
    int next = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    bool changed = next != value_;
    value_ = next;
    setCaption();
    if (changed && notify) onValueChanged.invoke(*this, "onValueChanged", next);
}

// The way in for a player's choice: it respects interactable, which setValue does not.
void Dropdown::choose(int v) {
    if (interactable) setValue(v);
}

void Dropdown::open() {
    UiSystem* s = UiSystem::get();
    if (!s || !interactable || !isActiveAndEnabled() || options.empty()) return;
    // The gamepad highlight starts at the current choice each time the list opens.
    highlighted_ = value_;
    s->setOpenList(this);
}

void Dropdown::highlight(int row) {
    const int n = static_cast<int>(options.size());
    highlighted_ = n == 0 ? 0 : std::clamp(row, 0, n - 1);
}

void Dropdown::close() {
    UiSystem* s = UiSystem::get();
    // Closes only its own list; one that another dropdown has opened since is left alone.
    if (s && s->openList() == this) s->setOpenList(nullptr);
}

bool Dropdown::isOpen() const {
    UiSystem* s = UiSystem::get();
    return s && s->openList() == this;
}

// Row i belongs to option i, which UiSystem relies on when it turns a pressed row into a choice.
// Each row is as high as the control itself.
std::vector<Rect> Dropdown::rowRects() const {
    std::vector<Rect> rows;
    UiSystem* s = UiSystem::get();
    if (!s) return rows;
    Rect r = screenRect();
    float total = r.h * static_cast<float>(options.size());
    float top = r.y + r.h;
    // Example: a control at y 650, 40 high, on a 720 screen with three options: 690 + 120 is past
    // the edge and 650 - 120 = 530 fits, so the rows start at 530. If neither side has room, the
    // list goes down.
    if (top + total > s->screen().y && r.y - total >= 0) top = r.y - total;  // no room below: open upwards
    for (size_t i = 0; i < options.size(); ++i)
        rows.push_back({r.x, top + r.h * static_cast<float>(i), r.w, r.h});
    return rows;
}

void Dropdown::playerClick() {
    if (!interactable) return;
    if (isOpen())
        close();
    else
        open();
}

void Dropdown::playerPress() {
    if (interactable) ++pressed_;
}

void Dropdown::playerRelease() {
    if (pressed_ == 0) return;
    --pressed_;
    playerClick();
}

void Dropdown::pointerDown(int64_t, Vec2) {
    ++pressed_;
}

void Dropdown::pointerUp(int64_t, Vec2, bool inside) {
    if (pressed_ > 0) --pressed_;
    // Needs no closing branch: while the list is open, UiSystem::pointerDown takes the press first
    // and closes the list unless a row was hit.
    if (inside) open();
}

void Dropdown::cancelHolds() {
    pressed_ = 0;
    close();
}

void Dropdown::setCaption() {
    if (Text* t = captionText.get())
        t->text = value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

void Dropdown::onLoaded() {
    // Clamps a loaded value that is out of range and fills in the caption, without firing the
    // event.
    setValue(value_, false);
}

void Dropdown::draw(Painter& p) {
    Rect r = screenRect();
    Color t = tint();
    if (!hasOwnImage()) p.quad(r, mul(color, t));
    if (captionText) return;
    float s = scale();
    float pad = 10 * s;
    float px = std::round(fontSize * s);
    Color tc = mul(textColor, t);
    // options can be empty or be changed without setValue, so the index is checked before use.
    if (value_ < static_cast<int>(options.size()))
        drawLabel(p, options[static_cast<size_t>(value_)], px, {r.x + pad, r.y, r.w - 2 * pad, r.h},
                  HAlign::Left, tc);
    drawLabel(p, "\u25BC", std::round(px * 0.7f), {r.x + pad, r.y, r.w - 2 * pad, r.h}, HAlign::Right, tc);
}

// Called by UiSystem::draw after all elements and sliders, so the rows cover them. The chosen row
// is tinted, and the highlighted one gets a frame.
void Dropdown::drawList(Painter& p) {
    auto rows = rowRects();
    float s = scale();
    float pad = 10 * s;
    float px = std::round(fontSize * s);
    for (size_t i = 0; i < rows.size(); ++i) {
        bool chosen = static_cast<int>(i) == value_;
        p.quad(rows[i], chosen ? Color{0.78f, 0.86f, 1, 1} : Color{0.97f, 0.97f, 0.97f, 1});
        if (static_cast<int>(i) == highlighted_) {
            // The entry the gamepad points at: a dark frame inside the row.
            const float f = std::max(2.0f, std::round(3 * s));
            const Rect& q = rows[i];
            const Color dark{0.15f, 0.15f, 0.2f, 1};
            p.quad({q.x, q.y, q.w, f}, dark);
            p.quad({q.x, q.y + q.h - f, q.w, f}, dark);
            p.quad({q.x, q.y, f, q.h}, dark);
            p.quad({q.x + q.w - f, q.y, f, q.h}, dark);
        }
        Rect inner{rows[i].x + pad, rows[i].y, rows[i].w - 2 * pad, rows[i].h};
        drawLabel(p, options[i], px, inner, HAlign::Left, textColor);
    }
}

void Dropdown::check(std::vector<std::string>& problems) const {
    ui_detail::checkCalls(onValueChanged.calls, "onValueChanged", problems);
    if (!options.empty() && (value_ < 0 || value_ >= static_cast<int>(options.size())))
        problems.push_back("value: " + std::to_string(value_) + " is not an entry of the " +
                           std::to_string(options.size()) + " options");
}

void Dropdown::declare(ClassDecl<Dropdown>& d) {
    Selectable::declareFields(d);
    d.field("options", &Dropdown::options);
    d.field("value", &Dropdown::value_);
    declareFields(d);
}

// ---- Joystick -----------------------------------------------------------------------------------

float Joystick::radiusPixels() const {
    if (radius > 0) return radius * scale();
    Rect r = screenRect();
    return std::min(r.w, r.h) * 0.5f;
}

Vec2 Joystick::position() const {
    // A finger beats the script, and the script beats the device. Device axes and drag are added
    // and then limited, so 0.8 and 0.5 to the right give 1.
    if (fingerDown()) return isPad() ? padFingerAxes_ : fingerAxes_;
    if (scriptHeld_) return scriptAxes_;
    Vec2 v = deviceAxes_ + dragAxes_;
    return isPad() ? clampAxes(v) : clampCircle(v);
}

float Joystick::axis(std::string_view name) const {
    if (name == "Horizontal") return position().x;
    if (name == "Vertical") return position().y;
    throw std::invalid_argument("a stick has the axes \"Horizontal\" and \"Vertical\", not \"" +
                                std::string(name) + "\"");
}

// Drag from a device does not count as holding, so a moving mouse alone fires neither onPress nor
// whileHeld.
bool Joystick::held() const {
    return fingerDown() || scriptHeld_ || presses_ > 0 || deviceAxes_ != Vec2{0, 0};
}

// Has to be called after every change to what held() reads; it turns that state into single
// onPress and onRelease events. wasHeld_ is updated first, so a handler that calls back in does
// not fire the same event twice.
void Joystick::heldChanged() {
    bool h = held();
    if (h == wasHeld_) return;
    wasHeld_ = h;
    if (h) {
        double now = Engine::current().unscaledTime();
        // Counts quick presses from one press to the next. With a tapWindow of 0.3, presses at
        // 1.0, 1.2 and 1.6 s give 1, 2 and then 1 again, since 0.4 is too long.
        taps_ = (taps_ > 0 && now - lastPress_ <= tapWindow) ? taps_ + 1 : 1;
        lastPress_ = now;
        onPress.invoke(*this, "onPress");
    } else {
        onRelease.invoke(*this, "onRelease");
    }
}

void Joystick::placeKnob() {
    RectTransform* k = knob.get();
    if (!k) return;
    float s = scale();
    // The knob's position is multiplied by the scale during layout, so the pixel radius is divided
    // by it here.
    float r = s > 0 ? radiusPixels() / s : 0;
    Vec2 a = isPad() ? Vec2{0, 0} : position();
    // Stick axes point up and screen y points down, hence the minus sign. A pad's knob stays in
    // the middle.
    k->position = {a.x * r, -a.y * r};
}

void Joystick::pointerDown(int64_t id, Vec2 p) {
    if (fingerDown()) return;  // another finger owns it until lifted
    // Must be set before pointerMove below, which ignores any finger but this one.
    finger_ = id;
    lastPointer_ = p;
    fingerDrag_ = {0, 0};
    padFingerAxes_ = {0, 0};
    pointerMove(id, p);
    heldChanged();
}

void Joystick::pointerMove(int64_t id, Vec2 p) {
    if (id != finger_) return;
    // Movement adds up between frames until frameUpdate takes it, so several moves in one frame
    // all count.
    fingerDrag_ += p - lastPointer_;
    lastPointer_ = p;
    if (!isPad()) {
        Rect r = screenRect();
        float rad = radiusPixels();
        Vec2 v{0, 0};
        // Example: centre (100, 100), radius 50, finger at (130, 60): the axes are (0.6, 0.8). A
        // finger further out is held to the circle.
        if (rad > 0) v = clampCircle({(p.x - (r.x + r.w * 0.5f)) / rad, -(p.y - (r.y + r.h * 0.5f)) / rad});
        // Inside the dead zone the stick reads zero. Outside it the value is not rescaled, so it
        // starts at deadZone and not at 0.
        fingerAxes_ = glm::length(v) < deadZone ? Vec2{0, 0} : v;
    }
    placeKnob();
}

void Joystick::pointerUp(int64_t id, Vec2 p, bool) {
    if (id != finger_) return;
    // Takes in the last stretch of movement while the finger still owns the stick; the drag stays
    // for the next frameUpdate although the axes are cleared.
    pointerMove(id, p);
    finger_ = kNoFinger;
    fingerAxes_ = padFingerAxes_ = {0, 0};
    heldChanged();
    placeKnob();
}

void Joystick::playerAxes(Vec2 a) {
    if (!interactable) return;
    scriptAxes_ = a;
    // Passing (0, 0) lets go of the scripted hold, so a script needs no separate release.
    scriptHeld_ = a != Vec2{0, 0};
    heldChanged();
    placeKnob();
}

void Joystick::playerPress() {
    if (!interactable) return;
    ++presses_;
    heldChanged();
}

// Ends all scripted presses at once and works on a disabled stick too, so a hold cannot get stuck
// when the stick is disabled halfway.
void Joystick::playerRelease() {
    presses_ = 0;
    scriptHeld_ = false;
    scriptAxes_ = {0, 0};
    heldChanged();
    placeKnob();
}

void Joystick::playerClick() {
    playerPress();
    playerRelease();
}

void Joystick::deviceAxes(Vec2 a) {
    // A disabled stick takes zero instead of skipping the call, so that a hold from the device
    // ends.
    deviceAxes_ = interactable ? a : Vec2{0, 0};
    heldChanged();
    placeKnob();
}

void Joystick::deviceDrag(Vec2 d) {
    if (interactable) deviceDrag_ += d;
}

// Clears every source before asking heldChanged, so a held stick fires onRelease once.
void Joystick::cancelHolds() {
    finger_ = kNoFinger;
    fingerAxes_ = padFingerAxes_ = dragAxes_ = deviceAxes_ = scriptAxes_ = {0, 0};
    fingerDrag_ = deviceDrag_ = {0, 0};
    scriptHeld_ = false;
    presses_ = 0;
    heldChanged();
    placeKnob();
}

void Joystick::frameUpdate(float unscaledDt, double now) {
    // A frame of zero length would divide by zero below, so 1/60 s stands in.
    float dt = unscaledDt > 0 ? unscaledDt : 1.0f / 60;
    float s = scale();
    if (s <= 0) s = 1;
    Vec2 finger = fingerDrag_ / s, device = deviceDrag_ / s;  // reference pixels
    // Emptied here, so each stretch of movement is used in one frame only.
    fingerDrag_ = deviceDrag_ = {0, 0};
    dragDelta_ = {finger.x + device.x, -(finger.y + device.y)};
    // The speed, in reference pixels per second, that counts as full deflection.
    float full = padSpeed > 0 ? padSpeed : 1500;
    // Turns finger speed into axes: 10 reference pixels in 1/60 s at a full speed of 1500 give 10
    // / 25 = 0.4. A finger that rests reads 0 again.
    if (isPad() && fingerDown()) padFingerAxes_ = clampAxes(Vec2{finger.x, -finger.y} / (dt * full));
    dragAxes_ = clampAxes(Vec2{device.x, -device.y} / (dt * full));
    if (held()) whileHeld.invoke(*this, "whileHeld");
    // The tap count is forgotten once the window has passed with the stick let go; a long hold
    // keeps it.
    if (!held() && taps_ > 0 && now - lastPress_ > tapWindow) taps_ = 0;
    placeKnob();
}

void Joystick::draw(Painter& p) {
    if (isPad()) return;  // a look pad is an invisible area unless it has an image
    Rect r = screenRect();
    float rad = radiusPixels();
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    Color t = tint();
    if (!hasOwnImage())
        p.quad({c.x - rad, c.y - rad, 2 * rad, 2 * rad}, mul({1, 1, 1, 0.55f}, t), &ui().ring());
    if (!knob) {
        Vec2 a = position();
        float k = rad * 0.45f;
        // The built-in knob is drawn only without a knob object. It is 0.45 of the radius and
        // follows position(), with y turned to point down.
        p.quad({c.x + a.x * rad - k, c.y - a.y * rad - k, 2 * k, 2 * k}, mul({1, 1, 1, 0.8f}, t),
               &ui().disc());
    }
}

void Joystick::check(std::vector<std::string>& problems) const {
    if (kind != "Stick" && kind != "Pad") problems.push_back("kind: \"" + kind + "\" is not Stick or Pad");
    // Written so that NaN is reported too; frameUpdate falls back to 1500 for such values.
    if (!(padSpeed > 0)) problems.push_back("padSpeed: must be more than 0");
    if (tapWindow < 0) problems.push_back("tapWindow: must not be negative");
    ui_detail::checkCalls(onPress.calls, "onPress", problems);
    ui_detail::checkCalls(whileHeld.calls, "whileHeld", problems);
    ui_detail::checkCalls(onRelease.calls, "onRelease", problems);
}

void Joystick::declare(ClassDecl<Joystick>& d) {
    Selectable::declareFields(d);
    declareFields(d);
}

MORGLA_REGISTER(Canvas)
MORGLA_REGISTER(RectTransform)
MORGLA_REGISTER(UiImage)
MORGLA_REGISTER(Text)
MORGLA_REGISTER(Button)
MORGLA_REGISTER(Toggle)
MORGLA_REGISTER(Dropdown)
MORGLA_REGISTER(Joystick)

// ---- Free functions -----------------------------------------------------------------------------

namespace Ui {

// This and the two setters below do nothing, or return an empty list, when there is no system. The
// remaining functions of this namespace go through ui() and throw.
std::vector<ShownSlider> shownSliders() {
    UiSystem* s = UiSystem::get();
    return s ? s->shownSliders() : std::vector<ShownSlider>{};
}

void setSlider(const std::string& name, float value) {
    if (UiSystem* s = UiSystem::get()) s->setSlider(name, value);
}

void setFocusedSlider(const std::string& name, Color color) {
    if (UiSystem* s = UiSystem::get()) s->setFocusedSlider(name, color);
}

float slider(Rect r, float value, float min, float max, float thumbWidth) {
    static const UiStyle track{{}, {0.25f, 0.25f, 0.25f, 0.85f}};
    static const UiStyle thumb{{}, {0.92f, 0.92f, 0.92f, 1}};
    // Without a name the slider is not registered, so scripts cannot set it and it does not get
    // the focus frame.
    return ui().slider(r, value, min, max, thumbWidth, track, thumb, "");
}

float slider(Rect r, float value, float min, float max, float thumbWidth, const UiStyle& track,
             const UiStyle& thumb, const std::string& name) {
    return ui().slider(r, value, min, max, thumbWidth, track, thumb, name);
}

Vec2 screenSize() {
    return ui().screen();
}
void setScreenSize(Vec2 size) {
    ui().setScreen(size);
}
Rect rectOf(const GameObject& o) {
    return ui().rectOf(o);
}
UiElement* elementAt(Vec2 p) {
    return ui().hitTest(p);
}
void pointerDown(int64_t id, Vec2 p) {
    ui().pointerDown(id, p);
}
void pointerMove(int64_t id, Vec2 p) {
    ui().pointerMove(id, p);
}
void pointerUp(int64_t id, Vec2 p) {
    ui().pointerUp(id, p);
}
void cancelPointers() {
    ui().cancelPointers();
}

}  // namespace Ui

void drawScreenControls(Painter& painter) {
    if (UiSystem* s = UiSystem::get()) s->draw(painter);
}

}  // namespace morgla
