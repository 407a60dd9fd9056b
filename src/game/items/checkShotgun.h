#pragma once

#include "engine/scene.h"

namespace morgla {

class UiImage;

// The shotgun's load, on the "GameController" object: whether a shell is in and how many (0 to
// 2). It lives here and not with the carried item, so a dropped and re-taken gun keeps its shells.
// Each frame the ammunition picture shows two or one shell; at 0 it is left as it was.
class checkShotgun : public Behaviour {
  public:
    bool Loaded = false;
    float HowMuchAmmo = 0;
    TextureAsset noAmmo, OneAmmo, TwoAmmo;
    Ref<UiImage> AmmoPicture;

    // Shells the gun holds at most.
    static constexpr float kCapacity = 2;

    void update() override;
    static void declare(ClassDecl<checkShotgun>& d);
};

}  // namespace morgla
