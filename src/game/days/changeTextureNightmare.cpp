#include "game/days/changeTextureNightmare.h"

#include "engine/render.h"
#include "game/days/gameSettings.h"
#include "game/need.h"

namespace morgla {

void changeTextureNightmare::awake() {
    need<MeshRenderer>(*this).setTexture(GameSettings::nightmare() ? nightmareTexture : normalTexture);
}

void changeTextureNightmare::declare(ClassDecl<changeTextureNightmare>& d) {
    d.field("normalTexture", &changeTextureNightmare::normalTexture);
    d.field("nightmareTexture", &changeTextureNightmare::nightmareTexture);
}

void changeTextureNightmareSecond::awake() {
    need<MeshRenderer>(*this).setTexture2(GameSettings::nightmare() ? nightmareTexture : normalTexture);
}

void changeTextureNightmareSecond::declare(ClassDecl<changeTextureNightmareSecond>& d) {
    d.field("normalTexture", &changeTextureNightmareSecond::normalTexture);
    d.field("nightmareTexture", &changeTextureNightmareSecond::nightmareTexture);
}

MORGLA_REGISTER(changeTextureNightmare)
MORGLA_REGISTER(changeTextureNightmareSecond)

}  // namespace morgla
