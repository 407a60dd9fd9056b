/*
 * Looks options up by name in the `kRows` table and turns their stored whole numbers into the
 * switches and factors the game reads. Values are clamped both when stored and when read.
 */
#include "game/menu/playerOptions.h"

#include <algorithm>

#include "engine/settings.h"

namespace morgla::PlayerOptions {

const Row* row(std::string_view name) {
    for (const Row& r : kRows)
        if (name == r.name) return &r;
    return nullptr;
}

int value(const Row& r) {
    // An absent key is told apart from a stored 0: "viewBob" reads 1 when absent. A stored
    // "brightness" of 300 reads 250.
    if (!Settings::hasKey(r.key)) return r.byDefault;
    return std::clamp(static_cast<int>(Settings::getInt(r.key)), r.min, r.max);
}

void store(const Row& r, int v) {
    Settings::setInt(r.key, std::clamp(v, r.min, r.max));
}

// The name must be in `kRows`, as the row is dereferenced directly.
static int valueOf(const char* name) {
    return value(*row(name));
}

bool captions() {
    return valueOf("captions") == 1;
}
bool viewBob() {
    return valueOf("viewBob") == 1;
}
bool invertLook() {
    return valueOf("invertLook") == 1;
}
float fieldOfView() {
    return static_cast<float>(valueOf("fieldOfView"));
}
float gamma() {
    return static_cast<float>(valueOf("brightness")) / 100.0f;
}
float masterVolume() {
    return static_cast<float>(valueOf("masterVolume")) / 100.0f;
}
float musicVolume() {
    return static_cast<float>(valueOf("musicVolume")) / 100.0f;
}
float effectsVolume() {
    return static_cast<float>(valueOf("effectsVolume")) / 100.0f;
}

}  // namespace morgla::PlayerOptions
