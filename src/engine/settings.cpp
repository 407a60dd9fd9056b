#include "engine/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/files_internal.h"

namespace morgla {

namespace fs = std::filesystem;

fs::path SettingsStore::defaultFile() {
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".config";
    else
        base = ".";
    return base / "morgla" / "settings.json";
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) load();
}

void SettingsStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string problem;
    std::map<std::string, int32_t> values;
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
    } else {
        nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (auto& [k, v] : j.items()) {
                if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                    v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                    problem = "has a value for \"" + k + "\" that is not a 32-bit whole number";
                    break;
                }
                values[k] = static_cast<int32_t>(v.get<int64_t>());
            }
        }
    }
    if (problem.empty()) {
        values_ = std::move(values);
        return;
    }
    setAside_ = files::setAside(file_);
    std::cerr << "morgla: the settings file " << file_ << " " << problem << "; "
              << (setAside_.empty() ? std::string("it could not be moved aside")
                                    : "it was kept as " + setAside_.string())
              << "; starting with default settings\n";
}

int32_t SettingsStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SettingsStore::setInt(const std::string& key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    auto next = values_;
    next[key] = value;
    if (!file_.empty()) save(next);
    values_ = std::move(next);
}

void SettingsStore::save(const std::map<std::string, int32_t>& values) const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) j[k] = v;
    if (!files::writeAtomically(file_, j.dump(2) + "\n")) throw SettingsError();
}

}  // namespace morgla
