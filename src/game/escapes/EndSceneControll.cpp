/*
 * Plays one of four closing films, chosen from two saved settings, as a timed routine. start()
 * asks for the advertisement before the film begins, so loading has the film's length to finish.
 * The film ends in the menu by one of two ways: directly, or through the provider's closed
 * callback once an advertisement was shown.
 */
#include "game/escapes/EndSceneControll.h"

#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/scenes.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/need.h"

namespace morgla {

void EndSceneControll::start() {
    AdProvider& ads = Ads::provider();
    ads.load();
    ads.closed = [this] { InterstitialAdClosedEvent(); };

    using namespace GameSettings;
    // Practice is tested first, so the setting read below has no effect in that mode.
    if (Settings::getInt(kDiffData) == Practice) {
        startRoutine(NoHome());
        return;
    }
    switch (Settings::getInt(kMorglaKrumloBoth)) {
        case 0:
            startRoutine(BothHome());
            break;
        case 1:
            startRoutine(MorglaHome());
            break;
        case 2:
            startRoutine(KrumloHome());
            break;
        default:
            break;  // no film: the scene stays black
    }
}

// The advertisement must not call back into a film that is gone.
void EndSceneControll::onDestroy() {
    Ads::provider().closed = nullptr;
}

Routine EndSceneControll::BothHome() {
    return film(&MKhome, &OldCar, "BothHome");
}
Routine EndSceneControll::NoHome() {
    return film(&MKNothome, &OldCar, "NoHome");
}
Routine EndSceneControll::MorglaHome() {
    return film(&Morgla, nullptr, "MorglaOrKrumloHome");
}
Routine EndSceneControll::KrumloHome() {
    return film(&Krumlo, nullptr, "MorglaOrKrumloHome");
}

// `car` may be null, as in the two films with a single enemy; `set` is dereferenced unchecked and
// must point to a field.
Routine EndSceneControll::film(const Ref<GameObject>* set, const Ref<GameObject>* car, const char* clip) {
    (*set)->setActive(true);
    if (car) (*car)->setActive(true);
    co_await Wait(1);

    // The 3 s fade runs inside the 11 s wait below, which leaves about 8 s of clear picture before
    // the caption.
    blackScreenTexture->crossFadeAlpha(0, 3, false);
    need<Animation>(Camera).crossFade(clip);
    co_await Wait(11);

    TheEndText->setActive(true);
    BlackScreenTheEnd->setActive(true);
    co_await Wait(5);

    AdProvider& ads = Ads::provider();
    // Readiness is asked once, 17 s into the film (1 + 11 + 5).
    if (ads.isReady()) {
        // No menu call in this branch: InterstitialAdClosedEvent() makes it.
        ads.show();
        sound->setActive(false);
        TheEndText->setActive(false);
    } else {
        readyToMainMenu();
    }
}

void EndSceneControll::readyToMainMenu() {
    Time::setTimeScale(1);
    Scenes::load("Menu");
}

void EndSceneControll::InterstitialAdClosedEvent() {
    readyToMainMenu();
}

void EndSceneControll::declare(ClassDecl<EndSceneControll>& d) {
    declareFields(d);
    d.method("readyToMainMenu", &EndSceneControll::readyToMainMenu);
    d.method("InterstitialAdClosedEvent", &EndSceneControll::InterstitialAdClosedEvent);
}

MORGLA_REGISTER(EndSceneControll)

}  // namespace morgla
