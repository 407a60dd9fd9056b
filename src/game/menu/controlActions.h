#pragma once

// The player's actions on the controls screen, one row each: the words on screen, the action of
// the bindings table ("hold", "up" ...) and the controls it drives (several for one action: the
// hiding buttons, the pause and resume buttons, which only answer while shown). A new binding
// given on the screen drives all of a row's controls. The controls screen (ControlsScreen) and
// its layout (tools/housegen/tables.py) read these rows; keep one a line.
#define CONTROL_ACTIONS(X)                                                                             \
    X("Move forward", "up", "JoystickParent")                                                          \
    X("Move back", "down", "JoystickParent")                                                           \
    X("Step left", "left", "JoystickParent")                                                           \
    X("Step right", "right", "JoystickParent")                                                         \
    X("Look up", "up", "LookPad")                                                                      \
    X("Look down", "down", "LookPad")                                                                  \
    X("Turn left", "left", "LookPad")                                                                  \
    X("Turn right", "right", "LookPad")                                                                \
    X("Take and use", "hold", "HandButton")                                                            \
    X("Open and close doors", "hold", "DoorButton")                                                    \
    X("Crouch", "hold", "PlayerHukarSigButton")                                                        \
    X("Drop", "hold", "DropButton")                                                                    \
    X("Shoot", "hold", "ShootButton")                                                                  \
    X("Hide", "hold", "BedButton1 BedButton2 BedButton3 BedButton4 CoffinButton CoffinButtonBackyard") \
    X("Pause and resume", "hold", "OptionButton ResumeButton")
