#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The music switch of the option menu: it shows the stored "musikOnOff" (on for 0, off for 1,
// left as it is for another value); turning it on stores 0 and switches `musicHolder` on,
// turning it off stores 1 and switches it off.
#define musicOnOffInGame_FIELDS(X)                                                \
    X(Ref<Toggle>, m_Toggle, , MayBeEmpty) /* empty: the toggle on this object */ \
    X(Ref<GameObject>, musicHolder, )
class musicOnOffInGame : public Behaviour {
  public:
    MORGLA_FIELDS(musicOnOffInGame)

    void awake() override;
    void ToggleValueChanged(int on);
    static void declare(ClassDecl<musicOnOffInGame>& d);
};

}  // namespace morgla
