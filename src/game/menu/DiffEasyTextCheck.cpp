/*
 * Polls the stored difficulty every frame and pushes it into the labels, toggles and enemy list,
 * so a change made elsewhere shows without any event. Before the first poll, start sets the two
 * toggles from the separate fog setting. A stored number outside 0 to 4 changes nothing on screen.
 */
#include "game/menu/DiffEasyTextCheck.h"

#include "engine/settings.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"

namespace morgla {

void DiffEasyTextCheck::start() {
    lockToggles(Settings::getInt(GameSettings::kFogOnExtreme) == 1);
}

void DiffEasyTextCheck::lockToggles(bool forcedOn) {
    for (Toggle* t : {darkerToggle.get(), extraLockToggle.get()}) {
        Ref<Toggle> toggle(t);
        // Unlocking leaves the toggle at its current value; only forcing writes one.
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
    const int mode = GameSettings::difficulty();
    if (mode < 0 || mode > 4) return;  // no mode of the game: everything stays as it is
    // Indexed by the stored number, not by the order of the fields: 0 is normal, 1 easy, 2 hard, 3
    // extreme, 4 practice.
    const Ref<GameObject>* labels[] = {&diffNormalText, &diffEasyText, &diffHardText, &diffExtremeText,
                                       &diffPractiseText};
    showLabel(*labels[mode]);
    lockToggles(mode == 3);
    if (mode == 4) {
        Settings::setInt(GameSettings::kMorglaKrumloBoth, 0);
        MorglaKrumloBothToggle->setValue(0);
        ChooseEnemy->setActive(false);
    } else {
        ChooseEnemy->setActive(true);
        if (mode >= 2) MorglaKrumloBothToggle->setValue(0);
        MorglaKrumloBothToggle->interactable = mode < 2;
    }
}

MORGLA_REGISTER(DiffEasyTextCheck)

}  // namespace morgla
