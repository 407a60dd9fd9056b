/*
 * Turns a noise into two separate effects on an enemy: flags written straight to its behaviour,
 * and a marker object swapped under a fixed name. Neither step triggers the other, so a noise
 * maker that wants both must call both. The swap tracks markers by name alone, which is why the
 * order of renaming, spawning and destroying matters.
 */
#include "game/enemies/noiseMaker.h"

#include "engine/physics.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"

namespace morgla::noise {

namespace {

// FlagOnly returns before the timers are touched; FullKeepsWatchdog restarts timerSearch at 0 but
// leaves resetSafeTimer as it was.
template <class E>
void tell(E& e, Alert how) {
    e.morglaHearObject = true;
    e.startTimerSearch = false;
    e.MorglaSearching = false;
    if (how == Alert::FlagOnly) return;
    e.timerSearch = 0;
    if (how == Alert::Full) e.resetSafeTimer = false;
}

GameObject* spawn(const TemplateRef& marker, const std::string& name, Vec3 position, Quat rotation) {
    GameObject* copy = instantiate(marker, position, rotation);
    if (copy) copy->setName(name);
    return copy;
}

}  // namespace

void alert(GameObject* root, Alert how) {
    if (!root) return;
    if (auto* m = root->getComponent<EnemyAIMorgla>()) tell(*m, how);
    if (auto* k = root->getComponent<EnemyAIKrumlo>()) tell(*k, how);
}

// With 1 only Morgla is in play, with 2 only Krumlo, and with other values both.
bool morglaInPlay() {
    return Settings::getInt(GameSettings::kMorglaKrumloBoth) != 2;
}
bool krumloInPlay() {
    return Settings::getInt(GameSettings::kMorglaKrumloBoth) != 1;
}

Routine placeMarker(TemplateRef marker, std::string name, Vec3 position, Quat rotation) {
    const std::string old = name + kOld;
    if (GameObject* current = find(name)) {
        // Renamed before the spawn; otherwise two objects would share the name and a lookup could
        // return the outgoing one.
        current->setName(old);
        spawn(marker, name, position, rotation);
        co_await Wait(0.5f);
        // Looked up afresh, since the object may be gone after the wait.
        if (GameObject* stale = find(old)) destroy(stale);
        co_return;
    }
    if (GameObject* stale = find(old)) destroy(stale);
    spawn(marker, name, position, rotation);
}

bool placeMarkerNow(const TemplateRef& marker, const std::string& name, Vec3 position, Quat rotation) {
    const std::string old = name + kOld;
    if (GameObject* current = find(name)) {
        current->setName(old);
    } else if (GameObject* stale = find(old)) {
        destroy(stale);
        return false;
    }
    spawn(marker, name, position, rotation);
    return true;
}

void playOnce(GameObject& on, const SoundAsset& clip) {
    if (clip.empty()) return;
    if (auto* src = on.getComponent<AudioSource>())
        src->playOneShot(clip);
    else
        Audio::playClipAtPoint(clip, on.transform().position());
}

void laidToRest(GameObject* fallen, bool allColliders, bool rename) {
    if (!fallen) return;
    if (allColliders) {
        for (Collider* c : fallen->getComponents<Collider>()) c->setEnabled(false);
    } else if (auto* c = fallen->getComponent<Collider>()) {
        c->setEnabled(false);
    }
    if (auto* body = fallen->getComponent<Rigidbody>()) body->setKinematic(true);
    // Appends on every call, so a caller that can repeat needs its own guard.
    if (rename) fallen->setName(fallen->name() + "(Clone)");
}

}  // namespace morgla::noise
