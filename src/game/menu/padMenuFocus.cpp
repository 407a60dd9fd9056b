#include "game/menu/padMenuFocus.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/menu/ControlsScreen.h"

namespace morgla {

namespace {

Vec2 centre(Rect r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool held(const char* pad, const char* key) {
    return Input::keyHeld(pad) || Input::keyHeld(key);
}

bool pressed(const char* pad, const char* key) {
    return Input::keyPressed(pad) || Input::keyPressed(key);
}

}  // namespace

std::vector<padMenuFocus::Spot> padMenuFocus::spots() const {
    std::vector<Spot> out;
    std::set<std::string> onPage;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        onPage.insert(o.name());
        if (auto* s = o.getComponent<Selectable>(); s && s->isActiveAndEnabled() && s->interactable)
            out.push_back({o.name(), Ui::rectOf(o), s});
        for (GameObject* c : o.children()) walk(*c);
    };
    walk(gameObject());
    // The sliders are drawn by behaviours on the page's objects, named after them.
    for (const Ui::ShownSlider& s : Ui::shownSliders())
        if (onPage.count(s.name)) out.push_back({s.name, s.r, nullptr});
    return out;
}

void padMenuFocus::focusOn(const Spot* s) {
    if (tinted_) tinted_->normalColor = tintedColor_;
    tinted_.reset();
    Ui::setFocusedSlider("");
    focused = s ? s->name : "";
    if (!s) return;
    if (s->control) {
        tinted_.reset(s->control);
        tintedColor_ = s->control->normalColor;
        s->control->normalColor = focusColor;
    } else {
        Ui::setFocusedSlider(s->name, focusColor);
    }
}

void padMenuFocus::move(Vec2 way) {
    const std::vector<Spot> all = spots();
    const Spot* from = nullptr;
    for (const Spot& s : all)
        if (!focused.empty() && s.name == focused) from = &s;
    if (!from) return focusOn(all.empty() ? nullptr : &all.front());

    if (auto* list = dynamic_cast<Dropdown*>(from->control); list && list->isOpen()) {
        if (way.y != 0) list->highlight(list->highlighted() + (way.y > 0 ? 1 : -1));
        return;
    }
    if (!from->control && way.x != 0) {
        for (const Ui::ShownSlider& s : Ui::shownSliders())
            if (s.name == from->name)
                Ui::setSlider(s.name, s.value + (s.max - s.min) / 20 * (way.x > 0 ? 1 : -1));
        return;
    }

    const Vec2 here = centre(from->r);
    const Spot* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Spot& s : all) {
        if (&s == from) continue;
        const Vec2 d = centre(s.r) - here;
        const float along = glm::dot(d, way);
        if (along <= 1) continue;  // not that way
        // The nearest that way, with a sideways step counting double.
        const float aside = std::abs(glm::dot(d, Vec2{way.y, -way.x}));
        const float score = along + 2 * aside;
        if (score < bestScore) bestScore = score, best = &s;
    }
    if (best) focusOn(best);
}

Selectable* padMenuFocus::focusedControl() const {
    for (const Spot& s : spots())
        if (s.name == focused) return s.control;
    return nullptr;
}

void padMenuFocus::press() {
    Selectable* s = focusedControl();
    if (!s) return;
    if (auto* list = dynamic_cast<Dropdown*>(s); list && list->isOpen()) {
        list->choose(list->highlighted());
        list->close();
        return;
    }
    if (Control* c = Input::controls().find(focused)) c->click();
}

void padMenuFocus::back() {
    if (auto* list = dynamic_cast<Dropdown*>(focusedControl()); list && list->isOpen()) return list->close();
    if (Button* b = backButton.get(); b && b->isActiveAndEnabled()) b->click();
}

Vec2 padMenuFocus::heldWay() const {
    Vec2 way{0, 0};
    if (held("PadUp", "Up")) way.y -= 1;
    if (held("PadDown", "Down")) way.y += 1;
    if (held("PadLeft", "Left")) way.x -= 1;
    if (held("PadRight", "Right")) way.x += 1;
    if (way.x != 0 && way.y != 0) way.y = 0;  // one way at a time: the sideways one
    if (way != Vec2{0, 0}) return way;
    // The stick (y up) by its larger push, once past the dead zone.
    const Vec2 stick = Input::padStick(false);
    if (std::max(std::abs(stick.x), std::abs(stick.y)) < deadZone) return way;
    if (std::abs(stick.x) >= std::abs(stick.y)) return {stick.x > 0 ? 1.0f : -1.0f, 0};
    return {0, stick.y > 0 ? -1.0f : 1.0f};
}

void padMenuFocus::update() {
    if (Input::mouseLook()) return;
    // The focus is its name: tinted again when set from outside, dropped when its control goes.
    if (!focused.empty() &&
        !(tinted_ && tinted_->isActiveAndEnabled() && tinted_->gameObject().name() == focused)) {
        const std::vector<Spot> all = spots();
        auto it = std::find_if(all.begin(), all.end(), [&](const Spot& s) { return s.name == focused; });
        if (it == all.end())
            focusOn(nullptr);
        else
            focusOn(&*it);
    }
    if (const auto* screen = getComponent<ControlsScreen>(); screen && screen->waitingRow >= 0) {
        // The next input is the one to bind; only A (or Return) on the waiting button itself gives
        // up, as a second click on it does.
        lastWay_ = {0, 0};
        if (focused == screen->waitingButton() && pressed("PadA", "Return")) press();
        return;
    }
    // Menus run while the game is paused: the repeat counts unscaled seconds.
    const float now = Time::unscaledTime();
    const Vec2 way = heldWay();
    if (way != lastWay_) {
        lastWay_ = way;
        nextRepeat_ = now + repeatDelay;
        if (way != Vec2{0, 0}) move(way);
    } else if (way != Vec2{0, 0} && now >= nextRepeat_) {
        nextRepeat_ = now + repeatEvery;
        move(way);
    }
    // The press that opened this page belongs to the page before (B back from the controls
    // screen must not go on back from the page it shows).
    if (Time::frameCount() == shownAt_) return;
    if (pressed("PadA", "Return")) press();
    if (pressed("PadB", "Backspace")) back();
}

void padMenuFocus::onEnable() {
    shownAt_ = Time::frameCount();
}

void padMenuFocus::onDisable() {
    focusOn(nullptr);
    lastWay_ = {0, 0};
}

void padMenuFocus::declare(ClassDecl<padMenuFocus>& d) {
    declareFields(d);
}

MORGLA_REGISTER(padMenuFocus)

}  // namespace morgla
