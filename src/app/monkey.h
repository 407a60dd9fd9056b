// The monkey: seeded random input for the soak. Each frame it may work one of the scene's active
// controls (click, press, let go, a value — entries out of range too —, a stick's axes), tap or
// hold a key of the bindings, or sit idle for a while, as a careless player would. Every event is
// written down as an input script line, so `--input` replays the run exactly.
#pragma once

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace morgla {

class Monkey {
  public:
    // `record` (may be empty) receives the script as it is played, line by line; the controls
    // named in `spare` are left alone (the menu's Quit would end most runs within seconds).
    Monkey(uint64_t seed, const std::string& record, std::vector<std::string> spare = {});

    // Chooses this frame's input; call before Engine::frame.
    void beforeFrame(Engine& engine, double frameSeconds);
    // Lets go of whatever is held, so the run ends as a player who put the controller down: the
    // keys at once, the controls one a frame (call it each frame until the run ends).
    void letGo(Engine& engine, double frameSeconds);
    // Why the game cannot go on from here ("" if it can): judged after a quiet spell.
    static std::string stuck(Engine& engine);

    const std::vector<std::string>& script() const { return lines_; }

  private:
    void emit(Engine& engine, InputEvent e);

    std::mt19937_64 rng_;
    std::ofstream record_;
    std::vector<std::string> lines_;
    std::vector<std::string> spare_, heldControls_, heldKeys_;
    double idleUntil_ = 0;
};

}  // namespace morgla
