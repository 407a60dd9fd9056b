#pragma once

#include "engine/scene.h"

namespace morgla {

class Dropdown;

// The graphics list: entries low (0), medium (1), high (2) are the engine's quality levels; the
// store keeps them as "graphSettings" 1, 0 and 2, so an absent key means medium. Choosing an
// entry applies the level at once, with a warning on the heavier levels.
#define graphicsSettings_FIELDS(X)        \
    X(Ref<Dropdown>, dropdownOptions, )   \
    X(Ref<GameObject>, varningTextHigh, ) \
    X(Ref<GameObject>, varningTextMedium, )
class graphicsSettings : public Behaviour {
  public:
    MORGLA_FIELDS(graphicsSettings)

    // "graphSettings" of a list entry, and the entry of a stored value (-1 for none).
    static int storedFor(int entry);
    static int entryFor(int graphSettings);

    void awake() override;
    void DropdownValueChanged(int entry);
    static void declare(ClassDecl<graphicsSettings>& d);

  private:
    void apply(int entry);
};

}  // namespace morgla
