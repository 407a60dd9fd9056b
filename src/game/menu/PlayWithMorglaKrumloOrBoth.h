#pragma once

#include "engine/scene.h"

namespace morgla {

class Dropdown;

// The enemy list: entry 0 both enemies, 1 only Morgla, 2 only Krumlo, stored as
// "morglakrumloboth". At creation it shows the stored choice.
#define PlayWithMorglaKrumloOrBoth_FIELDS(X) X(Ref<Dropdown>, dropdownOptions, )
class PlayWithMorglaKrumloOrBoth : public Behaviour {
  public:
    MORGLA_FIELDS(PlayWithMorglaKrumloOrBoth)

    void awake() override;
    void DropdownValueChanged(int entry);
    static void declare(ClassDecl<PlayWithMorglaKrumloOrBoth>& d);
};

}  // namespace morgla
