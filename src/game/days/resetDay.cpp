/*
 * Pairs pointers to the door fields with the names of their closing clips, and walks that table to
 * play each clip. resetDays keeps no state and waits for nothing: it starts the clips in one pass
 * and returns while they run. A further door needs a field in the header and a row in the table,
 * or it is skipped.
 */
#include "game/days/resetDay.h"

#include "engine/animation.h"
#include "game/need.h"

namespace morgla {

// The table is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid. Its rows hold member pointers, not objects, which lets
// every instance share it.
const std::vector<resetDay::Closing>& resetDay::closings() {
    using R = resetDay;
    static const std::vector<Closing> all{
        {&R::door1, "HouseDoorClose"},
        {&R::door2, "HouseDoorClose"},
        {&R::door3, "HouseDoorClose"},
        {&R::door4, "HouseDoorClose"},
        {&R::door5, "HouseDoorClose"},
        {&R::door6, "HouseDoorClose"},
        {&R::door7, "HouseDoorClose"},
        {&R::door8, "HouseDoorClose"},
        {&R::door9, "HouseDoorClose"},
        {&R::door10, "HouseDoorClose"},
        {&R::door11, "HouseDoorClose"},
        {&R::loda1, "drawerClose"},
        {&R::loda2, "drawerClose"},
        {&R::loda3, "drawerClose"},
        {&R::loda4, "drawerClose"},
        {&R::loda5, "drawerClose"},
        {&R::loda6, "drawerClose"},
        {&R::loda7, "drawerClose"},
        {&R::loda8, "drawerClose"},
        {&R::loda9, "drawerClose"},
        {&R::loda10, "drawerClose"},
        {&R::loda11, "drawerClose"},
        {&R::loda12, "drawerClose"},
        {&R::garderob1, "GarderobClose"},
        {&R::garderob2, "GarderobClose"},
        {&R::garderob3, "GarderobClose"},
        {&R::cabinetDoor1, "CabinetDoorClose"},
        {&R::cabinetDoor2, "CabinetDoorClose"},
        {&R::cabinetDoor3, "CabinetDoorClose"},
        {&R::cabinetDoor4, "CabinetDoorClose"},
        {&R::cabinetDoor5, "CabinetDoorClose"},
        {&R::wardrobe1, "WardrobeClose"},
        {&R::wardrobe2, "WardrobeClose"},
        {&R::kitchenDoor1, "KitchenDoorClose"},
        {&R::kitchenDoor2, "KitchenDoorClose"},
        {&R::kitchenDoor3, "KitchenDoorClose"},
        {&R::kitchenDoor4, "KitchenDoorClose"},
        {&R::kitchenDoor5, "KitchenDoorClose"},
        {&R::kitchenDoor6, "KitchenDoorClose"},
    };
    return all;
}

void resetDay::resetDays() {
    // No look at the door's state: a closed door plays its closing clip too.
    for (const Closing& c : closings()) {
        // The member pointer is applied to this instance: the row for loda3 reads this->loda3 and
        // plays "drawerClose" on that object's Animation.
        Animation& anim = need<Animation>(this->*c.door);
        anim.stop();  // whatever it was doing, it now closes from the start of the clip
        anim.play(c.clip);
    }
}

void resetDay::declare(ClassDecl<resetDay>& d) {
    declareFields(d);
    d.method("resetDays", &resetDay::resetDays);
}

MORGLA_REGISTER(resetDay)

}  // namespace morgla
