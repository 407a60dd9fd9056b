#pragma once

#include "engine/scene.h"

namespace morgla {

class Dropdown;

// The difficulty list of the options panel. Its entries run from the hardest to practice:
//   entry 0 Extreme ("DiffData" 3, "fogOnExtreme" 1), 1 Hard (2), 2 Normal (0), 3 Easy (1),
//   4 Practice (4); every entry but Extreme writes "fogOnExtreme" 0.
// When the panel is created the list shows the stored mode (a stored value outside 0-4 leaves it).
#define dropDownOptions_FIELDS(X)  \
    X(bool, easyModeOn, false)     \
    X(bool, normalModeOn, false)   \
    X(bool, hardModeOn, false)     \
    X(bool, extremeModeOn, false)  \
    X(bool, practiseModeOn, false) \
    X(Ref<Dropdown>, dropdownOptions, )
class dropDownOptions : public Behaviour {
  public:
    MORGLA_FIELDS(dropDownOptions)

    static constexpr int kEntries = 5;
    // "DiffData" of a list entry, and the entry of a stored "DiffData" (-1 for none).
    static int diffDataFor(int entry);
    static int entryFor(int diffData);

    void awake() override;
    void DropdownValueChanged(int entry);
    static void declare(ClassDecl<dropDownOptions>& d);

  private:
    void setFlags(int entry);
};

}  // namespace morgla
