#include "game/menu/DiffEasyTextCheck.h"

#include "engine/settings.h"
#include "engine/ui.h"

namespace morgla {

void DiffEasyTextCheck::start() {
    lockToggles(Settings::getInt("fogOnExtreme") == 1);
}

void DiffEasyTextCheck::lockToggles(bool forcedOn) {
    for (Toggle* t : {darkerToggle.get(), extraLockToggle.get()}) {
        Ref<Toggle> toggle(t);
        if (forcedOn) toggle->setIsOn(true);
        toggle->interactable = !forcedOn;
    }
}

void DiffEasyTextCheck::showLabel(const Ref<GameObject>& label) {
    for (Ref<GameObject>* l :
         {&diffEasyText, &diffHardText, &diffNormalText, &diffExtremeText, &diffPractiseText})
        if (l != &label) (*l)->setActive(false);
    label->setActive(true);
}

void DiffEasyTextCheck::update() {
    const int mode = Settings::getInt("DiffData");
    if (mode < 0 || mode > 4) return;  // no mode of the game: everything stays as it is
    const Ref<GameObject>* labels[] = {&diffNormalText, &diffEasyText, &diffHardText, &diffExtremeText,
                                       &diffPractiseText};
    showLabel(*labels[mode]);
    lockToggles(mode == 3);
    if (mode == 4) {
        Settings::setInt("morglakrumloboth", 0);
        MorglaKrumloBothToggle->setValue(0);
        ChooseEnemy->setActive(false);
    } else {
        ChooseEnemy->setActive(true);
        if (mode >= 2) MorglaKrumloBothToggle->setValue(0);
        MorglaKrumloBothToggle->interactable = mode < 2;
    }
}

void DiffEasyTextCheck::declare(ClassDecl<DiffEasyTextCheck>& d) {
    d.field("diffEasyText", &DiffEasyTextCheck::diffEasyText);
    d.field("diffHardText", &DiffEasyTextCheck::diffHardText);
    d.field("diffNormalText", &DiffEasyTextCheck::diffNormalText);
    d.field("diffExtremeText", &DiffEasyTextCheck::diffExtremeText);
    d.field("diffPractiseText", &DiffEasyTextCheck::diffPractiseText);
    d.field("darkerToggle", &DiffEasyTextCheck::darkerToggle);
    d.field("extraLockToggle", &DiffEasyTextCheck::extraLockToggle);
    d.field("MorglaKrumloBothToggle", &DiffEasyTextCheck::MorglaKrumloBothToggle);
    d.field("ChooseEnemy", &DiffEasyTextCheck::ChooseEnemy);
}

MORGLA_REGISTER(DiffEasyTextCheck)

}  // namespace morgla
