#pragma once

#include "engine/scene.h"

namespace morgla {

// The torture device of the cellar: its lever shuts both spiked doors; the lever can be used
// again after 3 s.
#define tortyrtub_FIELDS(X)                          \
    X(Ref<GameObject>, Hdoor, ) /* the right door */ \
    X(Ref<GameObject>, Vdoor, ) /* the left door */  \
    X(Ref<GameObject>, tortyrSpak, )                 \
    X(Ref<GameObject>, tortyrSpakCollider, )
class tortyrtub : public Behaviour {
  public:
    MORGLA_FIELDS(tortyrtub)

    void shootSpak();
    static void declare(ClassDecl<tortyrtub>& d);

  private:
    Routine leverBack();
};

}  // namespace morgla
