#include "game/audio/Captions.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/audio/soundEffects.h"
#include "game/menu/playerOptions.h"

namespace morgla {

namespace {

constexpr size_t kHeardKept = 64;  // the dump's history: the latest lines only

// How loud a sound is at the ear, as the sound system plays it (before the mix: the player's
// volumes do not change what a caption shows); 0 beyond the sound's reach.
float loudnessAt(const Audio::Playing& p, Vec3 ear) {
    if (!p.spatial) return p.volume;
    const float d = glm::distance(ear, p.position);
    if (d > p.maxDistance) return 0;
    return p.volume * p.minDistance / std::max(d, p.minDistance);
}

}  // namespace

const std::string& Captions::captionOf(const std::string& clip) {
    static const std::unordered_map<std::string, std::string> rows = {
#define SOUND_CAPTION_ROW(clip, words) {#clip, words},
        SOUND_CAPTIONS(SOUND_CAPTION_ROW)
#undef SOUND_CAPTION_ROW
    };
    static const std::string none;
    if (auto it = rows.find(clip); it != rows.end()) return it->second;
    size_t end = clip.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(clip[end - 1]))) --end;
    if (end == clip.size()) return none;
    auto it = rows.find(clip.substr(0, end));
    return it != rows.end() ? it->second : none;
}

std::string Captions::markOf(Vec3 ear, Vec3 forward, Vec3 up, Vec3 source) {
    const Vec3 d = source - ear;
    const float rise = d.y;
    const float across = std::sqrt(d.x * d.x + d.z * d.z);
    // Another floor. Nothing on the ear's own floor sounds much higher than its head, but things
    // on that floor's boards (an enemy's steps) sound a standing player's ear height below it: the
    // house is built large, his ear is 2.5 m above the boards, and a storey is 3.5 m.
    if (rise > 1.2f) return "above";
    if (rise < -3.0f) return "below";
    if (across < 0.3f) return "";
    // Left and right of the view's heading, whatever its tilt (looking straight down, the top of
    // the view points ahead).
    Vec3 ahead{forward.x, 0, forward.z};
    if (glm::length(ahead) < 1e-3f) ahead = Vec3{up.x, 0, up.z};
    if (glm::length(ahead) < 1e-3f) ahead = Vec3{0, 0, 1};
    ahead = glm::normalize(ahead);
    const Vec3 right{ahead.z, 0, -ahead.x};
    const float angle = std::atan2(glm::dot(d, right), glm::dot(d, ahead)) * math::kRad2Deg;
    if (std::abs(angle) <= 45) return "";
    if (std::abs(angle) >= 135) return "behind";
    return angle > 0 ? "right" : "left";
}

std::string Captions::lineText(const std::string& text, const std::string& mark) {
    if (mark == "left") return "\u2190 " + text;
    if (mark == "right") return text + " \u2192";
    if (mark == "behind") return "\u2193 " + text + " (behind)";
    if (mark == "above") return "\u2191 " + text + " (above)";
    if (mark == "below") return text + " (below)";
    return text;
}

void Captions::update() {
    // Off, or paused (the option menu is on screen and the game stands still): no lines.
    if (!PlayerOptions::captions() || Time::timeScale() == 0) {
        if (!lines_.empty() || !shown.empty()) onDisable();
        return;
    }
    Camera* eye = Camera::main();
    const Transform* ear = eye ? &eye->transform() : nullptr;
    const double now = Time::unscaledTime();

    // The loudest playing sound of each caption.
    std::vector<Line> heardNow;
    for (const Audio::Playing& p : Audio::playing()) {
        if (p.paused) continue;
        const std::string& text = captionOf(p.clip);
        if (text.empty()) continue;
        const float loud = ear ? loudnessAt(p, ear->position()) : p.volume;
        // Music is captioned from its first note; a sound in the house once it is loud enough.
        if (p.spatial ? loud < faintest : loud <= 0) continue;
        const std::string mark =
            (p.spatial && ear) ? markOf(ear->position(), ear->forward(), ear->up(), p.position) : "";
        auto it =
            std::find_if(heardNow.begin(), heardNow.end(), [&](const Line& l) { return l.text == text; });
        if (it == heardNow.end())
            heardNow.push_back({text, mark, loud, now});
        else if (loud > it->loudness)
            *it = {text, mark, loud, now};
    }

    for (const Line& h : heardNow) {
        auto it = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == h.text; });
        const bool moved = it == lines_.end() || it->mark != h.mark;
        if (it == lines_.end())
            lines_.push_back(h);
        else
            *it = h;
        if (moved) {
            heard.push_back({{"time", Time::time()}, {"text", h.text}, {"mark", h.mark}});
            if (heard.size() > kHeardKept) heard.erase(heard.begin());
        }
    }
    // A line whose sound has stopped fades out over its linger and goes.
    std::erase_if(lines_, [&](const Line& l) { return now - l.lastHeard > linger; });
    showLines();
}

void Captions::showLines() {
    const auto& slots = gameObject().children();
    // More lines than slots: the faintest wait (off screen) until a slot is free.
    std::vector<const Line*> onScreen;
    for (const Line& l : lines_) onScreen.push_back(&l);
    if (onScreen.size() > slots.size()) {
        std::vector<const Line*> byLoudness = onScreen;
        std::stable_sort(byLoudness.begin(), byLoudness.end(),
                         [](const Line* a, const Line* b) { return a->loudness > b->loudness; });
        byLoudness.resize(slots.size());
        std::erase_if(onScreen, [&](const Line* l) {
            return std::find(byLoudness.begin(), byLoudness.end(), l) == byLoudness.end();
        });
    }
    const double now = Time::unscaledTime();
    shown = json::array();
    for (size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i];
        if (i >= onScreen.size()) {
            slot->setActive(false);
            continue;
        }
        const Line& l = *onScreen[i];
        shown.push_back({{"text", l.text}, {"mark", l.mark}, {"loudness", l.loudness}});
        slot->setActive(true);
        // Near sounds read at full strength, faint ones dimmer; a stopped one fades over its linger.
        float alpha = std::clamp(0.7f + 0.3f * l.loudness, 0.7f, 1.0f);
        if (linger > 0 && now > l.lastHeard)
            alpha *= 1.0f - static_cast<float>((now - l.lastHeard) / linger) * 0.6f;
        if (Transform* words = slot->transform().find("Words"))
            if (auto* t = words->gameObject().getComponent<Text>()) {
                t->text = lineText(l.text, l.mark);
                t->color.a = alpha;
            }
        if (auto* back = slot->getComponent<UiImage>()) back->color.a = 0.6f * alpha;
    }
}

void Captions::onDisable() {
    lines_.clear();
    shown = json::array();
    for (GameObject* slot : gameObject().children()) slot->setActive(false);
}

void Captions::declare(ClassDecl<Captions>& d) {
    declareFields(d);
}

MORGLA_REGISTER(Captions)

}  // namespace morgla
