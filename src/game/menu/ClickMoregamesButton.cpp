/*
 * Checks the store address set at build time and opens it at a click, or hides the button if the
 * address is not usable.
 */
#include "game/menu/ClickMoregamesButton.h"

#include "engine/application.h"
#include "engine/ui.h"
#include "game/common/buttons.h"
#include "game/menu/ButtonClicks.h"
#include "game/need.h"

#ifndef MORGLA_MORE_GAMES_URL
#define MORGLA_MORE_GAMES_URL ""
#endif

namespace morgla {

std::string ClickMoregamesButton::storeAddress() {
    // Only a fixed https address is ever opened; the build checks it as well.
    std::string url = MORGLA_MORE_GAMES_URL;
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    // Blanks, quotes, angle brackets, backticks and backslashes also make the result empty.
    if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n\"'<>`\\") != std::string::npos) return {};
    return url;
}

void ClickMoregamesButton::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
    if (storeAddress().empty()) gameObject().setActive(false);
}

void ClickMoregamesButton::TaskOnClick() {
    std::string url = storeAddress();
    // Only the opening depends on the address; the click sounds either way.
    if (!url.empty()) Application::openURL(url);
    need<ButtonClicks>(ljudHolder).clickButton();
}

void ClickMoregamesButton::declare(ClassDecl<ClickMoregamesButton>& d) {
    declareFields(d);
    d.method("TaskOnClick", &ClickMoregamesButton::TaskOnClick);
}

MORGLA_REGISTER(ClickMoregamesButton)

}  // namespace morgla
