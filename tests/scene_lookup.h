// Objects and components of a loaded scene by path, for the tests that play in the real house: a
// path the scene lacks fails the test with the path, not with a null pointer.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/engine.h"

namespace testing_support {

inline morgla::GameObject& objectAt(morgla::Engine& engine, const std::string& path) {
    morgla::GameObject* o = engine.scene().byPath(path);
    if (!o) throw std::runtime_error("the house has no " + path);
    return *o;
}

template <class T>
T& componentAt(morgla::Engine& engine, const std::string& path) {
    T* c = objectAt(engine, path).getComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
}

}  // namespace testing_support
