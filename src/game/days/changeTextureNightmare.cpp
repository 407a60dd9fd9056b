/*
 * Chooses between two textures by the nightmare setting, once, in `awake`; changing the setting
 * later does not redress an object that is already awake. The two classes differ only in which of
 * the renderer's textures they set.
 */
#include "game/days/changeTextureNightmare.h"

#include "engine/render.h"
#include "game/days/gameSettings.h"
#include "game/need.h"

namespace morgla {

void changeTextureNightmare::awake() {
    need<MeshRenderer>(*this).setTexture(GameSettings::nightmare() ? nightmareTexture : normalTexture);
}

void changeTextureNightmareSecond::awake() {
    need<MeshRenderer>(*this).setTexture2(GameSettings::nightmare() ? nightmareTexture : normalTexture);
}

MORGLA_REGISTER(changeTextureNightmare)
MORGLA_REGISTER(changeTextureNightmareSecond)

}  // namespace morgla
