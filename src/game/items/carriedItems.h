// The items the hand carries, in the order the inventory looks for the carried one, one row each:
// the hand model (the field of the inventory and of the look-ray, and the hand object's name),
// the drop template's field and the inventory's flag. A LOADED row's item has a second drop
// template, for the weapon with its load in. The inventory, the look-ray, the house generator
// (tools/housegen/tables.py) and the tests read these rows; keep one a line.
#pragma once

#define CARRIED_ITEMS(ITEM, LOADED, X)                                \
    ITEM(X, avbitare, newAvbitare, haveAvbitare)                      \
    ITEM(X, doorlock, newdoorlock, havedoorlock)                      \
    ITEM(X, crowbar, newcrowbar, havecrowbar)                         \
    ITEM(X, safekey, newsafekey, havesafekey)                         \
    ITEM(X, padlockkey, newpadlockkey, havepadlockkey)                \
    ITEM(X, handle, newhandle, havehandle)                            \
    ITEM(X, sparkPlug, newsparkPlug, havesparkPlug)                   \
    ITEM(X, boatKey, newboatKey, haveboatKey)                         \
    ITEM(X, gasCan, newgasCan, havegasCan)                            \
    ITEM(X, shotGun, newshotGun, haveshotGun)                         \
    ITEM(X, burWheel, newburWheel, haveburWheel)                      \
    ITEM(X, boatRatt, newboatRatt, haveboatRatt)                      \
    LOADED(X, taserGun, newtaserGun, newtaserGunLoaded, havetaserGun) \
    ITEM(X, weaponKey, newweaponKey, haveweaponKey)                   \
    ITEM(X, securityKey, newsecurityKey, havesecurityKey)             \
    ITEM(X, wrench, newwrench, havewrench)                            \
    ITEM(X, specialKey, newspecialKey, havespecialKey)                \
    ITEM(X, vas, newvas, havevas)
