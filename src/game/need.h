// Reaching a component that the scene must provide. A missing object or component is a fault of
// the scene: the lookup throws NullReferenceError, which ends the current call (or timed
// sequence) with one line on standard error naming what was missing, and the game goes on.
#pragma once

#include <string>

#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace morgla {

template <class T>
std::string registeredName() {
    const ClassInfo* info = ClassRegistry::instance().find(typeid(T));
    return info ? info->name : "component";
}

template <class T>
T& need(GameObject* o) {
    if (!o)
        throw NullReferenceError("null reference (no object where a " + registeredName<T>() + " was needed)");
    T* c = o->getComponent<T>();
    if (!c) throw NullReferenceError("no " + registeredName<T>() + " on " + o->path());
    return *c;
}

template <class T>
T& need(const Ref<GameObject>& o) {
    return need<T>(o.get());
}

// On the object of a component.
template <class T>
T& need(const Component& c) {
    return need<T>(&c.gameObject());
}

}  // namespace morgla
