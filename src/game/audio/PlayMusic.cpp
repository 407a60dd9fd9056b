/*
 * Starts the object's music at creation and lets other code fade or stop it through methods
 * declared by name. Each fade call moves the volume by one frame's step through the shared ramp,
 * which stops exactly at 1 or 0.
 */
#include "game/audio/PlayMusic.h"

#include "engine/audio.h"
#include "engine/time.h"
#include "game/audio/musicFade.h"

namespace morgla {

void PlayMusic::awake() {
    if (AudioSource* source = getComponent<AudioSource>()) source->play();
}

void PlayMusic::fadeUp() {
    if (AudioSource* source = getComponent<AudioSource>())
        music_fade::ramp(source->volume, 1, 0.2f, Time::deltaTime());
}

// A full fade from 1 takes five seconds of repeated calls. At 0 the source is silent but not
// stopped; that takes `stopAudio`.
void PlayMusic::fadeDown() {
    if (AudioSource* source = getComponent<AudioSource>())
        music_fade::ramp(source->volume, 0, 0.2f, Time::deltaTime());
}

void PlayMusic::stopAudio() {
    if (AudioSource* source = getComponent<AudioSource>()) source->stop();
}

void PlayMusic::declare(ClassDecl<PlayMusic>& d) {
    d.method("fadeUp", &PlayMusic::fadeUp);
    d.method("fadeDown", &PlayMusic::fadeDown);
    d.method("stopAudio", &PlayMusic::stopAudio);
}

MORGLA_REGISTER(PlayMusic)

}  // namespace morgla
