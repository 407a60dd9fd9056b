/*
 * Shows which inputs do each action and lets the player give an action another one. The rows come
 * from the CONTROL_ACTIONS table and are matched by name to the children of this object. A click
 * on a cell makes the screen wait; from the next frame on, update offers each pressed input to
 * take, which refuses it with a message or rebinds the row. After a change of state showRows
 * writes all the cells anew.
 */
#include "game/menu/ControlsScreen.h"

#include <sstream>

#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/menu/controlActions.h"

namespace morgla {

namespace {

struct ActionRow {
    std::string words;
    BindAction action;
    std::vector<std::string> controls;
};

// Built once, on first use, and never changed afterwards, so pointers to its rows stay valid and
// can be compared.
const std::vector<ActionRow>& actionRows() {
    static const std::vector<ActionRow> rows = [] {
        std::vector<ActionRow> out;
#define CONTROL_ACTION_ROW(words, action, controls) {words, action, controls},
        const char* table[][3] = {CONTROL_ACTIONS(CONTROL_ACTION_ROW)};
#undef CONTROL_ACTION_ROW
        for (auto& [words, action, controls] : table) {
            ActionRow r{words, *parseAction(action), {}};
            std::istringstream names(controls);
            // The controls are one string split at blanks: "A B" gives two entries. A row needs at
            // least one, as inputsOf asks for the first.
            for (std::string c; names >> c;) r.controls.push_back(c);
            out.push_back(std::move(r));
        }
        return out;
    }();
    return rows;
}

bool isPad(const std::string& input) {
    return input.rfind("Pad", 0) == 0;
}

// The inputs of one kind that do a row's action ("-" for none).
std::string inputsOf(const ActionRow& r, bool pad) {
    std::string out;
    // The first control speaks for the row, since take binds all of a row's controls to the same
    // input.
    for (const std::string& in : Input::bindings().inputsFor(r.controls.front(), r.action))
        if (isPad(in) == pad && !Bindings::isAnalogue(in)) out += (out.empty() ? "" : ", ") + in;
    return out.empty() ? "-" : out;
}

// The row whose action `b` is, or null.
const ActionRow* rowOf(const Binding& b) {
    for (const ActionRow& r : actionRows())
        if (r.action == b.action &&
            std::find(r.controls.begin(), r.controls.end(), b.control) != r.controls.end())
            return &r;
    return nullptr;
}

// A row's buttons are named after it (every control's name is its own): "Row3Keys", "Row3Pad".
std::string cellName(int row, bool pad) {
    return "Row" + std::to_string(row + 1) + (pad ? "Pad" : "Keys");
}

// Gives null for a null object, a missing child or a child without text, so callers can skip what
// the scene lacks.
Text* textAt(GameObject* o, const char* path) {
    Transform* t = o ? o->transform().find(path) : nullptr;
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace

// Rows count from 0 here and from 1 in the scene: row(0) finds "Row1".
GameObject* ControlsScreen::row(int i) const {
    Transform* t = transform().find("Row" + std::to_string(i + 1));
    return t ? &t->gameObject() : nullptr;
}

void ControlsScreen::awake() {
    // Each listener copies its own row and kind. A row or cell missing from the scene is passed
    // over.
    for (int i = 0; i < static_cast<int>(actionRows().size()); ++i)
        for (bool pad : {false, true})
            if (GameObject* r = row(i))
                if (Transform* cell = r->transform().find(cellName(i, pad)))
                    if (auto* b = cell->gameObject().getComponent<Button>())
                        b->onClick.addListener(*this, [this, i, pad] { listen(i, pad); });
    if (Transform* d = transform().find("DefaultsButton"))
        if (auto* b = d->gameObject().getComponent<Button>())
            b->onClick.addListener(*this, [this] { restoreDefaults(); });
}

void ControlsScreen::onEnable() {
    // A wait never outlives the screen: it is dropped both on showing and on hiding.
    waitingRow = -1;
    message->text = "Click a key or pad button, then press the new one.";
    showRows();
}

void ControlsScreen::onDisable() {
    waitingRow = -1;
}

void ControlsScreen::listen(int r, bool pad) {
    if (r < 0 || r >= static_cast<int>(actionRows().size())) return;
    // A second click on the waiting cell cancels; a click on any other cell moves the wait there,
    // even within the same row.
    if (waitingRow == r && waitingPad == pad) {
        waitingRow = -1;
        message->text = "Nothing changed.";
    } else {
        waitingRow = r;
        waitingPad = pad;
        // Remembered so that update skips this frame; otherwise the press that clicked the cell
        // could be taken as the new input.
        listenedAt_ = Time::frameCount();
        message->text = std::string(pad ? "Press a gamepad button for \"" : "Press a key for \"") +
                        actionRows()[r].words + "\" (click again to keep it as it is).";
    }
    showRows();
}

// The name of the waiting cell, or empty if none waits: row index 2 on the pad side gives
// "Row3Pad".
std::string ControlsScreen::waitingButton() const {
    if (waitingRow < 0) return "";
    return "Row" + std::to_string(waitingRow + 1) + (waitingPad ? "Pad" : "Keys");
}

void ControlsScreen::update() {
    if (waitingRow < 0 || Time::frameCount() == listenedAt_) return;
    // The left mouse button is the pointer on this screen; it cannot be given here.
    for (const std::string& k : Input::keys().pressedKeys())
        if (k != "MouseLeft" && take(k)) break;
}

// False means the screen still waits, and update tries the next input pressed in that frame. True
// ends the wait, even when saving failed.
bool ControlsScreen::take(const std::string& input) {
    if (waitingRow < 0 || Bindings::isAnalogue(input) || !Bindings::isInput(input)) return false;
    const ActionRow& r = actionRows()[waitingRow];
    if (isPad(input) != waitingPad) {
        message->text = std::string(waitingPad ? "That is a key: press a gamepad button for \""
                                               : "That is a gamepad button: press a key for \"") +
                        r.words + "\".";
        return false;
    }
    for (const Binding& b : Input::bindings().forInput(input)) {
        const ActionRow* other = rowOf(b);
        // The row's own present input is no conflict, so pressing it again is accepted.
        if (other == &r) continue;
        message->text =
            input + " already does \"" + (other ? other->words : b.control) + "\": press another one.";
        return false;
    }
    try {
        // Reached only when no other action uses the input, so one input never gets two rows from
        // here.
        for (const std::string& c : r.controls) Input::bindings().rebind(c, r.action, input);
        message->text = "\"" + r.words + "\": " + input + ".";
    } catch (const std::exception& e) {
        message->text = std::string("The controls cannot be saved: ") + e.what();
    }
    waitingRow = -1;
    showRows();
    return true;
}

void ControlsScreen::restoreDefaults() {
    try {
        Input::bindings().resetToDefaults();
        message->text = "The default controls are back.";
    } catch (const std::exception& e) {
        message->text = std::string("The controls cannot be saved: ") + e.what();
    }
    waitingRow = -1;
    showRows();
}

// Writes every row, since a wait that moves changes the old cell as well as the new one.
void ControlsScreen::showRows() {
    const auto& rows = actionRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        GameObject* r = row(i);
        if (!r) continue;
        if (Text* t = textAt(r, "Words")) t->text = rows[i].words;
        for (bool pad : {false, true})
            if (Text* t = textAt(r, (cellName(i, pad) + "/Label").c_str()))
                t->text = (waitingRow == i && waitingPad == pad) ? "press..." : inputsOf(rows[i], pad);
    }
}

void ControlsScreen::declare(ClassDecl<ControlsScreen>& d) {
    declareFields(d);
    d.method("restoreDefaults", &ControlsScreen::restoreDefaults);
}

MORGLA_REGISTER(ControlsScreen)

}  // namespace morgla
