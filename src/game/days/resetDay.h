#pragma once

#include "engine/scene.h"

namespace morgla {

// Closes every door, drawer, cabinet and wardrobe of the house at once at the end of a day, by
// playing its closing clip whatever its state; the doors' own behaviours follow their clips.
#define resetDay_FIELDS(X)             \
    X(Ref<GameObject>, door1, )        \
    X(Ref<GameObject>, door2, )        \
    X(Ref<GameObject>, door3, )        \
    X(Ref<GameObject>, door4, )        \
    X(Ref<GameObject>, door5, )        \
    X(Ref<GameObject>, door6, )        \
    X(Ref<GameObject>, door7, )        \
    X(Ref<GameObject>, door8, )        \
    X(Ref<GameObject>, door9, )        \
    X(Ref<GameObject>, door10, )       \
    X(Ref<GameObject>, door11, )       \
    X(Ref<GameObject>, loda1, )        \
    X(Ref<GameObject>, loda2, )        \
    X(Ref<GameObject>, loda3, )        \
    X(Ref<GameObject>, loda4, )        \
    X(Ref<GameObject>, loda5, )        \
    X(Ref<GameObject>, loda6, )        \
    X(Ref<GameObject>, loda7, )        \
    X(Ref<GameObject>, loda8, )        \
    X(Ref<GameObject>, loda9, )        \
    X(Ref<GameObject>, loda10, )       \
    X(Ref<GameObject>, loda11, )       \
    X(Ref<GameObject>, loda12, )       \
    X(Ref<GameObject>, garderob1, )    \
    X(Ref<GameObject>, garderob2, )    \
    X(Ref<GameObject>, garderob3, )    \
    X(Ref<GameObject>, cabinetDoor1, ) \
    X(Ref<GameObject>, cabinetDoor2, ) \
    X(Ref<GameObject>, cabinetDoor3, ) \
    X(Ref<GameObject>, cabinetDoor4, ) \
    X(Ref<GameObject>, cabinetDoor5, ) \
    X(Ref<GameObject>, wardrobe1, )    \
    X(Ref<GameObject>, wardrobe2, )    \
    X(Ref<GameObject>, kitchenDoor1, ) \
    X(Ref<GameObject>, kitchenDoor2, ) \
    X(Ref<GameObject>, kitchenDoor3, ) \
    X(Ref<GameObject>, kitchenDoor4, ) \
    X(Ref<GameObject>, kitchenDoor5, ) \
    X(Ref<GameObject>, kitchenDoor6, )
class resetDay : public Behaviour {
  public:
    MORGLA_FIELDS(resetDay)

    void resetDays();
    static void declare(ClassDecl<resetDay>& d);

    // Every door field with the clip that closes it, in the order of the fields.
    struct Closing {
        Ref<GameObject> resetDay::*door;
        const char* clip;
    };
    static const std::vector<Closing>& closings();
};

}  // namespace morgla
