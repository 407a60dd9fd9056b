// The game's two button idioms: a behaviour binds its button's click, and an action that may
// happen once ignores every click after the first.
#pragma once

#include <functional>

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// From now on, for as long as `owner` lives, `button` calls `onClick` at each click. A button the
// scene leaves empty is the Button on the owner's own object.
inline void bindClick(Behaviour& owner, Ref<Button>& button, std::function<void()> onClick) {
    if (!button) button.reset(owner.getComponent<Button>());
    button->onClick.addListener(owner, std::move(onClick));
}

// A button that asks for something: a click raises a flag (`Self::flag()`, on the component of
// another object), and what owns the flag acts on it at its next frame. `Self` lists `btn1`.
template <class Self>
class flagButton : public Behaviour {
  public:
    void awake() override {
        bindClick(*this, self().btn1, [this] { TaskOnClick(); });
    }
    void TaskOnClick() { self().flag() = true; }
    static void declare(ClassDecl<Self>& d) {
        Self::declareFields(d);
        d.method("TaskOnClick", &Self::TaskOnClick);
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

// True at the first call only: `done` remembers that the action happened.
inline bool firstTime(bool& done) {
    if (done) return false;
    done = true;
    return true;
}

}  // namespace morgla
