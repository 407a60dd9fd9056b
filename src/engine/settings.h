// The persistent settings store: 32-bit whole numbers by key; a key never written reads 0.
//
// The store is a JSON object of key -> whole number, readable and editable by hand, kept in
// $XDG_CONFIG_HOME/morgla/settings.json (or ~/.config/morgla/settings.json) unless --settings
// names another file. Every write is stored at once and atomically: a temporary file in the same
// folder is written, flushed and renamed over the old one, so a crash at any moment leaves either
// the old or the new file; temporary files such a crash left are removed at start. A symbolic
// link is written through. Writing the value already stored does nothing. A file that cannot be
// read as such an object is kept aside under a new name, reported once on standard error, and the
// game goes on with defaults. A write that fails (a full disk, a read-only folder) keeps the value
// for the rest of the run: the first such failure is reported once, on standard error and to
// `onSaveFailure` (the engine shows it on screen), and the game goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace morgla {

// There is no place for the settings file (no home folder at all).
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SettingsStore {
  public:
    // Reads `file` if it exists. Never throws: a broken file is set aside.
    explicit SettingsStore(std::filesystem::path file);

    int32_t getInt(const std::string& key) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Stores at once; a value that cannot be written is still kept in memory (see above).
    void setInt(const std::string& key, int32_t value);

    const std::map<std::string, int32_t>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a broken file was set aside, if it was.
    const std::filesystem::path& setAside() const { return setAside_; }
    // Why the latest write failed ("" while every write has been stored).
    const std::string& saveProblem() const { return saveProblem_; }
    // Called once, with a sentence for the player, at the first write that fails.
    std::function<void(const std::string&)> onSaveFailure;

    // The default file: from XDG_CONFIG_HOME, else HOME, else the user's home folder in the
    // password database. Throws SettingsError when there is none of them.
    static std::filesystem::path defaultFile();
    // The same from given places (null or empty for none); empty if there is no place at all.
    static std::filesystem::path defaultFileFrom(const char* xdgConfigHome, const char* home,
                                                 const char* passwordHome);

  private:
    void load();
    bool save(const std::map<std::string, int32_t>& values) const;

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::map<std::string, int32_t> values_;
    std::string saveProblem_;
    bool reported_ = false;
};

// The running game's store.
namespace Settings {
int32_t getInt(const std::string& key);
void setInt(const std::string& key, int32_t value);
bool hasKey(const std::string& key);
}  // namespace Settings

}  // namespace morgla
