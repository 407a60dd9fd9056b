// The members of the falling noise makers (NoiseFamily.h): each is its field list and its row.
// They serve Morgla alone unless their row says otherwise; `Morgla` and `Krumlo` left empty are
// the objects "MorglaParent" and "KrumloParent".
#pragma once

#include "game/enemies/NoiseFamily.h"

namespace morgla {

// One member: its class, its field list and its row.
#define MORGLA_NOISE_MAKER(Class, ...)                \
    class Class : public NoiseMaker<Class> {          \
      public:                                         \
        MORGLA_FIELDS(Class)                          \
        static constexpr NoiseKind kind{__VA_ARGS__}; \
    };

#define MORGLA_FALLING_FIELDS(X)                        \
    X(Ref<GameObject>, Morgla, , MayBeEmpty)            \
    X(TemplateRef, spawnObject, ) /* Morgla's marker */ \
    X(SoundAsset, ObjectLjud, , MayBeEmpty)             \
    X(Ref<GameObject>, ParentObject, ) /* the visible object that fell */
// Members the player walks through once they have been heard.
#define MORGLA_PASSABLE_FIELDS(X) \
    MORGLA_FALLING_FIELDS(X)      \
    X(bool, haveMakedSound, false) /* heard 2 s ago: the player passes through */

// A knocked-down lamp, small table or clothes hanger: silent from its first landing, laid to rest
// 5 s later; the attic's wind floor only sounds it.
#define objectFallFloor_FIELDS(X) MORGLA_FALLING_FIELDS(X)
MORGLA_NOISE_MAKER(objectFallFloor, .windSound = true, .ownTriggerOff = true, .restAfter = 5)

// A painting: heard with one of its clips on every landing, laid to rest 6 s later; renamed for
// the clean-up only the first time (`notMore`).
#define objectsFallFloorTavla_FIELDS(X)                               \
    X(Ref<GameObject>, Morgla, , MayBeEmpty)                          \
    X(TemplateRef, spawnObject, ) /* Morgla's marker */               \
    X(SoundList, ObjectLjud, )    /* one is chosen at each landing */ \
    X(Ref<GameObject>, ParentObject, )                                \
    X(bool, notMore, false) /* the name change was done */
MORGLA_NOISE_MAKER(objectsFallFloorTavla, .restAfter = 6)

#define ObjectFallFloorMultiple_FIELDS(X) MORGLA_FALLING_FIELDS(X)
MORGLA_NOISE_MAKER(ObjectFallFloorMultiple, .alert = noise::Alert::FullKeepsWatchdog, .ownTriggerOff = true,
                   .restAfter = 5)

// Heard on its first landing only; laid to rest 3 s later and gone 10 s after that.
#define ObjectFallFloorDestroys_FIELDS(X) \
    MORGLA_FALLING_FIELDS(X)              \
    X(bool, touchGround, false) /* it was heard */
MORGLA_NOISE_MAKER(ObjectFallFloorDestroys, .alert = noise::Alert::FullKeepsWatchdog, .ownTriggerOff = true,
                   .restAfter = 3, .destroyParentAfter = 13)

// A candlestick: both its colliders off when it is laid to rest.
#define ljusstakeFallFloar_FIELDS(X) MORGLA_FALLING_FIELDS(X)
MORGLA_NOISE_MAKER(ljusstakeFallFloar, .ownTriggerOff = true, .restAfter = 3, .restAllColliders = true)

// A cardboard box and planks: heard each time they land, walked through 2 s after.
#define KartongMakeSound_FIELDS(X) MORGLA_PASSABLE_FIELDS(X)
MORGLA_NOISE_MAKER(KartongMakeSound, .passThroughAfter = 2)
#define PlanksMakesSound_FIELDS(X) MORGLA_PASSABLE_FIELDS(X)
MORGLA_NOISE_MAKER(PlanksMakesSound, .passThroughAfter = 2)
// ... and one that is gone 10 s after it was heard.
#define objectSoundAndDestroys_FIELDS(X) MORGLA_PASSABLE_FIELDS(X)
MORGLA_NOISE_MAKER(objectSoundAndDestroys, .passThroughAfter = 2, .destroyParentAfter = 10)

// Silent noise makers that are gone 5 s after they told: the sound is the falling thing's own.
#define noiceObjectFalls_FIELDS(X)           \
    X(Ref<GameObject>, Morgla, , MayBeEmpty) \
    X(TemplateRef, spawnObject, ) /* Morgla's marker */
MORGLA_NOISE_MAKER(noiceObjectFalls, .otherTag = "grus", .alert = noise::Alert::FullKeepsWatchdog,
                   .ownBodyKinematic = true, .destroySelfAfter = 5)

// Calls both enemies in play to places of their own; both markers are placed in any case.
#define noiceObjectMorglaKrumlo_FIELDS(X)                                \
    X(Ref<GameObject>, Morgla, , MayBeEmpty)                             \
    X(Ref<GameObject>, Krumlo, , MayBeEmpty)                             \
    X(TemplateRef, spawnObject, )       /* Morgla's marker */            \
    X(TemplateRef, spawnObjectKrumlo, ) /* Krumlo's marker */            \
    X(Ref<GameObject>, MorglaSP, )      /* where Morgla's marker goes */ \
    X(Ref<GameObject>, KrumloSP, )      /* where Krumlo's marker goes */
MORGLA_NOISE_MAKER(noiceObjectMorglaKrumlo, .otherTag = "concrete", .serves = NoiseKind::Serves::BothInPlay,
                   .ownBodyKinematic = true, .destroySelfAfter = 5)

#define NoiceObjectKrumlo_FIELDS(X)          \
    X(Ref<GameObject>, Krumlo, , MayBeEmpty) \
    X(TemplateRef, spawnObject, ) /* Krumlo's marker */
MORGLA_NOISE_MAKER(NoiceObjectKrumlo, .serves = NoiseKind::Serves::Krumlo, .destroySelfAfter = 5)

// The taser's dart come down after a shot: heard on its first landing (the one dart calls Morgla
// to where it lies); fallen out of the house, it is put back at the reset point.
#define arrowFalls_FIELDS(X)                                            \
    MORGLA_FALLING_FIELDS(X)                                            \
    X(bool, touchGround, false)                      /* it was heard */ \
    X(Ref<GameObject>, objectResetPos, , MayBeEmpty) /* empty: "ObjectResetPoint" */
MORGLA_NOISE_MAKER(arrowFalls, .alert = noise::Alert::FullKeepsWatchdog)

}  // namespace morgla
