#pragma once

#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

struct Contact;

// A knocked-out Morgla who breaks apart: the body lies whole for a while (15 s in Extreme), or
// until it first meets the floor, then breaks: its top, head and arms come loose and fall on their
// own with a crash. 5 s later her return countdown starts and the pieces go.
#define MorglaBreak_FIELDS(X)                                                         \
    X(Ref<GameObject>, parent, , MayBeEmpty)         /* the whole body; empty: own */ \
    X(Ref<GameObject>, gameController, , MayBeEmpty) /* found by name at creation */  \
    X(Ref<GameObject>, top, )                                                         \
    X(Ref<GameObject>, head, )                                                        \
    X(Ref<GameObject>, leftArm, )                                                     \
    X(Ref<GameObject>, RightArm, )                                                    \
    X(SoundAsset, crashLjud, , MayBeEmpty)                                            \
    X(bool, haveBreaked, false)                                                       \
    X(float, fadeStartTime, 10) /* seconds before it breaks by itself */
class MorglaBreak : public Behaviour {
  public:
    MORGLA_FIELDS(MorglaBreak)

    // The pieces lie this long after the break before the countdown starts and they go.
    static constexpr float kPiecesLie = 5;

    void start() override;
    void onCollisionEnter(const Contact& c) override;
    // Breaks the body apart, once.
    void breakApart();

  private:
    Routine lie();
    Routine piecesGo();
};

}  // namespace morgla
