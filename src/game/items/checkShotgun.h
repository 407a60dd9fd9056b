#pragma once

#include "engine/scene.h"

namespace morgla {

class UiImage;

// The shotgun's load, on the "GameController" object: whether a shell is in and how many (0 to
// 2). It lives here and not with the carried item, so a dropped and re-taken gun keeps its shells.
// Each frame the ammunition picture shows two or one shell; at 0 it is left as it was.
#define checkShotgun_FIELDS(X)                                                                   \
    X(bool, Loaded, false)                                                                       \
    X(float, HowMuchAmmo, 0)                                                                     \
    X(TextureAsset, noAmmo, , MayBeEmpty) /* never shown: an empty gun keeps its last picture */ \
    X(TextureAsset, OneAmmo, )                                                                   \
    X(TextureAsset, TwoAmmo, )                                                                   \
    X(Ref<UiImage>, AmmoPicture, )
class checkShotgun : public Behaviour {
  public:
    MORGLA_FIELDS(checkShotgun)

    // Shells the gun holds at most.
    static constexpr float kCapacity = 2;

    void update() override;
};

}  // namespace morgla
