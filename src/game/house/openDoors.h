#pragma once

#include <string_view>

#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

// The door button's ray, on the door holder under the player's eye. Each frame it casts a ray of
// 4 m from `doorRay` along its forward axis against `layerMask`, shows the door button while the
// tag it hits is one it can act on, and when the button has been pressed plays the right clip on
// what it hit; the door behaviours bring the object in step. It also works the monitors' power and
// channel switches, the torture lever, the one-way hatches and the window.
#define openDoors_FIELDS(X)                                                             \
    X(int, layerMask, 256)                                                              \
    X(Ref<GameObject>, gameController, ) /* InventoryController, cameraController */    \
    X(Ref<GameObject>, openDoorButton, )                                                \
    X(Ref<GameObject>, mittenRing, )                                                    \
    X(bool, mittenRingActive, false)                                                    \
    X(Ref<GameObject>, doorRay, )                                                       \
    X(bool, openTheDoor, false) /* the button was pressed and the press not yet used */ \
    X(bool, playerTaken, false) /* the player is held: no ray, no button */             \
    X(SoundAsset, badrumsskopDoorOpen, )                                                \
    X(SoundAsset, microDoorOpen, )                                                      \
    X(SoundAsset, tortyrSpakSound, )                                                    \
    X(SoundAsset, pianoLuckaOpen, )                                                     \
    X(SoundAsset, klockLuckaOpen, )                                                     \
    X(bool, textTimerOnOff, false)                                                      \
    X(bool, playSound, false) /* one press acts once on a locked door or the window */  \
    X(float, textTimer, 0)                                                              \
    X(Ref<GameObject>, camSwitchButton, )                                               \
    X(Ref<GameObject>, securityCamAnim1, , MayBeEmpty)                                  \
    X(Ref<GameObject>, securityCamAnim2, , MayBeEmpty)                                  \
    X(Ref<GameObject>, securityCamAnim3, , MayBeEmpty)                                  \
    X(Ref<GameObject>, securityCamAnim4, , MayBeEmpty)                                  \
    X(Ref<GameObject>, securityCamAnim5, , MayBeEmpty)                                  \
    X(Ref<GameObject>, securityCam1, , MayBeEmpty)                                      \
    X(Ref<GameObject>, securityCam2, , MayBeEmpty)                                      \
    X(Ref<GameObject>, securityCam3, , MayBeEmpty)                                      \
    X(Ref<GameObject>, securityCam4, , MayBeEmpty)                                      \
    X(Ref<GameObject>, securityCam5, , MayBeEmpty)                                      \
    X(Ref<GameObject>, securityCam1Screen, , MayBeEmpty)                                \
    X(Ref<GameObject>, securityCam2Screen, , MayBeEmpty)                                \
    X(Ref<GameObject>, securityCam3Screen, , MayBeEmpty)                                \
    X(Ref<GameObject>, securityCam4Screen, , MayBeEmpty)                                \
    X(Ref<GameObject>, securityCam5Screen, , MayBeEmpty)                                \
    X(Ref<GameObject>, tortyrDoorH, )                                                   \
    X(Ref<GameObject>, tortyrDoorV, )                                                   \
    X(Ref<GameObject>, tortyrSpak, )                                                    \
    X(Ref<GameObject>, tortyrSpakCollider, )                                            \
    X(TemplateRef, morglaHearSound, ) /* the noise that calls the enemies */            \
    X(Ref<GameObject>, noiceDP, )                                                       \
    X(Ref<GameObject>, checkPcrouch, ) /* playerCrawl */                                \
    X(bool, canJumpOut, false)                                                          \
    X(bool, canJumpIn, false)                                                           \
    X(Ref<GameObject>, winController, , MayBeEmpty) /* PlayerWindowController */        \
    X(Ref<GameObject>, NeedsecurityKeyText, )                                           \
    X(Ref<GameObject>, securityDoor, )                                                  \
    X(Ref<GameObject>, soundEffects, , MayBeEmpty) /* CameraSounds */
class openDoors : public Behaviour {
  public:
    MORGLA_FIELDS(openDoors)

    // How far the door button reaches, metres.
    static constexpr float kReach = 4.0f;

    void awake() override;
    void update() override;
    // The routine that re-arms the torture lever 3 s after a pull.
    Routine resetTortyr();

    // Whether the ray acts on this tag (the rows of its table).
    static bool knowsTag(std::string_view tag);
    static void declare(ClassDecl<openDoors>& d);

  private:
    void nothingToDo();
    // Does the row of `tag` (shows the button; acts when pressed). False: no row.
    bool row(const std::string& tag, GameObject& hit);
    void showButton(bool ring = false);
    void playOn(GameObject& target, const char* clip);
    void playSoundOnRay(const SoundAsset& clip);
    void oneWayHatch(GameObject& hit, const char* clip, const SoundAsset& sound);
    void lockedDoor(GameObject& hit);
    void monitorsOn(GameObject& hit);
    void nextCamera();
    void tortyrLever();
    void window();
};

// The door button: a click sets `openTheDoor` of the openDoors on `doorScriptHolder`.
#define pressOpenDoor_FIELDS(X)            \
    X(Ref<GameObject>, doorScriptHolder, ) \
    X(Ref<GameObject>, btn1, , MayBeEmpty) /* empty: the button on this object */
class pressOpenDoor : public Behaviour {
  public:
    MORGLA_FIELDS(pressOpenDoor)
    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<pressOpenDoor>& d);
};

}  // namespace morgla
