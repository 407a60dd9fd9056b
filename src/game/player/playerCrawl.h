#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The crouch button: each click switches between standing (body 2.4 m, speeds 5/4/5) and
// crouching (body 1.3 m, speeds 1/1/1, head lowered). `standUp` forces the standing state.
class playerCrawl : public Behaviour {
  public:
    Ref<GameObject> player;      // carries FPSControllerNEW and the CharacterBody
    Ref<GameObject> playerHead;  // the head that carries the camera
    Ref<GameObject> soundHolder;
    // True while crouched; the enemies' eyes read it.
    bool PlayerHukarSig = false;
    TextureAsset standTexture;
    TextureAsset crouchTexture;
    Ref<UiImage> button;
    Ref<Button> btn1;

    void awake() override;
    void TaskOnClick();
    void standUp();
    static void declare(ClassDecl<playerCrawl>& d);

  private:
    void crouch();
};

}  // namespace morgla
