/*
 * Keeps SDL event listeners under rising ids, hands each event to them in id order, and holds the
 * current Painter pointer.
 */
#include "engine/platform_events.h"

#include <map>

#include "engine/painter.h"

namespace morgla {

namespace {
std::map<int, platform::EventListener>& listeners() {
    static std::map<int, platform::EventListener> l;
    return l;
}
Painter* g_painter = nullptr;
}  // namespace

Painter* currentPainter() {
    return g_painter;
}
void setCurrentPainter(Painter* p) {
    g_painter = p;
}

namespace platform {
int addEventListener(EventListener l) {
    static int next = 1;
    listeners()[next] = std::move(l);
    return next++;
}
void removeEventListener(int id) {
    listeners().erase(id);
}
void dispatchEvent(const SDL_Event& e) {
    // The copy lets a listener add or remove listeners; one removed meanwhile still gets this
    // event.
    auto copy = listeners();
    for (auto& [id, l] : copy) l(e);
}
}  // namespace platform

}  // namespace morgla
