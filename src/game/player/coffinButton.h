#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;
class UiImage;

// The hide button of a coffin (`coffinButton` in the house, `coffinButtonBackyard` in the
// backyard, the same behaviour): a press lays the player in the coffin under its closed lid, the
// next brings him out at `playerPosition` with the lid open. The enemies are told nothing but
// that he is no longer near Morgla; leaving switches a running pepper spray off.
#define coffinButton_FIELDS(X)                                                          \
    X(Ref<GameObject>, player, )                                                        \
    X(Ref<GameObject>, morgla, )                                                        \
    X(Ref<GameObject>, inCoffin, )    /* the view inside, off while out */              \
    X(Ref<GameObject>, underBedCam, ) /* the view's camera object */                    \
    X(Ref<GameObject>, coffinLock, )  /* the lid */                                     \
    X(Ref<GameObject>, playerPosition, )                                                \
    X(bool, PlayerHiding, false)                                                        \
    X(Ref<GameObject>, joystick, )                                                      \
    X(Ref<GameObject>, crouchButton, )                                                  \
    X(Ref<GameObject>, soundHolder, )                                                   \
    X(Ref<GameObject>, dropButtonHolder, )                                              \
    X(Ref<GameObject>, shootButtonHolder, )                                             \
    X(Ref<GameObject>, shootGunButtonHolder, )                                          \
    X(Ref<GameObject>, sprayButtonHolder, )                                             \
    X(Ref<GameObject>, spraySoundholder, )                                              \
    X(Ref<GameObject>, sprayButton, ) /* with its sprayPepper */                        \
    X(Ref<GameObject>, sprayParticle, )                                                 \
    X(Ref<GameObject>, pickupButton, )                                                  \
    X(Ref<GameObject>, openDoorButton, )                                                \
    X(Ref<GameObject>, mittenRing, )                                                    \
    X(TextureAsset, hideTexture, )                                                      \
    X(TextureAsset, UnhideTexture, )                                                    \
    X(Ref<UiImage>, button, , MayBeEmpty) /* empty: the image on this object */         \
    X(Ref<Button>, btn1, , MayBeEmpty)    /* empty: the button on this object */        \
    X(float, lockRotXNer, 0)              /* the lid's pitch, closed over the player */ \
    X(float, lockRotXUpp, -100)           /* and open */
template <int Which>
class coffinButtonOf : public Behaviour {
  public:
    coffinButton_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = coffinButtonOf>
    static void declareFields(ClassDecl<Self>& d) {
        coffinButton_FIELDS(MORGLA_FIELD_DECL_)
    }

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<coffinButtonOf>& d) {
        declareFields(d);
        d.method("TaskOnClick", &coffinButtonOf::TaskOnClick);
    }
};

using coffinButton = coffinButtonOf<0>;
using coffinButtonBackyard = coffinButtonOf<1>;

}  // namespace morgla
