#pragma once

#include "engine/scene.h"

namespace morgla {

class UiImage;

// The logo scene: after a moment of darkness the maker's logo appears smeared with a sound,
// settles, and the main menu ("Menu") is loaded about ten seconds after the start.
#define splashScreenStart_FIELDS(X)                                                         \
    X(SoundAsset, sound, , MayBeEmpty) /* the logo's own chime; the sequence uses sound2 */ \
    X(SoundAsset, sound2, )                                                                 \
    X(TextureAsset, logo, ) /* the maker's logo, plain and smeared */                       \
    X(TextureAsset, logoSmeared, )                                                          \
    X(Ref<UiImage>, logoImage, ) /* the screen image that shows them */
class splashScreenStart : public Behaviour {
  public:
    MORGLA_FIELDS(splashScreenStart)

    void start() override;
    Routine splashScreen();
};

}  // namespace morgla
