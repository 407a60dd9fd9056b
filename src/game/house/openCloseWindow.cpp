/*
 * Keeps WindowMoving set while the window's clip plays and hands that flag to the shared door
 * contact check whenever a body enters the trigger.
 */
#include "game/house/openCloseWindow.h"

#include "game/house/DoorFamily.h"

namespace morgla {

void openCloseWindow::update() {
    if (!door_detail::playing(gameObject(), "windowOpenClose")) return;
    WindowMoving = true;
    startRoutine(windowTimer());
}

Routine openCloseWindow::windowTimer() {
    co_await Wait(1.7f);
    WindowMoving = false;
}

void openCloseWindow::onTriggerEnter(Collider& other) {
    door_detail::contact(gameObject(), other, WindowMoving, false);
}

MORGLA_REGISTER(openCloseWindow)

}  // namespace morgla
