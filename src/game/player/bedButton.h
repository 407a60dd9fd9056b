#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;
class UiImage;

// The hide button of bed K (`bedButton` for bed 1, `bedButton2` to `bedButton4`): a press puts
// the player under the bed, where the enemies know him hidden (`hidingUnderBedK`), and the next
// press brings him out at `playerPosition`. The four differ only in the flag K they write.
#define bedButton_FIELDS(X)                                                          \
    X(Ref<GameObject>, player, )                                                     \
    X(Ref<GameObject>, morgla, )                                                     \
    X(Ref<GameObject>, krumlo, )                                                     \
    X(Ref<GameObject>, underBed, )       /* the view under the bed, off while out */ \
    X(Ref<GameObject>, underBedCam, )    /* the view's camera object */              \
    X(Ref<GameObject>, playerPosition, ) /* where the player comes out */            \
    X(bool, PlayerHiding, false)                                                     \
    X(Ref<GameObject>, joystick, )                                                   \
    X(Ref<GameObject>, crouchButton, )                                               \
    X(Ref<GameObject>, soundHolder, )                                                \
    X(Ref<GameObject>, dropButtonHolder, )                                           \
    X(Ref<GameObject>, shootButtonHolder, )                                          \
    X(Ref<GameObject>, shootGunButtonHolder, )                                       \
    X(Ref<GameObject>, pickupButton, )                                               \
    X(Ref<GameObject>, openDoorButton, )                                             \
    X(Ref<GameObject>, mittenRing, )                                                 \
    X(TextureAsset, hideTexture, )                                                   \
    X(TextureAsset, UnhideTexture, )                                                 \
    X(Ref<UiImage>, button, , MayBeEmpty) /* empty: the image on this object */      \
    X(Ref<Button>, btn1, , MayBeEmpty)    /* empty: the button on this object */
template <int K>
class bedButtonOf : public Behaviour {
  public:
    // The four share one field list (MORGLA_FIELDS names the list after the class).
    bedButton_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = bedButtonOf>
    static void declareFields(ClassDecl<Self>& d) {
        bedButton_FIELDS(MORGLA_FIELD_DECL_)
    }

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<bedButtonOf>& d) {
        declareFields(d);
        d.method("TaskOnClick", &bedButtonOf::TaskOnClick);
    }
};

using bedButton = bedButtonOf<1>;
using bedButton2 = bedButtonOf<2>;
using bedButton3 = bedButtonOf<3>;
using bedButton4 = bedButtonOf<4>;

}  // namespace morgla
