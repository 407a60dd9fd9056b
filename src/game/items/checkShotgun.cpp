/*
 * Polls the shell count each frame, so code that changes it need not touch the picture.
 */
#include "game/items/checkShotgun.h"

#include "engine/ui.h"

namespace morgla {

void checkShotgun::update() {
    if (HowMuchAmmo == 2)
        AmmoPicture->sprite = TwoAmmo;
    else if (HowMuchAmmo == 1)
        AmmoPicture->sprite = OneAmmo;
}

MORGLA_REGISTER(checkShotgun)

}  // namespace morgla
