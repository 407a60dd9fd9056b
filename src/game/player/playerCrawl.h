#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The crouch button: each click switches between standing (body 2.4 m, speeds 5/4/5) and
// crouching (body 1.3 m, speeds 1/1/1, head lowered). `standUp` forces the standing state.
#define playerCrawl_FIELDS(X)                                                             \
    X(Ref<GameObject>, player, )     /* carries FPSControllerNEW and the CharacterBody */ \
    X(Ref<GameObject>, playerHead, ) /* the head that carries the camera */               \
    X(Ref<GameObject>, soundHolder, )                                                     \
    /* True while crouched; the enemies' eyes read it. */                                 \
    X(bool, PlayerHukarSig, false)                                                        \
    X(TextureAsset, standTexture, )                                                       \
    X(TextureAsset, crouchTexture, )                                                      \
    X(Ref<UiImage>, button, )                                                             \
    X(Ref<Button>, btn1, )
class playerCrawl : public Behaviour {
  public:
    MORGLA_FIELDS(playerCrawl)

    void awake() override;
    void TaskOnClick();
    void standUp();
    static void declare(ClassDecl<playerCrawl>& d);

  private:
    void crouch();
};

}  // namespace morgla
