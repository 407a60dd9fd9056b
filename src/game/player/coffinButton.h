#pragma once

#include "engine/scene.h"
#include "game/player/hidingPlace.h"

namespace morgla {

// The hide button of a coffin (`coffinButton` in the house, `coffinButtonBackyard` in the
// backyard, the same behaviour): a press lays the player in the coffin under its closed lid, the
// next brings him out at `playerPosition` with the lid open. The enemies are told nothing but
// that he is no longer near Morgla; leaving switches a running pepper spray off.
#define coffinButton_FIELDS(X)                                                \
    X(Ref<GameObject>, player, )                                              \
    X(Ref<GameObject>, morgla, )                                              \
    X(Ref<GameObject>, inCoffin, )    /* the view inside, off while out */    \
    X(Ref<GameObject>, underBedCam, ) /* the view's camera object */          \
    X(Ref<GameObject>, coffinLock, )  /* the lid */                           \
    HIDE_BUTTON_CONTROL_FIELDS(X)                                             \
    X(Ref<GameObject>, sprayButtonHolder, )                                   \
    X(Ref<GameObject>, spraySoundholder, )                                    \
    X(Ref<GameObject>, sprayButton, ) /* with its sprayPepper */              \
    X(Ref<GameObject>, sprayParticle, )                                       \
    HIDE_BUTTON_PICTURE_FIELDS(X)                                             \
    X(float, lockRotXNer, 0)    /* the lid's pitch, closed over the player */ \
    X(float, lockRotXUpp, -100) /* and open */
template <int Which>
class coffinButtonOf : public hideButton<coffinButtonOf<Which>> {
  public:
    coffinButton_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = coffinButtonOf>
    static void declareFields(ClassDecl<Self>& d){coffinButton_FIELDS(MORGLA_FIELD_DECL_)}

    Ref<GameObject>& place() {
        return inCoffin;
    }
    // The lid shuts or opens, the spray button goes or comes (a spray still running stops), the
    // coffin's sound plays.
    void hiding(bool in);
};

using coffinButton = coffinButtonOf<0>;
using coffinButtonBackyard = coffinButtonOf<1>;

}  // namespace morgla
