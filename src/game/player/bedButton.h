#pragma once

#include "engine/scene.h"
#include "game/player/hidingPlace.h"

namespace morgla {

// The hide button of bed K (`bedButton` for bed 1, `bedButton2` to `bedButton4`): a press puts
// the player under the bed, where the enemies know him hidden (`hidingUnderBedK`), and the next
// press brings him out at `playerPosition`. The four differ only in the flag K they write.
#define bedButton_FIELDS(X)                                                       \
    X(Ref<GameObject>, player, )                                                  \
    X(Ref<GameObject>, morgla, )                                                  \
    X(Ref<GameObject>, krumlo, )                                                  \
    X(Ref<GameObject>, underBed, )    /* the view under the bed, off while out */ \
    X(Ref<GameObject>, underBedCam, ) /* the view's camera object */              \
    HIDE_BUTTON_CONTROL_FIELDS(X)                                                 \
    HIDE_BUTTON_PICTURE_FIELDS(X)
template <int K>
class bedButtonOf : public hideButton<bedButtonOf<K>> {
  public:
    // The four share one field list (MORGLA_FIELDS names the list after the class).
    bedButton_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = bedButtonOf>
    static void declareFields(ClassDecl<Self>& d){bedButton_FIELDS(MORGLA_FIELD_DECL_)}

    Ref<GameObject>& place() {
        return underBed;
    }
    // Both enemies learn that he hides under bed K, or no longer; the bed creaks.
    void hiding(bool in);
};

using bedButton = bedButtonOf<1>;
using bedButton2 = bedButtonOf<2>;
using bedButton3 = bedButtonOf<3>;
using bedButton4 = bedButtonOf<4>;

}  // namespace morgla
