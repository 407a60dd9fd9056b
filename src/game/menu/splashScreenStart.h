#pragma once

#include "engine/scene.h"

namespace morgla {

class UiImage;

// The logo scene: after a moment of darkness the maker's logo appears smeared with a sound,
// settles, and the main menu ("Menu") is loaded about ten seconds after the start.
class splashScreenStart : public Behaviour {
  public:
    SoundAsset sound, sound2;
    TextureAsset logo, logoSmeared;  // the maker's logo, plain and smeared
    Ref<UiImage> logoImage;          // the screen image that shows them

    void start() override;
    Routine splashScreen();
    static void declare(ClassDecl<splashScreenStart>& d);
};

}  // namespace morgla
