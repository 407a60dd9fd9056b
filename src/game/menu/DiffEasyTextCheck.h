#pragma once

#include "engine/scene.h"

namespace morgla {

class Dropdown;
class Toggle;

// Each frame, from the stored "DiffData": shows the label of the mode and locks what the mode
// decides. Hard and Extreme play with both enemies (the enemy list is set to its first entry and
// greyed), Extreme also forces the darker house and the extra locks on and greys them, and
// Practice plays with both enemies and hides the enemy chooser.
class DiffEasyTextCheck : public Behaviour {
  public:
    Ref<GameObject> diffEasyText, diffHardText, diffNormalText, diffExtremeText, diffPractiseText;
    Ref<Toggle> darkerToggle, extraLockToggle;
    Ref<Dropdown> MorglaKrumloBothToggle;
    Ref<GameObject> ChooseEnemy;

    void start() override;
    void update() override;
    static void declare(ClassDecl<DiffEasyTextCheck>& d);

  private:
    void showLabel(const Ref<GameObject>& label);
    void lockToggles(bool forcedOn);
};

}  // namespace morgla
