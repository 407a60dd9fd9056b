// Setting a plain field of another behaviour by its class and field name, through the class's
// declaration table. The hand uses it to tell the enemies' state that the security key is gone
// without depending on their headers; the capture and the day end use it to tell behaviours
// whose rules come with other parts of the game (the ladder, the door ray, the bear-trap effects,
// the knock-out controllers, the hiding places): where such a behaviour is not in the scene yet,
// nothing happens.
#pragma once

#include <string>

#include "engine/scene.h"

namespace morgla {

// Sets `field` of the first component of class `className` on `object` to `value` (a bool,
// number or text as the field's type wants). Returns false, changing nothing, when the object
// has no such component or the class no such field; throws std::invalid_argument when the value
// does not fit the field's type.
bool setFieldOf(GameObject& object, const std::string& className, const std::string& field,
                const json& value);
// The value of `field` of the first component of class `className` on `object` (as the state
// dump writes it), or null when there is no such component or field.
json fieldOf(const GameObject& object, const std::string& className, const std::string& field);

// Sets `field` on every behaviour of `object` whose class declares it (a family of classes
// sharing a field, as the hiding places do). Returns how many were set.
int setFieldOnAny(GameObject& object, const std::string& field, const json& value);

// Calls `method` of the first component of class `className` on `object`; false when there is
// no such component or method.
bool callOn(GameObject& object, const std::string& className, const std::string& method);

}  // namespace morgla

namespace morgla {

// Sets `field` on the first component of `object` whose class declares it (a family of classes
// that share a flag, such as the under-bed views). False if none does.
bool setFieldOfAny(GameObject& object, const std::string& field, const json& value);

// Calls a declared method of the first component of class `className` on `object`. False,
// calling nothing, when there is no such component or method (its class comes later).
bool callOf(GameObject& object, const std::string& className, const std::string& method);

}  // namespace morgla
