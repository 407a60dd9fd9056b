#include "game/menu/padMenuFocus.h"

#include <functional>
#include <limits>

#include "engine/input.h"
#include "engine/ui.h"

namespace morgla {

namespace {

Vec2 centre(const GameObject& o) {
    const Rect r = Ui::rectOf(o);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool pressed(const char* pad, const char* key) {
    return Input::keyPressed(pad) || Input::keyPressed(key);
}

}  // namespace

std::vector<Selectable*> padMenuFocus::candidates() const {
    std::vector<Selectable*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* s = o.getComponent<Selectable>(); s && s->isActiveAndEnabled() && s->interactable)
            out.push_back(s);
        for (GameObject* c : o.children()) walk(*c);
    };
    walk(gameObject());
    return out;
}

void padMenuFocus::focusOn(Selectable* s) {
    if (tinted_) tinted_->normalColor = tintedColor_;
    tinted_.reset(s);
    focused = s ? s->gameObject().name() : "";
    if (!s) return;
    tintedColor_ = s->normalColor;
    s->normalColor = focusColor;
}

void padMenuFocus::move(Vec2 way) {
    const std::vector<Selectable*> all = candidates();
    if (all.empty()) return focusOn(nullptr);
    Selectable* from = nullptr;
    for (Selectable* s : all)
        if (s == tinted_.get()) from = s;
    if (!from) return focusOn(all.front());
    const Vec2 here = centre(from->gameObject());
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : all) {
        if (s == from) continue;
        const Vec2 d = centre(s->gameObject()) - here;
        const float along = glm::dot(d, way);
        if (along <= 1) continue;  // not that way
        // The nearest that way, with a sideways step counting double.
        const float aside = std::abs(glm::dot(d, Vec2{way.y, -way.x}));
        const float score = along + 2 * aside;
        if (score < bestScore) bestScore = score, best = s;
    }
    if (best) focusOn(best);
}

void padMenuFocus::press() {
    if (!tinted_ || !tinted_->isActiveAndEnabled()) return;
    if (Control* c = Input::controls().find(focused)) c->click();
}

void padMenuFocus::update() {
    if (Input::mouseLook()) return;
    if (tinted_ && !tinted_->isActiveAndEnabled()) focusOn(nullptr);
    if (pressed("PadUp", "Up")) move({0, -1});
    if (pressed("PadDown", "Down")) move({0, 1});
    if (pressed("PadLeft", "Left")) move({-1, 0});
    if (pressed("PadRight", "Right")) move({1, 0});
    if (pressed("PadA", "Return")) press();
}

void padMenuFocus::onDisable() {
    focusOn(nullptr);
}

void padMenuFocus::declare(ClassDecl<padMenuFocus>& d) {
    declareFields(d);
}

MORGLA_REGISTER(padMenuFocus)

}  // namespace morgla
