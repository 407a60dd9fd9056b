// The on/off options of the options panel. Each shows the stored value when it is created and
// writes its key when the player changes it.
#pragma once

#include "engine/scene.h"
#include "game/days/gameSettings.h"

namespace morgla {

class Toggle;

// A toggle that Extreme forces on: while "fogOnExtreme" is 1, turning it on stores nothing (the
// mode itself brings the effect), and a stored 0 does not turn it off. It follows the store every
// frame, so a change made by the difficulty list shows at once.
#define ExtremeForcedToggle_FIELDS(X) X(Ref<Toggle>, m_Toggle, )
class ExtremeForcedToggle : public Behaviour {
  public:
    MORGLA_FIELDS(ExtremeForcedToggle)

    void awake() override;
    void update() override;
    void ToggleValueChanged(int on);

  protected:
    explicit ExtremeForcedToggle(const char* key) : key_(key) {}
    template <class T>
    static void declareToggle(ClassDecl<T>& d) {
        declareFields(d);
        d.method("ToggleValueChanged", &T::ToggleValueChanged);
    }

  private:
    void showStored();
    const char* key_;
};

// The extra locks ("twoLocksOnOff").
class LocksOnOff : public ExtremeForcedToggle {
  public:
    LocksOnOff() : ExtremeForcedToggle(GameSettings::kTwoLocksOnOff) {}
    static void declare(ClassDecl<LocksOnOff>& d) { declareToggle(d); }
};

// The darker house ("fogOnOff").
class FogOnOff : public ExtremeForcedToggle {
  public:
    FogOnOff() : ExtremeForcedToggle(GameSettings::kFogOnOff) {}
    static void declare(ClassDecl<FogOnOff>& d) { declareToggle(d); }
};

// Nightmare mode ("NightMareOnOff"), with its warning text shown while it is on.
#define nightmareOnOff_FIELDS(X) \
    X(Ref<Toggle>, m_Toggle, )   \
    X(Ref<GameObject>, extraScaryText, )
class nightmareOnOff : public Behaviour {
  public:
    MORGLA_FIELDS(nightmareOnOff)

    void awake() override;
    void ToggleValueChanged(int on);
    static void declare(ClassDecl<nightmareOnOff>& d);
};

// Music ("musikOnOff": 0 music on, 1 off).
#define ClickOnOffMusic_FIELDS(X) X(Ref<Toggle>, m_Toggle, )
class ClickOnOffMusic : public Behaviour {
  public:
    MORGLA_FIELDS(ClickOnOffMusic)

    void awake() override;
    void ToggleValueChanged(int on);
    static void declare(ClassDecl<ClickOnOffMusic>& d);
};

}  // namespace morgla
