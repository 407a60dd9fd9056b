#include "game/audio/backgroundSound.h"

#include "engine/audio.h"
#include "engine/time.h"
#include "game/audio/musicFade.h"
#include "game/need.h"

namespace morgla {

void backgroundSound::crossFade(GameObject* down, GameObject* up) {
    need<backgroundSound>(down).fadeDown = true;
    need<backgroundSound>(up).fadeUp = true;
}

void backgroundSound::update() {
    // Both flags set would cancel out and hold the volume where it stands for good (walking from
    // an indoor floor onto concrete before the indoor fade is done): the newer request wins, and
    // a fade down when both arrive together.
    if (fadeUp && fadeDown) {
        if (!wasUp_ && wasDown_)
            fadeDown = false;
        else
            fadeUp = false;
    }
    AudioSource* source = getComponent<AudioSource>();
    float dt = Time::deltaTime();
    if (source && fadeUp && music_fade::ramp(source->volume, 0.4f, 0.3f, dt)) fadeUp = false;
    if (source && fadeDown && music_fade::ramp(source->volume, 0, 0.3f, dt)) fadeDown = false;
    wasUp_ = fadeUp;
    wasDown_ = fadeDown;
}

void backgroundSound::buttonClick() {
    if (knappLjud.empty()) return;
    if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(knappLjud);
}

void backgroundSound::declare(ClassDecl<backgroundSound>& d) {
    declareFields(d);
    d.method("buttonClick", &backgroundSound::buttonClick);
}

MORGLA_REGISTER(backgroundSound)

}  // namespace morgla
