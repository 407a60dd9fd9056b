// The screen controls are drawn by the renderer after the 3D pass of each frame, and over them
// the engine's notice for the player (a settings store that cannot save), while it shows.
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/ui_internal.h"

namespace morgla {
namespace {

void drawNotice(Painter& p) {
    if (!Engine::exists() || !Engine::current().noticeShowing()) return;
    UiSystem* ui = UiSystem::get();
    if (!ui) return;
    const Font* font = ui->text().font("DejaVuSans");
    if (!font) return;
    Vec2 screen = p.screenSize();
    float px = std::max(14.0f, screen.y / 36.0f);
    float margin = px;
    TextLayout t = ui->text().layout(*font, Engine::current().notice(), px, screen.x - 4 * margin, 1.0f);
    Rect band{0, margin, screen.x, t.size.y + margin};
    p.quad(band, Color{0, 0, 0, 0.75f});
    ui->text().draw(p, *font, t, px, Rect{margin, band.y + margin / 2, screen.x - 2 * margin, t.size.y},
                    HAlign::Center, VAlign::Middle, Color{1.0f, 0.85f, 0.4f, 1});
}

const int kScreenControlsOverlay = addOverlayDrawer([](Painter& p) { drawScreenControls(p); });
const int kNoticeOverlay = addOverlayDrawer(drawNotice);

}  // namespace
}  // namespace morgla
