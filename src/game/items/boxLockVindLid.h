#pragma once

#include "engine/scene.h"

namespace morgla {

class Rigidbody;

// The lid of the chained box in the attic. The box hangs shut from its chains; once both are cut
// it falls (its body stops being kinematic), and when it has come to rest on the floor the lid
// springs open: its clip "BoxLidOpen" plays and its collider no longer closes the box, so what
// lies inside can be seen and taken. On the lid; `box` is the box's body.
#define boxLockVindLid_FIELDS(X) \
    X(Ref<Rigidbody>, box, )     \
    X(bool, lidOpen, false)      \
    X(float, restTimer, 0)
class boxLockVindLid : public Behaviour {
  public:
    MORGLA_FIELDS(boxLockVindLid)

    static constexpr float kRestSpeed = 0.05f;  // metres per second: the box lies still
    static constexpr float kRestTime = 0.3f;    // seconds it lies still before the lid gives

    void update() override;
    static void declare(ClassDecl<boxLockVindLid>& d);
};

}  // namespace morgla
