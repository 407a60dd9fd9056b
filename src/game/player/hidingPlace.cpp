/*
 * Does the object switching behind the hide buttons; it keeps no state, so the caller tracks
 * whether the player hides.
 */
#include "game/player/hidingPlace.h"

#include "engine/ui.h"

namespace morgla::hidingPlace {

void show(std::initializer_list<const Ref<GameObject>*> objects, bool on) {
    for (const Ref<GameObject>* o : objects)
        if (*o) (*o)->setActive(on);
}

void goIn(GameObject& player, GameObject& view, GameObject& viewCam) {
    player.setActive(false);
    view.setActive(true);
    viewCam.transform().setLocalRotation(Quat{1, 0, 0, 0});
}

void comeOut(GameObject& player, GameObject& view, const GameObject& outside) {
    view.setActive(false);
    // Moved while still inactive, so that he is already outside when he is switched on.
    player.transform().setPosition(outside.transform().position());
    player.setActive(true);
    player.transform().setLocalRotation(Quat{1, 0, 0, 0});
}

void picture(UiImage& button, bool hiding, const TextureAsset& hide, const TextureAsset& unhide) {
    button.sprite = hiding ? unhide : hide;
}

}  // namespace morgla::hidingPlace
