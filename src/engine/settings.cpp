/*
 * Keeps whole-number settings in a map in memory and mirrors it to a JSON file. The constructor
 * clears leftover temporaries and loads the file once; after that reads come from the map alone,
 * and a changed value rewrites the whole file. Trouble with the file costs persistence, not the
 * run: bad content leaves the map empty, and a failed save leaves the new value in it.
 */
#include "engine/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/files_internal.h"

namespace morgla {

namespace fs = std::filesystem;

// An empty variable counts as unset: xdg "" with home "/home/u" gives
// /home/u/.config/morgla/settings.json. An xdg folder is used without adding .config.
fs::path SettingsStore::defaultFileFrom(const char* xdg, const char* home, const char* passwordHome) {
    fs::path base;
    if (xdg && *xdg)
        base = xdg;
    else if (home && *home)
        base = fs::path(home) / ".config";
    else if (passwordHome && *passwordHome)
        base = fs::path(passwordHome) / ".config";
    else
        return {};
    return base / "morgla" / "settings.json";
}

fs::path SettingsStore::defaultFile() {
    const struct passwd* pw = ::getpwuid(::getuid());
    fs::path f =
        defaultFileFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), pw ? pw->pw_dir : nullptr);
    if (f.empty())
        throw SettingsError(
            "there is no place for the settings: neither XDG_CONFIG_HOME nor HOME is set and the user has "
            "no home folder; name a settings file with --settings FILE");
    return f;
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    // An empty path makes a store that lives in memory only; setInt skips saving for it too.
    if (file_.empty()) return;
    files::removeStaleTemporaries(file_);
    load();
}

void SettingsStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    if (fs::is_directory(file_, ec)) {
        // Not ours to move: the values stay in memory and the first write reports the folder.
        std::cerr << "morgla: the settings file " << file_
                  << " is a folder, not a file; starting with default "
                  << "settings\n";
        return;
    }
    std::ifstream in(file_);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string problem;
    // Gathered apart from values_, so one bad entry rejects the whole file instead of leaving half
    // of it loaded.
    std::map<std::string, int32_t> values;
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
    } else {
        // With exceptions off, malformed text, an empty file included, comes back as a discarded
        // value.
        nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (auto& [k, v] : j.items()) {
                // Unsigned values are tested apart because one beyond the int64_t range would
                // change in get<int64_t>. 2147483648 is refused, -2147483648 is accepted, and 3.0
                // is refused as a float.
                bool whole = v.is_number_unsigned()
                                 ? v.get<uint64_t>() <= INT32_MAX
                                 : v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
                                       v.get<int64_t>() <= INT32_MAX;
                if (!whole) {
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
    // A first write of 0 still goes through, so that hasKey turns true for it.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    // The map changes first and is saved whole, so a later write that succeeds also stores values
    // an earlier failure left in memory only.
    if (file_.empty() || save(values_)) {
        saveProblem_.clear();
        return;
    }
    std::error_code ec;
    saveProblem_ = fs::is_directory(file_, ec) ? "it is a folder" : std::string(std::strerror(errno));
    // saveProblem_ follows each failure, but reported_ is never reset, so later failures stay
    // quiet even after a save has worked in between.
    if (reported_) return;
    reported_ = true;
    std::cerr << "morgla: cannot save the settings to " << file_ << " (" << saveProblem_
              << "); the game goes on and keeps them until it ends\n";
    if (onSaveFailure)
        onSaveFailure("Settings cannot be saved to " + file_.string() + " (" + saveProblem_ +
                      "): changes last until you quit");
}

bool SettingsStore::save(const std::map<std::string, int32_t>& values) const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) j[k] = v;
    return files::writeAtomically(file_, j.dump(2) + "\n");
}

}  // namespace morgla
