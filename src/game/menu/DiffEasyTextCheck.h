#pragma once

#include "engine/scene.h"

namespace morgla {

class Dropdown;
class Toggle;

// Each frame, from the stored "DiffData": shows the label of the mode and locks what the mode
// decides. Hard and Extreme play with both enemies (the enemy list is set to its first entry and
// greyed), Extreme also forces the darker house and the extra locks on and greys them, and
// Practice plays with both enemies and hides the enemy chooser.
#define DiffEasyTextCheck_FIELDS(X)            \
    X(Ref<GameObject>, diffEasyText, )         \
    X(Ref<GameObject>, diffHardText, )         \
    X(Ref<GameObject>, diffNormalText, )       \
    X(Ref<GameObject>, diffExtremeText, )      \
    X(Ref<GameObject>, diffPractiseText, )     \
    X(Ref<Toggle>, darkerToggle, )             \
    X(Ref<Toggle>, extraLockToggle, )          \
    X(Ref<Dropdown>, MorglaKrumloBothToggle, ) \
    X(Ref<GameObject>, ChooseEnemy, )
class DiffEasyTextCheck : public Behaviour {
  public:
    MORGLA_FIELDS(DiffEasyTextCheck)

    void start() override;
    void update() override;

  private:
    void showLabel(const Ref<GameObject>& label);
    void lockToggles(bool forcedOn);
};

}  // namespace morgla
