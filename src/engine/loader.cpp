// Scene and template files: building objects from JSON, copies, and the file check.
//
// An object entry:
//   { "name": "Door", "tag": "innerdoorClosed", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "survives": false,                       // kept across scene loads
//     "components": [ { "type": "BoxCollider", "enabled": true, "size": [1, 2, 0.1] } ],
//     "children": [ ... ] }
// An instance of a template: { "template": "Door", "name": ..., transform ..., "children": [...],
//   "set": { "Hinge/Leaf": { "openDoors": { "locked": true } } } }   ("" is the instance's root)
// Object references are paths from the file's roots; inside a template file they are paths from
// the template's root ("." is the root itself).
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "engine/engine_internal.h"

namespace morgla {

// Walks a slash-separated path down from the given objects. The callers choose the list: a scene's
// roots, or a template root's children, in which case the root's own name is not part of the path.
GameObject* pathFrom(const std::vector<GameObject*>& roots, std::string_view path);  // scene.cpp

// Joins the known parts with ": " and drops the empty ones. File "a.json", path "Door", field
// "Hinge.speed" and message "must be set" give "a.json: Door: Hinge.speed: must be set"; without a
// path or field, "a.json: must be set".
std::string LoadIssue::text() const {
    std::string s = file;
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

// One issue per line, with the newline put before every issue but the first, so the text has no
// trailing newline.
static std::string joinIssues(const std::vector<LoadIssue>& issues) {
    std::string s;
    for (auto& i : issues) s += (s.empty() ? "" : "\n") + i.text();
    return s;
}

// The base class is initialised before the member, so joinIssues reads the list before it is moved
// into issues_. what() therefore carries the full text, and issues() the separate entries.
LoadError::LoadError(std::vector<LoadIssue> issues)
    : std::runtime_error(joinIssues(issues)), issues_(std::move(issues)) {}

// ---- Asset and template lookup ------------------------------------------------------------------

std::filesystem::path assetsDir() {
    // A variable that is set but empty counts as unset. The environment is read on every call, so
    // the folder is not fixed at start-up.
    if (const char* env = std::getenv("MORGLA_ASSETS"); env && *env) return env;
    return std::filesystem::path(MORGLA_SOURCE_DIR) / "assets";
}

// Whether a file is there; a name the system refuses (too long, say) is simply not there.
static bool fileThere(const std::filesystem::path& p) {
    // The error_code overload reports a failure as false instead of throwing, so callers can probe
    // odd names without a try block.
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// The table is a function-local static, filled on first use. A registration that runs during
// static initialisation in another source file therefore finds it ready, whatever the order of the
// files.
static std::map<std::string, std::function<bool(const std::string&)>>& assetKinds() {
    static std::map<std::string, std::function<bool(const std::string&)>> kinds = [] {
        std::map<std::string, std::function<bool(const std::string&)>> k;
        k["sound"] = [](const std::string& n) {
            auto d = assetsDir() / "sounds";
            return fileThere(d / (n + ".wav")) || fileThere(d / (n + ".ogg"));
        };
        k["texture"] = [](const std::string& n) {
            return fileThere(assetsDir() / "textures" / (n + ".png"));
        };
        k["font"] = [](const std::string& n) {
            return fileThere(assetsDir() / "fonts" / (n + ".ttf")) ||
                   fileThere("/usr/share/fonts/truetype/dejavu/" + n + ".ttf");
        };
        return k;
    }();
    return kinds;
}

// Assigning through the key replaces an earlier test of the same kind, the built-in sound, texture
// and font tests included.
void registerAssetKind(const std::string& kind, std::function<bool(const std::string&)> exists) {
    assetKinds()[kind] = std::move(exists);
}

// A kind nobody registered gives false, the same answer as a missing asset.
bool assetExists(const std::string& kind, const std::string& name) {
    auto it = assetKinds().find(kind);
    return it != assetKinds().end() && it->second(name);
}

static std::vector<std::filesystem::path>& sceneDirs() {
    static std::vector<std::filesystem::path> dirs;
    return dirs;
}
// Folders keep the order in which they were added, which is the order findIn searches them. Adding
// one a second time changes nothing.
void addSceneDir(const std::filesystem::path& dir) {
    auto& d = sceneDirs();
    if (std::find(d.begin(), d.end(), dir) == d.end()) d.push_back(dir);
}

// Names are plain file stems: nothing in a name may lead out of the scene folders.
static bool plainName(const std::string& name) {
    // Both slash kinds are refused on every platform, so "../x" and "a\b" fail while a stem such
    // as "House.old" passes. The empty name is refused too, since it would turn into the file
    // ".json".
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

// Shared lookup for scenes and templates. An empty path is the answer both for a refused name and
// for a file found nowhere; templateExists and buildTemplate test for exactly that.
static std::filesystem::path findIn(const std::string& name, const char* sub) {
    if (!plainName(name)) return {};
    // The assets folder comes first, so a scene or template there wins over one of the same name
    // in an added folder.
    std::vector<std::filesystem::path> dirs{assetsDir() / "scenes"};
    dirs.insert(dirs.end(), sceneDirs().begin(), sceneDirs().end());
    for (auto& d : dirs) {
        // An empty sub means the folder itself; otherwise the file is looked for in that subfolder
        // of each scene folder.
        auto p = (*sub ? d / sub : d) / (name + ".json");
        if (fileThere(p)) return p;
    }
    return {};
}

std::filesystem::path sceneFile(const std::string& name) {
    return findIn(name, "");
}
std::filesystem::path templateFile(const std::string& name) {
    return findIn(name, "templates");
}

// Checks of "environment": a section's check sees only its section's value ("" = all of it).
struct SectionCheck {
    std::string section;
    std::function<std::vector<std::string>(const json&)> check;
};
static std::vector<SectionCheck>& environmentChecks() {
    static std::vector<SectionCheck> checks;
    return checks;
}
// Wraps a check that appends to a list into one that returns its list, under the empty section
// name. Both forms then sit in one table and buildScene runs them in one loop. The result is true
// in every case, so a call can serve as the initialiser of a variable.
bool registerEnvironmentCheck(EnvironmentCheck check) {
    environmentChecks().push_back({"", [check](const json& env) {
                                       std::vector<std::string> problems;
                                       check(env, problems);
                                       return problems;
                                   }});
    return true;
}
bool registerEnvironmentCheck(const std::string& section,
                              std::function<std::vector<std::string>(const json& value)> check) {
    environmentChecks().push_back({section, std::move(check)});
    return true;
}

bool Engine::templateExists(const std::string& name) const {
    return !templateFile(name).empty();
}

// Deepest nesting of lists and objects a file may have: the builder and the copies of raw data
// walk the nesting, and the house needs a few dozen levels.
constexpr int kMaxJsonDepth = 200;

static size_t lineAt(const std::string& text, size_t byte) {
    return 1 + std::count(text.begin(), text.begin() + std::min(text.size(), byte), '\n');
}

// The byte where the nesting first goes deeper than kMaxJsonDepth, or npos.
static size_t tooDeepAt(const std::string& text) {
    // A plain scan of the raw text, done before parsing. It counts brackets of both kinds together
    // and does not check that they match; malformed text is left for the parser to report.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // An escape takes the next character with it, so \" does not end the string and the
            // brackets after it are still seen as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 200th open bracket still passes; the 201st returns its own position, from which
            // the caller works out the line.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// Reads a JSON file; problems become issues naming the file (and the line of a syntax error).
static bool readJson(const std::filesystem::path& file, json& out, std::vector<LoadIssue>& issues) {
    std::error_code ec;
    // Tested first because on Linux a folder may open like a file and fail only when read, which
    // would give a less helpful message.
    if (std::filesystem::is_directory(file, ec)) {
        issues.push_back({file.string(), "", "", "is a folder, not a JSON file"});
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        issues.push_back({file.string(), "", "", "cannot open the file"});
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        issues.push_back({file.string(), "", "", "cannot read the file"});
        return false;
    }
    std::string text = ss.str();
    // Must come before the parse, so that a document nested too deeply is never built as a json
    // value.
    if (size_t at = tooDeepAt(text); at != std::string::npos) {
        issues.push_back({file.string(), "", "",
                          "line " + std::to_string(lineAt(text, at)) +
                              ": lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                              " levels"});
        return false;
    }
    try {
        out = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so this handler has to stand before the
        // general one to keep its exact byte position.
        issues.push_back(
            {file.string(), "", "", "line " + std::to_string(lineAt(text, e.byte)) + ": " + e.what()});
        return false;
    } catch (const json::exception& e) {
        // A number too large for a double: the message quotes it, which finds its line.
        std::string what = e.what();
        // Stays empty if the message quotes nothing or the quoted text is not in the file; the
        // issue is then reported without a line. Otherwise the line is that of the first place
        // where the quoted text occurs.
        std::string where;
        size_t q1 = what.find('\''), q2 = what.rfind('\'');
        if (q1 != std::string::npos && q2 > q1) {
            size_t at = text.find(what.substr(q1 + 1, q2 - q1 - 1));
            if (at != std::string::npos) where = "line " + std::to_string(lineAt(text, at)) + ": ";
        }
        issues.push_back({file.string(), "", "", where + "a number is too large: " + what});
        return false;
    }
}

// ---- Building -----------------------------------------------------------------------------------

namespace {

// A reference read from the file but not looked up yet. It keeps the object path and field where
// it was written, because by the time it is resolved the builder's own path_ and field_ have moved
// on.
struct Pending {
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string objectPath;
    std::string field;
};

// Builds the objects of one file and resolves the references written in it.
class FileBuild : public FieldReader {
  public:
    // The issue list is held by reference and shared with the builds of nested templates, so one
    // load gathers the problems of all its files. depth is the number of template files this one
    // is nested in.
    FileBuild(Engine& engine, Scene& scene, std::string file, std::vector<LoadIssue>& issues, int depth)
        : engine_(engine), scene_(scene), file_(std::move(file)), issues_(issues), depth_(depth) {}

    // Stamps the message with the current path_ and field_. Code that reads a value must set both
    // first, or the issue points at the wrong place. Reporting does not stop the build, so one run
    // can find many problems.
    void error(const std::string& message) override { issues_.push_back({file_, path_, field_, message}); }
    // Only queues the path. The target may stand later in the file than the reference, so nothing
    // can be looked up until all objects exist.
    void resolveObject(const std::string& path, std::function<void(GameObject*)> assign) override {
        pending_.push_back({path, std::move(assign), path_, field_});
    }
    bool templateExists(const std::string& name) override { return engine_.templateExists(name); }
    bool assetExists(const std::string& kind, const std::string& name) override {
        return morgla::assetExists(kind, name);
    }

    // Builds one object entry (and its subtree) under `parent` (null: a root of the scene).
    GameObject* build(const json& j, GameObject* parent, const std::string& parentPath);

    // Resolves paths: from the scene's roots, or from `templateRoot` inside a template file.
    void resolve(GameObject* templateRoot) {
        // Call this once, after the last build() of the file. Putting back the stored path and
        // field makes a failed lookup name the component that holds the reference; its assign is
        // then not called and the field stays as it was.
        for (auto& p : pending_) {
            path_ = p.objectPath;
            field_ = p.field;
            GameObject* o = nullptr;
            if (templateRoot)
                o = (p.path == "." || p.path.empty()) ? templateRoot : pathFromTemplate(templateRoot, p.path);
            else
                o = pathFrom(scene_.roots(), p.path);
            if (!o) {
                error("no object at \"" + p.path + "\"");
                continue;
            }
            p.assign(o);
        }
        pending_.clear();
    }

    // In order of building: an object's own components come before those of its children, and a
    // nested template's components before the ones its instance adds. finishBuild and the onLoaded
    // calls go through the list in this order.
    std::vector<std::pair<Component*, std::string>> built;  // component and its object's path

  private:
    // Starts at the root's children, so inside a template "Leaf" is right and "Door/Leaf" is not
    // when Door is the root.
    static GameObject* pathFromTemplate(GameObject* root, const std::string& path) {
        return pathFrom(root->children(), path);
    }
    void readComponent(GameObject& o, const json& cj);
    void applySet(GameObject& root, const json& set);
    void applyCommon(GameObject& o, const json& j, bool isTemplateInstance);

    // path_ and field_ form the cursor that error() and resolveObject() read. depth_ guards
    // against templates that contain themselves, and pending_ belongs to this one file.
    Engine& engine_;
    Scene& scene_;
    std::string file_;
    std::vector<LoadIssue>& issues_;
    int depth_;
    std::string path_, field_;
    std::vector<Pending> pending_;
};

// Every key an object entry may have. A key missing here is reported by applyCommon as unknown, so
// a new key must be added both here and where it is read.
static const std::set<std::string> kObjectKeys = {"name",     "tag",        "layer",    "active",
                                                  "position", "rotation",   "scale",    "survives",
                                                  "children", "components", "template", "set"};

// Applies the keys that plain objects and template instances share. For an instance it runs after
// the template is built, so a key given here overrides the template's value and an absent key
// leaves it alone.
void FileBuild::applyCommon(GameObject& o, const json& j, bool isInstance) {
    field_ = "";
    for (auto& [k, v] : j.items())
        if (!kObjectKeys.count(k)) error("unknown key \"" + k + "\"");
    if (j.contains("name")) {
        if (j["name"].is_string())
            o.setName(j["name"].get<std::string>());
        else
            error("\"name\" must be a text");
    } else if (!isInstance) {
        error("an object needs a \"name\"");
    }
    // Names the key in field_ while the numbers are read, so that errors from readFloats point at
    // it, and clears it afterwards. The setter runs only if the read succeeds; a bad value leaves
    // the transform as it was.
    auto readVec = [&](const char* key, auto apply) {
        if (!j.contains(key)) return;
        field_ = key;
        Vec3 v{0, 0, 0};
        if (readFloats(j[key], &v.x, 3, *this)) apply(v);
        field_ = "";
    };
    if (j.contains("tag")) {
        if (j["tag"].is_string())
            o.setTag(j["tag"].get<std::string>());
        else
            error("\"tag\" must be a text");
    }
    if (j.contains("layer")) {
        int64_t layer = 0;
        if (wholeNumberIn(j["layer"], 0, 31, layer))
            o.setLayer(static_cast<int>(layer));
        else
            error("\"layer\" must be a whole number from 0 to 31");
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            o.setActive(j["active"].get<bool>());
        else
            error("\"active\" must be true or false");
    }
    // Only true has an effect. False leaves the object as it is and does not undo a survives set
    // by the template.
    if (j.contains("survives")) {
        if (j["survives"].is_boolean() && j["survives"].get<bool>()) o.dontDestroyOnLoad();
    }
    readVec("position", [&](Vec3 v) { o.transform().setLocalPosition(v); });
    readVec("rotation", [&](Vec3 v) { o.transform().setLocalRotation(math::euler(v)); });
    readVec("scale", [&](Vec3 v) { o.transform().setLocalScale(v); });
}

// Adds one component and fills its fields straight from the entry. A bad field is reported and
// skipped and the rest are still read, so the component may be half filled until the caller acts
// on the issues.
void FileBuild::readComponent(GameObject& o, const json& cj) {
    field_ = "";
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        error("a component needs a \"type\"");
        return;
    }
    std::string type = cj["type"].get<std::string>();
    const ClassInfo* info = ClassRegistry::instance().find(type);
    if (!info) {
        field_ = type;
        error("unknown component or behaviour \"" + type + "\"");
        field_ = "";
        return;
    }
    // The component is attached before its fields are read, because the readers write into the
    // live object. It is recorded with path_ at once, so finishBuild also checks components that
    // had field errors.
    Component& c = o.addComponent(*info);
    built.push_back({&c, path_});
    for (auto& [k, v] : cj.items()) {
        if (k == "type") continue;
        field_ = type + "." + k;
        // Handled before the field lookup, since it is set through the component's setter and not
        // through the class's field table.
        if (k == "enabled") {
            if (v.is_boolean())
                c.setEnabled(v.get<bool>());
            else
                error("expected true or false");
            continue;
        }
        // The class's own field table decides which keys are known, so a misspelt key becomes an
        // issue and is not silently ignored.
        const FieldInfo* f = info->field(k);
        if (!f) {
            error("unknown field");
            continue;
        }
        f->read(c, v, *this);
    }
    field_ = "";
}

// Changes components the template has already built and never adds any. References written here
// are queued in this file's builder, so they are looked up from the outer file's roots and
// assigned after the template's own references.
void FileBuild::applySet(GameObject& root, const json& set) {
    if (!set.is_object()) return error("\"set\" must map object paths to components");
    for (auto& [path, comps] : set.items()) {
        // Both "" and "." mean the instance's root; other paths start at its children, as they do
        // inside the template file.
        GameObject* target = path.empty() || path == "." ? &root : pathFrom(root.children(), path);
        std::string saved = path_;
        if (!target) {
            field_ = "set";
            error("no object \"" + path + "\" in the template");
            continue;
        }
        // Extends the instance's path for the errors below: "House/Door" with the key "Leaf"
        // reports as "House/Door/Leaf". The saved path must be put back on each way out, or the
        // next key would be appended to this one.
        path_ = saved + (path.empty() || path == "." ? "" : "/" + path);
        if (!comps.is_object()) {
            error("expected components by class name");
            path_ = saved;
            continue;
        }
        for (auto& [cls, fields] : comps.items()) {
            Component* c = target->getComponent(cls);
            field_ = cls;
            if (!c) {
                error("the object has no component \"" + cls + "\"");
                continue;
            }
            if (!fields.is_object()) {
                error("expected fields by name");
                continue;
            }
            for (auto& [k, v] : fields.items()) {
                field_ = cls + "." + k;
                if (k == "enabled") {
                    if (v.is_boolean())
                        c->setEnabled(v.get<bool>());
                    else
                        error("expected true or false");
                    continue;
                }
                const FieldInfo* f = c->classInfo().field(k);
                if (!f)
                    error("unknown field");
                else
                    f->read(*c, v, *this);
            }
        }
        path_ = saved;
        field_ = "";
    }
}

GameObject* buildTemplate(Engine& engine, Scene& scene, const std::string& name, GameObject* parent,
                          std::vector<LoadIssue>& issues, int depth,
                          std::vector<std::pair<Component*, std::string>>* built);

// Deepest chain of parents an object may have, templates' objects included: the scene walks
// the hierarchy by recursion.
constexpr int kMaxObjectDepth = 128;

// Builds an entry in a fixed order: the object or template instance, its own keys, components,
// set, then children. Because set comes before the children, it cannot reach objects listed in
// this entry's "children". Null means nothing was made; the reason is in the issues or, for a
// missing template, added here.
GameObject* FileBuild::build(const json& j, GameObject* parent, const std::string& parentPath) {
    if (!j.is_object()) {
        path_ = parentPath;
        field_ = "";
        error("an object entry must be a JSON object");
        return nullptr;
    }
    // Used in error paths and for a plain object's creation. An instance without a name is listed
    // under its template's name, and "?" marks an entry that has neither.
    std::string name = "?";
    if (j.contains("name") && j["name"].is_string())
        name = j["name"].get<std::string>();
    else if (!j.contains("name") && j.contains("template") && j["template"].is_string())
        name = j["template"].get<std::string>();
    path_ = parentPath.empty() ? name : parentPath + "/" + name;
    field_ = "";

    // Counts the ancestors in the live scene and not the nesting in this file, so levels add up
    // across templates. An object with 127 parents is built; one with 128 is refused.
    int depth = 0;
    for (Transform* p = parent ? &parent->transform() : nullptr; p; p = p->parent()) ++depth;
    if (depth >= kMaxObjectDepth) {
        error("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    GameObject* o = nullptr;
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            error("\"template\" must be a template name");
            return nullptr;
        }
        std::string t = j["template"].get<std::string>();
        // A scene has depth 0 and each nested template one more, so files down to depth 17 are
        // built and an instance inside that last one is refused. This ends the recursion of a
        // template that contains itself.
        if (depth_ > 16) {
            error("templates nest too deep (a template that contains itself?)");
            return nullptr;
        }
        // The template resolves its own references before returning. Its components are appended
        // to this file's built list, so the outermost caller checks them and calls onLoaded.
        o = buildTemplate(engine_, scene_, t, parent, issues_, depth_ + 1, &built);
        if (!o) {
            field_ = "template";
            error("no template named \"" + t + "\"");
            return nullptr;
        }
        // Paths of the instance's components are where the instance stands in this file.
        applyCommon(*o, j, true);
    } else {
        o = &scene_.create(name, parent);
        applyCommon(*o, j, false);
    }
    // Building children moves path_ on, so the object's own path is kept here and put back before
    // each later step.
    std::string myPath = path_;
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            error("\"components\" must be a list");
        } else {
            for (auto& cj : j["components"]) {
                path_ = myPath;
                readComponent(*o, cj);
            }
        }
    }
    if (j.contains("set")) {
        path_ = myPath;
        applySet(*o, j["set"]);
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            path_ = myPath;
            error("\"children\" must be a list");
        } else {
            for (auto& cj : j["children"]) build(cj, o, myPath);
        }
    }
    path_ = myPath;
    return o;
}

// Parsed template documents by full file path, kept until the program ends. A template file
// changed on disk after its first use is not read again.
std::map<std::string, json>& templateCache() {
    static std::map<std::string, json> cache;
    return cache;
}

GameObject* buildTemplate(Engine& engine, Scene& scene, const std::string& name, GameObject* parent,
                          std::vector<LoadIssue>& issues, int depth,
                          std::vector<std::pair<Component*, std::string>>* built) {
    // Each template file gets its own FileBuild, so its paths are resolved within the template and
    // cannot reach the scene around it. finishBuild and onLoaded are left to the caller, because
    // an instance's "set" may still fill fields left empty here.
    std::filesystem::path file = templateFile(name);
    if (file.empty()) return nullptr;
    auto& cache = templateCache();
    auto it = cache.find(file.string());
    // Only a successful parse is stored; a file that failed to read is tried and reported again at
    // the next use.
    if (it == cache.end()) {
        json j;
        if (!readJson(file, j, issues)) return nullptr;
        it = cache.emplace(file.string(), std::move(j)).first;
    }
    // This reference stays valid while nested templates add entries to the cache, because std::map
    // does not move its elements on insertion. A container that does would break the build below.
    const json& doc = it->second;
    FileBuild fb(engine, scene, file.string(), issues, depth);
    if (!doc.is_object() || !doc.contains("object")) {
        fb.error("a template file holds {\"template\": name, \"object\": {...}}");
        return nullptr;
    }
    GameObject* root = fb.build(doc["object"], parent, "");
    if (!root) return nullptr;
    // Done before the components are handed on, so the template's references are set by the time
    // the outer file applies its changes.
    fb.resolve(root);
    if (built) built->insert(built->end(), fb.built.begin(), fb.built.end());
    return root;
}

// Reports required references left empty and the components' own checks.
void finishBuild(const std::string& file, std::vector<std::pair<Component*, std::string>>& built,
                 std::vector<LoadIssue>& issues) {
    // Runs when all references of the load are resolved; earlier, a queued reference would still
    // look empty.
    for (auto& [c, path] : built) {
        const ClassInfo& info = c->classInfo();
        // A class marked declaredAhead is spared the test for empty fields, but its check() below
        // still runs.
        if (!info.declaredAhead) {
            for (auto& f : info.fields) {
                if (f.mayBeEmpty || !f.isEmpty(*c)) continue;
                std::string field = info.name + "." + f.name;
                // A reference whose path was not found is also empty and already has an issue. The
                // match needs the same file, path and "Class.field" spelling that the reader used;
                // it keeps "must be set" from being added to "no object at".
                bool reported = std::any_of(issues.begin(), issues.end(), [&](const LoadIssue& i) {
                    return i.file == file && i.objectPath == path && i.field == field;
                });
                if (!reported) issues.push_back({file, path, field, "must be set"});
            }
        }
        std::vector<std::string> problems;
        c->check(problems);
        for (auto& p : problems) issues.push_back({file, path, info.name, p});
    }
}

}  // namespace

// Builds a whole scene or throws LoadError with every issue found; the unfinished scene is freed
// by its unique_ptr. The caller owns the result. Activation is not announced here, only onLoaded
// is called.
std::unique_ptr<Scene> Engine::buildScene(const std::filesystem::path& file) {
    std::vector<LoadIssue> issues;
    json doc;
    if (!readJson(file, doc, issues)) throw LoadError(issues);
    auto scene = std::make_unique<Scene>(file.stem().string());
    FileBuild fb(*this, *scene, file.string(), issues, 0);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        fb.error("a scene file holds {\"scene\": name, \"environment\": {...}, \"objects\": [...]}");
        throw LoadError(issues);
    }
    if (doc.contains("environment")) {
        if (doc["environment"].is_object()) {
            scene->setEnvironment(doc["environment"]);
            const json& env = doc["environment"];
            // An empty section gets the whole environment, a named one only its value. A section
            // absent from the file is skipped, which also keeps the const lookup below from using
            // a missing key.
            for (auto& c : environmentChecks()) {
                if (!c.section.empty() && !env.contains(c.section)) continue;
                for (auto& p : c.check(c.section.empty() ? env : env[c.section]))
                    issues.push_back({file.string(), "",
                                      c.section.empty() ? "environment" : "environment." + c.section, p});
            }
        } else {
            fb.error("\"environment\" must be an object");
        }
    }
    // The old value is kept, not assumed to be false, so a build started within another load does
    // not end that load's state early.
    bool wasLoading = loading_;
    loading_ = true;
    for (auto& oj : doc["objects"]) fb.build(oj, nullptr, "");
    // All roots must exist first, since a reference may point at any object of the scene, even the
    // last one.
    fb.resolve(nullptr);
    finishBuild(file.string(), fb.built, issues);
    loading_ = wasLoading;
    if (!issues.empty()) throw LoadError(issues);
    // Reached only if there were no issues, so onLoaded sees objects whose fields and references
    // are complete.
    for (auto& [c, path] : fb.built) c->onLoaded();
    return scene;
}

// Makes a copy from a template file in the current scene. Unlike buildScene it does not throw
// LoadError for issues: they go to stderr and the result is null, so callers must test it.
GameObject* Engine::instantiateTemplate(const std::string& name, Vec3 position, Quat rotation,
                                        Transform* parent) {
    std::vector<LoadIssue> issues;
    std::vector<std::pair<Component*, std::string>> built;
    bool wasLoading = loading_;
    loading_ = true;
    // Built without a parent, so depth starts at zero and the copy joins its parent only once it
    // is known to be good.
    GameObject* root = buildTemplate(*this, *scene_, name, nullptr, issues, 0, &built);
    // Must name the same file string that buildTemplate used, or finishBuild cannot recognise the
    // issues already reported.
    if (root) finishBuild(templateFile(name).string(), built, issues);
    loading_ = wasLoading;
    if (!root || !issues.empty()) {
        if (!root) issues.push_back({name, "", "", "no template named \"" + name + "\""});
        for (auto& i : issues) std::cerr << "morgla: " << i.text() << "\n";
        // Any issue, even one bad field, discards the whole copy, so no half-filled object stays
        // in the scene.
        if (root) destroyNow(root);
        return nullptr;
    }
    root->setName(root->name() + "(Clone)");
    if (parent) root->transform().setParent(parent, false);
    // Set after parenting, so the given pose is the final one. It replaces whatever position and
    // rotation the template's root entry had.
    root->transform().setPositionAndRotation(position, rotation);
    for (auto& [c, path] : built) c->onLoaded();
    // While an outer load is still running the announcement is left out here, as other objects of
    // that load may not be filled yet.
    if (!loading_ && root->activeInHierarchy()) activationChanged(*root);
    return root;
}

// ---- Copies of scene objects --------------------------------------------------------------------

static GameObject* copyTree(Scene& scene, const GameObject& src, GameObject* parent, CopyMap& map,
                            std::vector<std::pair<Component*, const Component*>>& comps) {
    // Copies the tree parents first but leaves the component fields at their defaults. It records
    // each original and its copy in map and comps, so that the fields can be copied when the map
    // is complete.
    GameObject& o = scene.create(src.name(), parent);
    o.setTag(src.tag());
    o.setLayer(src.layer());
    o.setActive(src.activeSelf());
    o.transform().setLocalPosition(src.transform().localPosition());
    o.transform().setLocalRotation(src.transform().localRotation());
    o.transform().setLocalScale(src.transform().localScale());
    map.objects[&src] = &o;
    for (auto& c : src.components()) {
        Component& copy = o.addComponent(c->classInfo());
        copy.setEnabled(c->enabled());
        map.components[c.get()] = &copy;
        comps.push_back({&copy, c.get()});
    }
    // The same map and list go down the whole tree, so a field in one branch can later be pointed
    // at the copy of an object in another.
    for (GameObject* child : src.children()) copyTree(scene, *child, &o, map, comps);
    return &o;
}

// Copies a live object in two passes: copyTree makes all objects and components, then the fields
// are copied with the finished map. One pass would meet references to objects not copied yet.
GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    Engine& e = Engine::current();
    CopyMap map;
    std::vector<std::pair<Component*, const Component*>> comps;
    GameObject* root = nullptr;
    {
        // No creation calls until every field is copied.
        struct LoadingGuard {
            // Puts the flag back at the end of the block even if a field copy or onLoaded throws.
            bool& flag;
            bool was;
            ~LoadingGuard() { flag = was; }
        };
        bool& flag = EngineInternals::loadingFlag(e);
        // The first flag binds the reference, the second saves its value, so the guard has to be
        // made before the flag is set to true.
        LoadingGuard guard{flag, flag};
        flag = true;
        root = copyTree(e.scene(), original, nullptr, map, comps);
        for (auto& [dst, src] : comps)
            for (auto& f : src->classInfo().fields) f.copy(*dst, *src, map);
        root->setName(original.name() + "(Clone)");
        if (parent) root->transform().setParent(parent, false);
        root->transform().setPositionAndRotation(position, rotation);
        for (auto& [dst, src] : comps) dst->onLoaded();
    }
    // Outside the block on purpose: the loading flag has its old value again when the activation
    // is announced. A copy that is inactive, itself or through its parent, gets no announcement.
    if (root->activeInHierarchy()) EngineInternals::activationChanged(e, *root);
    return root;
}

// A live object takes precedence over a template name. With neither there is nothing to copy and
// it throws; a name that fails to load gives null instead.
GameObject* instantiate(const TemplateRef& t, Vec3 position, Quat rotation, Transform* parent) {
    if (GameObject* o = t.object.get()) return instantiate(*o, position, rotation, parent);
    if (t.name.empty()) throw NullReferenceError("empty template");
    return Engine::current().instantiateTemplate(t.name, position, rotation, parent);
}

// A live original is copied where it stands, in its world pose but without its parent. A template
// from a file goes to the origin unturned, whatever pose its root entry has.
GameObject* instantiate(const TemplateRef& t) {
    if (GameObject* o = t.object.get())
        return instantiate(*o, o->transform().position(), o->transform().rotation(), nullptr);
    return instantiate(t, Vec3{0, 0, 0}, math::identity(), nullptr);
}

GameObject* instantiate(const std::string& templateName, Vec3 position, Quat rotation) {
    return Engine::current().instantiateTemplate(templateName, position, rotation, nullptr);
}

// ---- Catalogue and check ------------------------------------------------------------------------

static json readCatalogue(std::vector<LoadIssue>* issues) {
    // Returns either a catalogue with a "scenes" list and a "first" text, or an empty object.
    // Callers therefore need only ask whether a key is there. With a null list the problems are
    // collected locally and dropped.
    json j;
    std::vector<LoadIssue> local;
    auto file = assetsDir() / "scenes" / "scenes.json";
    if (!readJson(file, j, issues ? *issues : local)) return json::object();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || !j.contains("first") ||
        !j["first"].is_string()) {
        (issues ? *issues : local)
            .push_back({file.string(), "", "", "expected {\"first\": name, \"scenes\": [names]}"});
        return json::object();
    }
    return j;
}

namespace Scenes {
// Entries that are not texts are skipped, and an unreadable catalogue gives an empty list. The
// file is read again on each call, by first() and exists() too.
std::vector<std::string> catalogue() {
    std::vector<std::string> out;
    json j = readCatalogue(nullptr);
    if (j.contains("scenes"))
        for (auto& s : j["scenes"])
            if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}
std::string first() {
    json j = readCatalogue(nullptr);
    // The get cannot meet another type, because readCatalogue returns "first" only when it is a
    // text.
    return j.contains("first") ? j["first"].get<std::string>() : std::string();
}
bool exists(const std::string& name) {
    auto c = catalogue();
    return std::find(c.begin(), c.end(), name) != c.end();
}
}  // namespace Scenes

// Checks the catalogue, then builds each scene and template file found, listed or not, and returns
// all issues together. A broken catalogue adds its issue but does not stop the files from being
// built.
std::vector<LoadIssue> checkAllScenes() {
    std::vector<LoadIssue> issues;
    json cat = readCatalogue(&issues);
    auto dir = assetsDir() / "scenes";
    if (cat.contains("scenes")) {
        bool firstListed = false;
        for (auto& s : cat["scenes"]) {
            if (!s.is_string()) continue;
            if (s == cat["first"]) firstListed = true;
            if (!fileThere(dir / (s.get<std::string>() + ".json")))
                issues.push_back({(dir / "scenes.json").string(), "", "",
                                  "no scene file for \"" + s.get<std::string>() + "\""});
        }
        if (!firstListed)
            issues.push_back(
                {(dir / "scenes.json").string(), "", "first", "the first scene is not in the list"});
    }
    // scenes.json lies among the scenes but is the catalogue, so it is left out of the files to
    // build.
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json" && e.path().filename() != "scenes.json")
            files.push_back(e.path());
    if (fileThere(dir / "templates"))
        for (auto& e : std::filesystem::directory_iterator(dir / "templates"))
            if (e.path().extension() == ".json") files.push_back(e.path());
    // A directory iterator gives no fixed order; sorting makes two runs over the same files report
    // in the same order.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        // A fresh engine for each file, so objects left from one cannot satisfy or disturb the
        // references of the next.
        Engine scratch;
        bool isTemplate = f.parent_path().filename() == "templates";
        if (isTemplate) {
            std::vector<std::pair<Component*, std::string>> built;
            // Left on for the life of this engine, as the template is only built and checked here,
            // never activated.
            EngineInternals::loadingFlag(scratch) = true;
            GameObject* root =
                buildTemplate(scratch, scratch.scene(), f.stem().string(), nullptr, issues, 0, &built);
            if (root) finishBuild(f.string(), built, issues);
        } else {
            try {
                (void)scratch.buildScene(f);
            } catch (const LoadError& e) {
                // buildScene throws its own list, so it is appended here and the loop goes on to
                // the next file; buildTemplate writes into the shared list directly.
                issues.insert(issues.end(), e.issues().begin(), e.issues().end());
            }
        }
    }
    return issues;
}

}  // namespace morgla
