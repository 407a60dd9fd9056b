#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The closing film after the way out through the front door: the house from outside at night,
// with the enemies who stayed at home at its windows. The film is chosen by the settings of the
// game just won, fades in from black, flies the camera along its path, shows the end caption and
// goes back to the main menu, through an advertisement when one is ready.
#define EndSceneControll_FIELDS(X)          \
    X(Ref<GameObject>, Camera, )            \
    X(Ref<UiImage>, blackScreenTexture, )   \
    X(Ref<GameObject>, TheEndText, )        \
    X(Ref<GameObject>, BlackScreenTheEnd, ) \
    X(Ref<GameObject>, OldCar, )            \
    X(Ref<GameObject>, MKhome, )            \
    X(Ref<GameObject>, MKNothome, )         \
    X(Ref<GameObject>, Morgla, )            \
    X(Ref<GameObject>, Krumlo, )            \
    X(Ref<GameObject>, sound, )
class EndSceneControll : public Behaviour {
  public:
    MORGLA_FIELDS(EndSceneControll)

    void start() override;
    void onDestroy() override;

    // The four films.
    Routine BothHome();
    Routine NoHome();
    Routine MorglaHome();
    Routine KrumloHome();

    void readyToMainMenu();
    void InterstitialAdClosedEvent();

    static void declare(ClassDecl<EndSceneControll>& d);

  private:
    // A film: its set (and the old car) shown, the fade-in with the camera's flight, the caption,
    // then the way out.
    Routine film(const Ref<GameObject>* set, const Ref<GameObject>* car, const char* clip);
};

}  // namespace morgla
