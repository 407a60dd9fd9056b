// What the hide buttons of the beds and the coffins share: the walking player swapped for the
// fixed view inside the hiding place and back, the controls that go while hidden, and the
// button's picture.
#pragma once

#include <initializer_list>

#include "engine/fields.h"
#include "engine/scene.h"

namespace morgla {

class UiImage;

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

}  // namespace morgla
