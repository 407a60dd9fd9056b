#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

struct Contact;

// The flying taser dart. For its first 2 s a contact counts: a dart in Morgla or Krumlo knocks
// them out (it sticks, sparks, and falls off as a dart to take again 3 s later); in the sleeping
// Krumlo it lays his falling body; in the grate's button or the torture lever it works them.
// Later it is a dart lying somewhere, to be picked up.
#define arrowHit_FIELDS(X)                                                                 \
    X(Ref<GameObject>, gameController, , MayBeEmpty) /* found by name */                   \
    X(bool, timer, false)                            /* spent: contacts no longer count */ \
    X(bool, noMoreHit, false)                        /* it has hit an enemy */             \
    X(float, depth, 0.1f)                            /* how far it sinks in */             \
    X(Ref<GameObject>, Morgla, , MayBeEmpty)                                               \
    X(Ref<GameObject>, Krumlo, , MayBeEmpty)                                               \
    X(TemplateRef, Taserarrow, )      /* the fallen dart, a pick-up */                     \
    X(Ref<GameObject>, electricity, ) /* the sparks of a hit */                            \
    X(Ref<GameObject>, krumloSleepingAnim, , MayBeEmpty)                                   \
    X(TemplateRef, morglaRagdoll, ) /* the sleeping Krumlo's falling body */               \
    X(Ref<GameObject>, KrumloSoffa, , MayBeEmpty)                                          \
    X(Ref<GameObject>, snarkLjud, , MayBeEmpty)                                            \
    X(Ref<GameObject>, zzzzzzz, , MayBeEmpty)                                              \
    X(Ref<GameObject>, burvindGaller, , MayBeEmpty)
class arrowHit : public Behaviour {
  public:
    MORGLA_FIELDS(arrowHit)

    // Contacts count this long after the shot.
    static constexpr float kLive = 2;

    void start() override;
    void onCollisionEnter(const Contact& c) override;
    Routine morglaHitByArrow();

  private:
    Routine spend();
    Routine fallOff();
    void findPartners();
    void stick(GameObject& into);
};

}  // namespace morgla
