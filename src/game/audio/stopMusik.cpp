/*
 * Keeps a music source in step with the stored music switch, where 0 means on and any other value
 * means off. `onEnable` only reads the switch, while `turnOn` and `turnOff` write it and then act
 * on the source.
 */
#include "game/audio/stopMusik.h"

#include "engine/audio.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"

namespace morgla {

void stopMusik::onEnable() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) return;
    if (Settings::getInt(GameSettings::kMusikOnOff) == 0)
        source->play();
    else
        source->stop();
}

// The switch is stored before the source is looked up, so the choice is kept even on an object
// without an AudioSource.
void stopMusik::turnOn() {
    Settings::setInt(GameSettings::kMusikOnOff, 0);
    if (AudioSource* source = getComponent<AudioSource>()) source->play();
}

void stopMusik::turnOff() {
    Settings::setInt(GameSettings::kMusikOnOff, 1);
    if (AudioSource* source = getComponent<AudioSource>()) source->stop();
}

void stopMusik::declare(ClassDecl<stopMusik>& d) {
    declareFields(d);
    d.method("turnOn", &stopMusik::turnOn);
    d.method("turnOff", &stopMusik::turnOff);
}

MORGLA_REGISTER(stopMusik)

}  // namespace morgla
