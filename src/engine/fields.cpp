/*
 * Converts JSON numbers to C++ ones with range checks, and keeps the table of component classes by
 * name and by C++ type. Registration macros fill the table during static initialisation;
 * ClassRegistry::add takes the bare entry, and registerClass then appends fields and methods to it
 * in place. Lookups return null for an unknown name or type.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/scene.h"

namespace morgla {

// Writes into `out` as it goes, so a bad third number leaves the first two already replaced.
bool readFloats(const json& j, float* out, int n, FieldReader& r) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        r.error("expected a list of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            r.error("expected a list of " + std::to_string(n) + " numbers");
            return false;
        }
        if (!finiteFloat(j[i], out[i])) {
            r.error("number " + std::to_string(i + 1) + " is beyond the range of a float");
            return false;
        }
    }
    return true;
}

bool wholeNumberIn(const json& j, int64_t lo, int64_t hi, int64_t& out) {
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // The test for a negative `hi` comes first because its cast to unsigned would give a huge
        // limit. Once `u` is at most `hi`, casting it to signed cannot wrap: 2^63 against an int's
        // limits stops at the second test.
        if (hi < 0 || u > static_cast<uint64_t>(hi) || static_cast<int64_t>(u) < lo) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    // A number written as 3.0 is stored as floating point, so it is refused too.
    if (!j.is_number_integer()) return false;
    int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool finiteFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Checked before narrowing: 1e39 is finite as a double but beyond a float's largest, about
    // 3.4e38. `out` keeps its old value on failure.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

const FieldInfo* ClassInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

ClassRegistry& ClassRegistry::instance() {
    // Built on the first call, so registrations in different .cpp files may run in any order.
    static ClassRegistry r;
    return r;
}

ClassInfo& ClassRegistry::add(ClassInfo info) {
    if (byName_.count(info.name)) throw std::logic_error("component class registered twice: " + info.name);
    // On the heap, so the address held by byType_ and by the caller outlives the move into
    // byName_, which owns the entry.
    auto p = std::make_unique<ClassInfo>(std::move(info));
    ClassInfo& ref = *p;
    byType_[ref.type] = &ref;
    byName_[ref.name] = std::move(p);
    return ref;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [n, i] : byName_) out.push_back(i.get());
    return out;
}

json ClassRegistry::describe() const {
    json classes = json::object();
    for (auto& [name, info] : byName_) {
        // This component belongs to no object, so constructors and property getters must work
        // without one.
        std::unique_ptr<Component> fresh = info->create();
        json fields = json::array();
        for (auto& f : info->fields) {
            json j{{"name", f.name}, {"type", f.type}};
            if (!f.elementType.empty()) j["element"] = f.elementType;
            j["default"] = f.write(*fresh);
            j["reference"] = f.isReference;
            j["mayBeEmpty"] = f.mayBeEmpty;
            fields.push_back(std::move(j));
        }
        json methods = json::array();
        for (auto& m : info->methods) methods.push_back(m.name);
        classes[name] = {{"behaviour", info->isBehaviour},
                         {"declaredAhead", info->declaredAhead},
                         {"fields", std::move(fields)},
                         {"methods", std::move(methods)}};
    }
    // The loader reads "enabled" on every component, whatever its class declares.
    json common = json::array({json{{"name", "enabled"}, {"type", "bool"}, {"default", true}}});
    return {{"common", std::move(common)}, {"classes", std::move(classes)}};
}

}  // namespace morgla
