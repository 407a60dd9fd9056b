#include "game/items/checkShotgun.h"

#include "engine/ui.h"

namespace morgla {

void checkShotgun::update() {
    if (HowMuchAmmo == 2)
        AmmoPicture->sprite = TwoAmmo;
    else if (HowMuchAmmo == 1)
        AmmoPicture->sprite = OneAmmo;
}

void checkShotgun::declare(ClassDecl<checkShotgun>& d) {
    d.field("Loaded", &checkShotgun::Loaded);
    d.field("HowMuchAmmo", &checkShotgun::HowMuchAmmo);
    d.field("noAmmo", &checkShotgun::noAmmo, MayBeEmpty);  // never shown: an empty gun keeps its last picture
    d.field("OneAmmo", &checkShotgun::OneAmmo);
    d.field("TwoAmmo", &checkShotgun::TwoAmmo);
    d.field("AmmoPicture", &checkShotgun::AmmoPicture);
}

MORGLA_REGISTER(checkShotgun)

}  // namespace morgla
