/*
 * Reads, writes and calls members of components by name, going through the declaration table of
 * each class. A name that is not found ends quietly in false, null or 0, while a value that does
 * not fit throws. The setters that search a whole object look for components declaring the field,
 * then leave the write to `setFieldOf`.
 */
#include "game/common/fieldAccess.h"

#include <stdexcept>

namespace morgla {

namespace {
// Reads a plain value; plain fields never resolve objects, templates or assets.
class PlainValue : public FieldReader {
  public:
    // Stays empty while the read succeeds; `setFieldOf` takes any text here as a failed read.
    std::string problem;
    void error(const std::string& message) override { problem = message; }
    // An object reference is refused at once and the callback is never run, so a field of that
    // kind ends in the exception of `setFieldOf`.
    void resolveObject(const std::string&, std::function<void(GameObject*)>) override {
        problem = "only plain fields can be set by name";
    }
    bool templateExists(const std::string&) override { return false; }
    bool assetExists(const std::string&, const std::string&) override { return false; }
};
}  // namespace

bool setFieldOf(GameObject& object, const std::string& className, const std::string& field,
                const json& value) {
    Component* c = object.getComponent(className);
    if (!c) return false;
    const FieldInfo* f = c->classInfo().field(field);
    if (!f) return false;
    PlainValue reader;
    f->read(*c, value, reader);
    // The reader only records an error, so it has to be checked after the read and turned into the
    // exception here.
    if (!reader.problem.empty()) throw std::invalid_argument(className + "." + field + ": " + reader.problem);
    return true;
}

bool setFieldOfAny(GameObject& object, const std::string& field, const json& value) {
    // The search ends at the first component that declares the field, even if later ones declare
    // it too.
    for (auto& c : object.components())
        if (c->classInfo().field(field)) return setFieldOf(object, c->className(), field, value);
    return false;
}

bool callOf(GameObject& object, const std::string& className, const std::string& method) {
    Component* c = object.getComponent(className);
    return c && invoke(*c, method);
}

json fieldOf(const GameObject& object, const std::string& className, const std::string& field) {
    const Component* c = object.getComponent(className);
    if (!c) return nullptr;
    const FieldInfo* f = c->classInfo().field(field);
    return f ? f->write(*c) : json(nullptr);
}

}  // namespace morgla

namespace morgla {

int setFieldOnAny(GameObject& object, const std::string& field, const json& value) {
    int n = 0;
    // A value that does not fit throws out of this loop, and components handled before it keep
    // their new value.
    for (const auto& c : object.components())
        if (c->classInfo().field(field) && setFieldOf(object, c->className(), field, value)) ++n;
    return n;
}

bool callOn(GameObject& object, const std::string& className, const std::string& method) {
    Component* c = object.getComponent(className);
    return c && invoke(*c, method);
}

}  // namespace morgla
