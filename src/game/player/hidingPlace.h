// What the hide buttons of the beds and the coffins share: the walking player swapped for the
// fixed view inside the hiding place and back, the controls that go while hidden, the button's
// picture, and the button itself (`hideButton`), of which each place gives only its differences.
#pragma once

#include <initializer_list>

#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/common/buttons.h"

namespace morgla {

namespace hidingPlace {

void show(std::initializer_list<const Ref<GameObject>*> objects, bool on);

// Into the hiding place: the player goes, the view inside comes, looking straight ahead.
void goIn(GameObject& player, GameObject& view, GameObject& viewCam);
// Out beside it: the view goes, the player stands at `outside`, facing along the world's axes
// (his rotation reset), whichever way he looked while hidden.
void comeOut(GameObject& player, GameObject& view, const GameObject& outside);

// The button shows "unhide" while hiding and "hide" otherwise.
void picture(UiImage& button, bool hiding, const TextureAsset& hide, const TextureAsset& unhide);

}  // namespace hidingPlace

// The fields every hide button lists: where the player comes out and whether he hides, the
// controls that go while he hides, and the button with its two pictures.
#define HIDE_BUTTON_CONTROL_FIELDS(X)                                     \
    X(Ref<GameObject>, playerPosition, ) /* where the player comes out */ \
    X(bool, PlayerHiding, false)                                          \
    X(Ref<GameObject>, joystick, )                                        \
    X(Ref<GameObject>, crouchButton, )                                    \
    X(Ref<GameObject>, soundHolder, )                                     \
    X(Ref<GameObject>, dropButtonHolder, )                                \
    X(Ref<GameObject>, shootButtonHolder, )                               \
    X(Ref<GameObject>, shootGunButtonHolder, )
#define HIDE_BUTTON_PICTURE_FIELDS(X)                                           \
    X(Ref<GameObject>, pickupButton, )                                          \
    X(Ref<GameObject>, openDoorButton, )                                        \
    X(Ref<GameObject>, mittenRing, )                                            \
    X(TextureAsset, hideTexture, )                                              \
    X(TextureAsset, UnhideTexture, )                                            \
    X(Ref<UiImage>, button, , MayBeEmpty) /* empty: the image on this object */ \
    X(Ref<Button>, btn1, , MayBeEmpty)    /* empty: the button on this object */

// A hide button: a press takes the player into the place's view (`Self::place()`, looked through
// `underBedCam`), the next brings him out at `playerPosition`. `Self::hiding(bool in)` does what the
// place does besides (what it tells the enemies, its sound), after the controls have gone or come.
template <class Self>
class hideButton : public Behaviour {
  public:
    void awake() override {
        Self& s = self();
        if (!s.button) s.button.reset(getComponent<UiImage>());
        bindClick(*this, s.btn1, [this] { TaskOnClick(); });
        s.button->sprite = s.hideTexture;
        s.PlayerHiding = false;
    }

    void TaskOnClick() {
        Self& s = self();
        if (!s.PlayerHiding) {
            hidingPlace::goIn(*s.player, *s.place(), *s.underBedCam);
            s.PlayerHiding = true;
            hidingPlace::show({&s.joystick, &s.crouchButton, &s.dropButtonHolder, &s.shootButtonHolder,
                               &s.shootGunButtonHolder, &s.pickupButton, &s.openDoorButton, &s.mittenRing},
                              false);
        } else {
            hidingPlace::comeOut(*s.player, *s.place(), *s.playerPosition);
            s.PlayerHiding = false;
            // The hand and door buttons and the ring come back through their own rays.
            hidingPlace::show({&s.joystick, &s.crouchButton, &s.dropButtonHolder, &s.shootButtonHolder,
                               &s.shootGunButtonHolder},
                              true);
        }
        s.hiding(s.PlayerHiding);
        hidingPlace::picture(*s.button, s.PlayerHiding, s.hideTexture, s.UnhideTexture);
    }

    static void declare(ClassDecl<Self>& d) {
        Self::declareFields(d);
        d.method("TaskOnClick", &Self::TaskOnClick);
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace morgla
