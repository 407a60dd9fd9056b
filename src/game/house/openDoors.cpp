/*
 * Turns a look and a button click into an action on a house object. pressOpenDoor sets openTheDoor
 * and clears playSound; the next update casts the ray and hands the hit's tag to row, which shows
 * the button and, if a press is pending, plays a clip or runs a special action. The tag is the
 * state: it decides what a press does, and the plain door rows leave changing it to the door's own
 * behaviour. Most rows clear openTheDoor once it is used, while playSound limits locked doors and
 * the window to one action per click.
 */
#include "game/house/openDoors.h"

#include <array>
#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/common/fieldAccess.h"
#include "game/house/OpenCloseDoors.h"
#include "game/items/InventoryController.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

namespace {
// The tags of the table, in its order.
constexpr std::array<std::string_view, 26> kTags{
    "innerdoorClosed",   "innerdoorOpen",     "innerdoorLocked", "playerLockedDoor", "lockerdoorclosed",
    "lockerdooropen",    "cabinetdoorclosed", "cabinetdooropen", "gardedoorclosed",  "gardedooropen",
    "kitchendoorclosed", "kitchendoorOpen",   "cambutton",       "camchange",        "microdoor",
    "drawerclosed",      "draweropen",        "pianolucka",      "tortyrspak",       "cabinLclose",
    "cabinLopen",        "cabinRclose",       "cabinRopen",      "window",           "klocklucka",
    "badrumsskop"};

// The plain two-way rows: a tag and the clip a press plays on what the ray hit.
struct ClipRow {
    const char* tag;
    const char* clip;
};
// Matching is exact and case-sensitive: "kitchendoorOpen" has a capital that "lockerdooropen"
// lacks. A tag added here also belongs in kTags, or knowsTag denies a tag that row handles.
constexpr std::array<ClipRow, 14> kClipRows{{
    {"lockerdoorclosed", "WardrobeOpen"},
    {"lockerdooropen", "WardrobeClose"},
    {"cabinetdoorclosed", "CabinetDoorOpen"},
    {"cabinetdooropen", "CabinetDoorClose"},
    {"gardedoorclosed", "GarderobOpen"},
    {"gardedooropen", "GarderobClose"},
    {"kitchendoorclosed", "KitchenDoorOpen"},
    {"kitchendoorOpen", "KitchenDoorClose"},
    {"drawerclosed", "drawerOpen"},
    {"draweropen", "drawerClose"},
    {"cabinLclose", "DCdoorLopen"},
    {"cabinLopen", "DCdoorLclose"},
    {"cabinRclose", "DCdoorRopen"},
    {"cabinRopen", "DCdoorRClose"},
}};

// Looked up by name at run time, so the compiler does not catch a misspelling here or in the field
// names used with them.
constexpr const char* kCameraController = "cameraController";
constexpr const char* kCameraSounds = "CameraSounds";

// Pointers to members let nextCamera pick a camera by number. Camera n is at index n - 1 in all
// three arrays, so their order must stay the same.
Ref<GameObject> openDoors::*const kCams[5] = {&openDoors::securityCam1, &openDoors::securityCam2,
                                              &openDoors::securityCam3, &openDoors::securityCam4,
                                              &openDoors::securityCam5};
Ref<GameObject> openDoors::*const kScreens[5] = {
    &openDoors::securityCam1Screen, &openDoors::securityCam2Screen, &openDoors::securityCam3Screen,
    &openDoors::securityCam4Screen, &openDoors::securityCam5Screen};
Ref<GameObject> openDoors::*const kCamAnims[5] = {&openDoors::securityCamAnim1, &openDoors::securityCamAnim2,
                                                  &openDoors::securityCamAnim3, &openDoors::securityCamAnim4,
                                                  &openDoors::securityCamAnim5};

// Builds the controller's field name for a camera numbered from 1: camFlag(3) gives "cam3Active".
std::string camFlag(int n) {
    return "cam" + std::to_string(n) + "Active";
}
// Skips an empty reference, since the cameras and their screens may be unassigned.
void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

bool openDoors::knowsTag(std::string_view tag) {
    for (std::string_view t : kTags)
        if (t == tag) return true;
    return false;
}

void openDoors::awake() {
    // Replaces any value the field held before awake.
    layerMask = 256;
}

void openDoors::update() {
    // 1. Held, or nothing in reach.
    Physics::RaycastHit hit;
    Transform& ray = doorRay->transform();
    // playerTaken is tested first, so no ray is cast while the player is held. hit is read only in
    // the next branch, which is reached only after a successful cast.
    if (playerTaken || !Physics::raycast(ray.position(), ray.forward(), hit, kReach, layerMask)) {
        nothingToDo();
    } else if (!row(hit.object->tag(), *hit.object)) {
        // 3. A tag the ray has no row for.
        nothingToDo();
    }
    // 4. The hint timer.
    if (textTimerOnOff) {
        // Runs whatever the ray found, so the hint still ends when the player looks away or is
        // held.
        textTimer += Time::deltaTime();
        if (textTimer > 3) {
            textTimer = 0;
            textTimerOnOff = false;
            need<InventoryController>(gameController).NoText();
        }
    }
}

// Also drops a pending press, so a click made with nothing in reach does not open the next door
// the ray meets.
void openDoors::nothingToDo() {
    openDoorButton->setActive(false);
    openTheDoor = false;
    if (mittenRingActive) {
        mittenRing->setActive(false);
        mittenRingActive = false;
    }
}

void openDoors::showButton(bool ring) {
    openDoorButton->setActive(true);
    if (ring) {
        mittenRing->setActive(true);
        mittenRingActive = true;
    }
}

void openDoors::playOn(GameObject& target, const char* clip) {
    need<Animation>(&target).play(clip);
}

// The empty check comes first, so an AudioSource is needed only when there is a clip to play.
void openDoors::playSoundOnRay(const SoundAsset& clip) {
    if (!clip.empty()) need<AudioSource>(*this).playOneShot(clip, 1);
}

// Returns true for a known tag even without a press; false makes update hide the button and drop
// the press.
bool openDoors::row(const std::string& tag, GameObject& hit) {
    // 2. The rows in their order. The room doors keep the press: the next frame finds them
    // moving ("Untagged"), which drops it.
    if (tag == "innerdoorClosed" || tag == "innerdoorOpen") {
        showButton();
        if (openTheDoor) playOn(hit, tag == "innerdoorClosed" ? "HouseDoorOpen" : "HouseDoorClose");
        return true;
    }
    if (tag == "innerdoorLocked") {
        showButton();
        if (openTheDoor) lockedDoor(hit);
        return true;
    }
    if (tag == "playerLockedDoor") {
        showButton();
        if (openTheDoor) {
            // TaskOnClick clears playSound, so each new click can rattle the door again.
            if (!playSound) {
                playSound = true;
                playOn(hit, "HouseDoorLocked");
            }
            openTheDoor = false;
        }
        return true;
    }
    for (const ClipRow& r : kClipRows) {
        if (tag != r.tag) continue;
        showButton();
        if (openTheDoor) {
            playOn(hit, r.clip);
            // Uses up the press; left set, it would play a clip again on the next frame that finds
            // a listed tag.
            openTheDoor = false;
        }
        return true;
    }
    if (tag == "cambutton" || tag == "camchange") {
        showButton(true);
        if (openTheDoor) {
            // After "cambutton" the ring stays off, because that switch loses its tag. After
            // "camchange" the next frame that hits the switch lights it again.
            mittenRing->setActive(false);
            mittenRingActive = false;
            if (tag == "cambutton")
                monitorsOn(hit);
            else
                nextCamera();
            openTheDoor = false;
        }
        return true;
    }
    // oneWayHatch returns nothing; the comma operator runs it and then makes the row return true.
    if (tag == "microdoor") return oneWayHatch(hit, "microDoorOpen", microDoorOpen), true;
    if (tag == "pianolucka") return oneWayHatch(hit, "pianoOpen", pianoLuckaOpen), true;
    if (tag == "klocklucka") return oneWayHatch(hit, "klockLuckaOpen", klockLuckaOpen), true;
    if (tag == "badrumsskop") return oneWayHatch(hit, "badrumsSkopOpen", badrumsskopDoorOpen), true;
    if (tag == "tortyrspak") {
        showButton();
        if (openTheDoor) {
            tortyrLever();
            openTheDoor = false;
        }
        return true;
    }
    if (tag == "window") {
        window();
        return true;
    }
    return false;
}

// A hatch that opens once and then ignores the ray.
void openDoors::oneWayHatch(GameObject& hit, const char* clip, const SoundAsset& sound) {
    showButton();
    if (!openTheDoor) return;
    playOn(hit, clip);
    playSoundOnRay(sound);
    // "Untagged" has no row, so the next frame that hits the hatch ends in nothingToDo, which
    // hides the button.
    hit.setTag("Untagged");
    openTheDoor = false;
}

// A locked door: the security door opens for its key, and from then on closes unlocked; without
// the key it rattles and the hint says what is missing. Other locked doors only rattle.
void openDoors::lockedDoor(GameObject& hit) {
    // Cleared before the playSound test, so even an ignored press is used up.
    openTheDoor = false;
    if (playSound) return;
    playSound = true;
    InventoryController& inventory = need<InventoryController>(gameController);
    // Compares the object itself, not its tag, because other locked doors share "innerdoorLocked"
    // and must not open for this key.
    bool isSecurityDoor = &hit == securityDoor.get();
    if (isSecurityDoor && inventory.havesecurityKey) {
        // The door takes this tag when it closes, and the "innerdoorClosed" row asks for no key.
        need<OpenCloseSecDoor>(securityDoor).tagName = "innerdoorClosed";
        playOn(hit, "HouseDoorOpen");
        return;
    }
    if (isSecurityDoor) {
        // update calls NoText to end the hint, so here it runs before the hint is shown. Zeroing
        // the timer gives a repeated press the full time again.
        inventory.NoText();
        NeedsecurityKeyText->setActive(true);
        textTimer = 0;
        textTimerOnOff = true;
    }
    playOn(hit, "HouseDoorLocked");
}

// The monitors' power switch: it works once, and starts the first camera.
void openDoors::monitorsOn(GameObject& hit) {
    hit.setTag("Untagged");
    playOn(*camSwitchButton, "camSwitchUP");
    if (GameObject* gc = gameController.get()) {
        setFieldOf(*gc, kCameraController, "AllCamsOn", true);
        setFieldOf(*gc, kCameraController, "Guardingtimer", 50);
        // Sets cam1Active and clears the other four, leaving the single active flag that
        // nextCamera searches for.
        for (int n = 1; n <= 5; ++n) setFieldOf(*gc, kCameraController, camFlag(n), n == 1);
    }
    setActive(securityCam1, true);
    setActive(securityCam1Screen, true);
    if (securityCamAnim1) playOn(*securityCamAnim1, "SecCamAnim");
    if (soundEffects)
        if (Component* sounds = soundEffects->getComponent(kCameraSounds)) invoke(*sounds, "TurnOnCam");
}

// The channel switch: from the active camera to the next, 5 back to 1; nothing moves while no
// camera is on.
void openDoors::nextCamera() {
    // Comes before the search for an active camera, so the switch is heard even when no camera is
    // on.
    if (soundEffects)
        if (Component* sounds = soundEffects->getComponent(kCameraSounds)) invoke(*sounds, "SwitchCam");
    GameObject& gc = *gameController;
    int active = 0;
    // Stops at the first flag that is set; if several were set, the lowest number would win.
    for (int n = 1; n <= 5 && !active; ++n)
        if (fieldOf(gc, kCameraController, camFlag(n)) == json(true)) active = n;
    if (!active) return;
    // Wraps within 1 to 5: 2 % 5 + 1 is 3, and 5 % 5 + 1 is 1.
    int next = active % 5 + 1;
    setFieldOf(gc, kCameraController, camFlag(active), false);
    setFieldOf(gc, kCameraController, camFlag(next), true);
    setActive(this->*kCams[active - 1], false);
    setActive(this->*kScreens[active - 1], false);
    // A camera without an Animation is skipped when stopping, whereas playOn below requests one
    // through need.
    if (GameObject* a = (this->*kCamAnims[active - 1]).get())
        if (auto* anim = a->getComponent<Animation>()) anim->stop("SecCamAnim");
    setActive(this->*kCams[next - 1], true);
    setActive(this->*kScreens[next - 1], true);
    if (GameObject* a = (this->*kCamAnims[next - 1]).get()) playOn(*a, "SecCamAnim");
    setFieldOf(gc, kCameraController, "Camtimer", 0);
}

// The torture lever shuts the iron maiden, makes a noise the enemies hear, and is usable again
// 3 s later.
void openDoors::tortyrLever() {
    playOn(*tortyrDoorH, "HDclose");
    playOn(*tortyrDoorV, "VDclose");
    playOn(*tortyrSpak, "Spak");
    // Stays off until resetTortyr switches it back on.
    tortyrSpakCollider->setActive(false);
    playSoundOnRay(tortyrSpakSound);
    Transform& at = noiceDP->transform();
    // The noise appears at noiceDP's position, not at the lever's.
    instantiate(morglaHearSound, at.position(), at.rotation());
    startRoutine(resetTortyr());
}

Routine openDoors::resetTortyr() {
    co_await Wait(3.0f);
    tortyrSpakCollider->setActive(true);
}

// The window: the door button lets the player jump through while a window volume allows it and
// he stands.
void openDoors::window() {
    // Both refusals drop the press, so an early click does not trigger a jump once the window
    // becomes usable.
    if (need<playerCrawl>(checkPcrouch).PlayerHukarSig) {
        openDoorButton->setActive(false);
        openTheDoor = false;
        return;
    }
    // Points at the flag itself, so it both selects the jump and lets that same flag be cleared
    // below. canJumpOut wins if both are set.
    bool* allowed = canJumpOut ? &canJumpOut : canJumpIn ? &canJumpIn : nullptr;
    if (!allowed) {
        openDoorButton->setActive(false);
        openTheDoor = false;
        return;
    }
    showButton();
    if (!openTheDoor) return;
    openTheDoor = false;
    if (playSound) return;
    playSound = true;
    const char* jump = allowed == &canJumpOut ? "jumpOut" : "jumpIn";
    if (winController)
        if (Component* controller = winController->getComponent("PlayerWindowController"))
            invoke(*controller, jump);
    // The permission is spent along with the jump: the window offers no button again until one of
    // the two flags is set.
    openDoorButton->setActive(false);
    *allowed = false;
    checkPcrouch->setActive(false);
}

void openDoors::declare(ClassDecl<openDoors>& d) {
    declareFields(d);
}

void pressOpenDoor::awake() {
    need<Button>(btn1 ? btn1.get() : &gameObject()).onClick.addListener(*this, [this] { TaskOnClick(); });
}

void pressOpenDoor::TaskOnClick() {
    openDoors& ray = need<openDoors>(doorScriptHolder);
    ray.openTheDoor = true;
    // Re-arms the once-per-click guard; without this, locked doors and the window would ignore
    // every click after the first.
    ray.playSound = false;
}

void pressOpenDoor::declare(ClassDecl<pressOpenDoor>& d) {
    declareFields(d);
    // Registers the handler by name as well, besides the listener added in awake.
    d.method("TaskOnClick", &pressOpenDoor::TaskOnClick);
}

MORGLA_REGISTER(openDoors)
MORGLA_REGISTER(pressOpenDoor)

}  // namespace morgla
