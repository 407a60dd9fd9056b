/*
 * Registers the falling noise makers by class name; each class the header makes has its line here,
 * while its behaviour comes from its `NoiseKind` row.
 */
#include "game/enemies/fallingNoises.h"

namespace morgla {

MORGLA_REGISTER(objectFallFloor)
MORGLA_REGISTER(objectsFallFloorTavla)
MORGLA_REGISTER(ObjectFallFloorMultiple)
MORGLA_REGISTER(ObjectFallFloorDestroys)
MORGLA_REGISTER(ljusstakeFallFloar)
MORGLA_REGISTER(KartongMakeSound)
MORGLA_REGISTER(PlanksMakesSound)
MORGLA_REGISTER(objectSoundAndDestroys)
MORGLA_REGISTER(noiceObjectFalls)
MORGLA_REGISTER(noiceObjectMorglaKrumlo)
MORGLA_REGISTER(NoiceObjectKrumlo)
MORGLA_REGISTER(arrowFalls)

}  // namespace morgla
