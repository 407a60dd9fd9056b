#pragma once

#include "engine/scene.h"

namespace morgla {

class CameraFollowExample;

// The view from under bed K (`bedEyes` for bed 1, `bedEyes2` to `bedEyes4`). While hiding, the
// player looks round from it with its own look behaviour; when an enemy pulls him out (it sets
// `lookAtMorgla` or `lookAtKrumlo`) the view turns to face that enemy, the look taken away.
#define bedEyes_FIELDS(X)                                                                \
    X(bool, lookAtMorgla, false)                                                         \
    X(bool, lookAtKrumlo, false)                                                         \
    X(Ref<GameObject>, morgla, )                                                         \
    X(Ref<GameObject>, krumlo, )                                                         \
    X(float, speed, 2)                                          /* radians per second */ \
    X(Ref<CameraFollowExample>, playerStopscript, , MayBeEmpty) /* found at creation */  \
    X(Ref<GameObject>, playerStop, , MayBeEmpty)                /* found at creation */
template <int K>
class bedEyesOf : public Behaviour {
  public:
    bedEyes_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = bedEyesOf>
    static void declareFields(ClassDecl<Self>& d) {
        bedEyes_FIELDS(MORGLA_FIELD_DECL_)
    }

    // The camera objects of the four views.
    static constexpr const char* kCamera = K == 1   ? "BedCam1"
                                           : K == 2 ? "BedCam2"
                                           : K == 3 ? "BedCam3"
                                                    : "BedCam3_2";

    void awake() override;
    void update() override;

  private:
    void turnTowards(const GameObject& enemy);
};

using bedEyes = bedEyesOf<1>;
using bedEyes2 = bedEyesOf<2>;
using bedEyes3 = bedEyesOf<3>;
using bedEyes4 = bedEyesOf<4>;

}  // namespace morgla
