// Looking things up in the scene dump a headless run writes (`--dump`): an object by its path, and
// the fields of one of its behaviours. A name that is not there is a test error naming it.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace testing_support {

inline const nlohmann::json& objectIn(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path) return o;
    throw std::runtime_error("no " + path + " in the dump");
}

inline const nlohmann::json& fields(const nlohmann::json& dump, const std::string& path,
                                    const std::string& cls) {
    for (const nlohmann::json& b : objectIn(dump, path)["behaviours"])
        if (b["class"] == cls) return b["fields"];
    throw std::runtime_error("no " + cls + " on " + path + " in the dump");
}

}  // namespace testing_support
