// The persistent settings store: 32-bit whole numbers by key; a key never written reads 0.
//
// The store is a JSON object of key -> whole number, readable and editable by hand, kept in
// $XDG_CONFIG_HOME/morgla/settings.json (or ~/.config/morgla/settings.json) unless --settings
// names another file. Every write is stored at once and atomically: a temporary file in the same
// folder is written, flushed and renamed over the old one, so a crash at any moment leaves either
// the old or the new file. Writing the value already stored does nothing. A file that cannot be
// read as such an object is kept aside under a new name, reported once on standard error, and the
// game goes on with defaults. A write that fails throws SettingsError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace morgla {

class SettingsError : public std::runtime_error {
  public:
    SettingsError() : std::runtime_error("Could not store preference value") {}
};

class SettingsStore {
  public:
    // Reads `file` if it exists. Never throws: a broken file is set aside.
    explicit SettingsStore(std::filesystem::path file);

    int32_t getInt(const std::string& key) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Stores at once; throws SettingsError if the file cannot be written (the value is not kept).
    void setInt(const std::string& key, int32_t value);

    const std::map<std::string, int32_t>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a broken file was set aside, if it was.
    const std::filesystem::path& setAside() const { return setAside_; }

    static std::filesystem::path defaultFile();

  private:
    void load();
    void save(const std::map<std::string, int32_t>& values) const;

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::map<std::string, int32_t> values_;
};

// The running game's store.
namespace Settings {
int32_t getInt(const std::string& key);
void setInt(const std::string& key, int32_t value);
bool hasKey(const std::string& key);
}  // namespace Settings

}  // namespace morgla
