/*
 * Turns presses and releases of the button on this object into flags on two other components,
 * playerHoldButton for the turning and PlayerVevar for the creak.
 */
#include "game/player/vevaBrunnsVev.h"

#include "engine/ui.h"
#include "game/need.h"
#include "game/player/playerVevar.h"
#include "game/player/vevarBrunnLjud.h"

namespace morgla {

void vevaBrunnsVev::awake() {
    Button& button = need<Button>(&gameObject());
    button.onPress.addListener(*this, [this] { pointerDown(); });
    button.onRelease.addListener(*this, [this] { pointerUp(); });
}

void vevaBrunnsVev::pointerDown() {
    need<playerVevar>(brunnsVevScriptHolder).playerHoldButton = true;
}

void vevaBrunnsVev::pointerUp() {
    need<playerVevar>(brunnsVevScriptHolder).playerHoldButton = false;
    // The press leaves this flag alone; clearing it here makes the sound component stop its clip
    // in its next update.
    need<vevarBrunnLjud>(brunnsLjud).PlayerVevar = false;
}

void vevaBrunnsVev::declare(ClassDecl<vevaBrunnsVev>& d) {
    declareFields(d);
    d.method("pointerDown", &vevaBrunnsVev::pointerDown);
    d.method("pointerUp", &vevaBrunnsVev::pointerUp);
}

MORGLA_REGISTER(vevaBrunnsVev)

}  // namespace morgla
