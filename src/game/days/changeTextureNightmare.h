#pragma once

#include "engine/scene.h"

namespace morgla {

// Dresses an object for nightmare mode when it is created: its renderer's texture becomes
// `nightmareTexture` when "NightMareOnOff" is 1, `normalTexture` otherwise.
#define changeTextureNightmare_FIELDS(X) \
    X(TextureAsset, normalTexture, )     \
    X(TextureAsset, nightmareTexture, )
class changeTextureNightmare : public Behaviour {
  public:
    MORGLA_FIELDS(changeTextureNightmare)

    void awake() override;
};

// The same for the renderer's second material.
#define changeTextureNightmareSecond_FIELDS(X) \
    X(TextureAsset, normalTexture, )           \
    X(TextureAsset, nightmareTexture, )
class changeTextureNightmareSecond : public Behaviour {
  public:
    MORGLA_FIELDS(changeTextureNightmareSecond)

    void awake() override;
};

}  // namespace morgla
