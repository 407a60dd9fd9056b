#pragma once

#include "engine/scene.h"

namespace morgla {

// Dresses an object for nightmare mode when it is created: its renderer's texture becomes
// `nightmareTexture` when "NightMareOnOff" is 1, `normalTexture` otherwise.
class changeTextureNightmare : public Behaviour {
  public:
    TextureAsset normalTexture;
    TextureAsset nightmareTexture;

    void awake() override;
    static void declare(ClassDecl<changeTextureNightmare>& d);
};

// The same for the renderer's second material.
class changeTextureNightmareSecond : public Behaviour {
  public:
    TextureAsset normalTexture;
    TextureAsset nightmareTexture;

    void awake() override;
    static void declare(ClassDecl<changeTextureNightmareSecond>& d);
};

}  // namespace morgla
