/*
 * Swaps two objects on a button click, hiding one before showing the other, so the two are not
 * both switched on in between.
 */
#include "game/menu/openOptionPage.h"

#include "engine/ui.h"
#include "game/common/buttons.h"

namespace morgla {

void openOptionPage::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void openOptionPage::TaskOnClick() {
    hidePage->setActive(false);
    showPage->setActive(true);
}

void openOptionPage::declare(ClassDecl<openOptionPage>& d) {
    declareFields(d);
    d.method("TaskOnClick", &openOptionPage::TaskOnClick);
}

MORGLA_REGISTER(openOptionPage)

}  // namespace morgla
