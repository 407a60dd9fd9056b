#include "game/menu/clickOptionButtonIG.h"

#include "engine/input.h"
#include "engine/time.h"
#include "game/audio/backgroundSound.h"
#include "game/common/buttons.h"
#include "game/need.h"

namespace morgla {

void clickSoundOn(const Ref<GameObject>& soundHolder) {
    need<backgroundSound>(soundHolder).buttonClick();
}

void clickOptionButtonIG::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void clickOptionButtonIG::update() {
    // The button is shown only while the game is in play, so this pauses nothing else.
    if (Input::focusLost()) TaskOnClick();
}

void clickOptionButtonIG::TaskOnClick() {
    Time::setTimeScale(0);
    optionMenu->setActive(true);
    showPlayControls(*this, false);
    clickSoundOn(soundHolder);
}

void clickOptionButtonIG::declare(ClassDecl<clickOptionButtonIG>& d) {
    declareFields(d);
    d.method("TaskOnClick", &clickOptionButtonIG::TaskOnClick);
}

MORGLA_REGISTER(clickOptionButtonIG)

}  // namespace morgla
