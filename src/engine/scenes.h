// Loading scene files and switching scenes.
//
// The scene catalogue (assets/scenes/scenes.json) lists the scenes by name and names the first.
// A scene NAME is the file assets/scenes/NAME.json; templates are assets/scenes/templates/NAME.json.
// Loading happens at the end of the frame; a background load completes at the end of the next
// frame. Objects marked to survive a load (dontDestroyOnLoad) are carried over; when the new scene
// holds a surviving object of the same name, the new scene's object replaces the carried one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/fields.h"

namespace morgla {

// One problem found while loading: the file, the object path, the field and what is wrong.
struct LoadIssue {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    std::string text() const;  // "file: object path: field: message"
};

class LoadError : public std::runtime_error {
  public:
    explicit LoadError(std::vector<LoadIssue> issues);
    const std::vector<LoadIssue>& issues() const { return issues_; }

  private:
    std::vector<LoadIssue> issues_;
};

class AsyncLoad {
  public:
    bool isDone() const { return *done_; }
    std::shared_ptr<bool> done_ = std::make_shared<bool>(false);
};

namespace Scenes {
// Loads a scene of the catalogue at the end of this frame.
void load(const std::string& name);
// Loads a scene in the background; it becomes the running scene at the end of the next frame.
AsyncLoad loadAsync(const std::string& name);
// The running scene's name.
const std::string& current();
bool exists(const std::string& name);
std::vector<std::string> catalogue();
std::string first();
}  // namespace Scenes

// Where the assets are: $MORGLA_ASSETS, or the source tree's assets/ folder.
std::filesystem::path assetsDir();

// Checks every scene and template file: loads each into a scratch engine and collects all issues.
std::vector<LoadIssue> checkAllScenes();

}  // namespace morgla

namespace morgla {

// Asset kinds: how the loader tells whether an asset name exists. The defaults look for
// assets/sounds/NAME.wav|.ogg, assets/textures/NAME.png and assets/fonts/NAME.ttf (then the
// system's DejaVu fonts); a system may replace a kind's check (procedural textures).
void registerAssetKind(const std::string& kind, std::function<bool(const std::string& name)> exists);
bool assetExists(const std::string& kind, const std::string& name);

// A check of a scene file's "environment" values, registered by the system that reads them
// (gravity, fog, navigation settings): it adds one text per bad value, naming the key. Loading a
// scene and `morgla --check` report each one with the file's name.
using EnvironmentCheck = std::function<void(const json& environment, std::vector<std::string>& problems)>;
bool registerEnvironmentCheck(EnvironmentCheck check);
// The same for one section of "environment" ("render", "physics"...): the check gets the section's
// value, if the file has one, and each problem it returns is reported under "environment.SECTION".
bool registerEnvironmentCheck(const std::string& section,
                              std::function<std::vector<std::string>(const json& value)> check);

// Extra folders searched after assets/scenes (test fixtures): scene NAME is DIR/NAME.json,
// template NAME is DIR/templates/NAME.json.
void addSceneDir(const std::filesystem::path& dir);
std::filesystem::path sceneFile(const std::string& name);     // empty if there is none
std::filesystem::path templateFile(const std::string& name);  // empty if there is none

}  // namespace morgla
