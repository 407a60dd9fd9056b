#pragma once

#include <string>

#include "engine/scene.h"

namespace morgla {

// Captions of the sounds heard, for players who cannot rely on hearing: each sound playing now
// whose clip has a caption (SOUND_CAPTIONS, beside the sound bank) shows a line with a mark for
// where it comes from relative to the view (left, right, behind, above, below; none ahead or for
// music) and fades as the sound grows faint with distance. Lines stack in the order they appeared,
// one slot (a child object of this one, each with a "Words" text) per line, so they never overlap;
// when more sounds are heard than there are slots, the faintest wait. A line stays `linger`
// seconds after its sound stops, so footsteps read as one line. Off unless the player's option
// is on, and hidden while the game is paused. `shown` is what is on screen now, `heard` the latest lines as
// they appeared (the dump shows both).
#define Captions_FIELDS(X)                                                                  \
    X(float, linger, 0.6f)        /* seconds a line stays after its sound stops */          \
    X(float, faintest, 0.1f)      /* sounds in the house heard quieter are not captioned */ \
    X(json, shown, json::array()) /* [{text, mark, loudness}] in screen order */            \
    X(json, heard, json::array()) /* [{time, text, mark}]: each line when it appeared or moved */
class Captions : public Behaviour {
  public:
    MORGLA_FIELDS(Captions)

    void update() override;
    void onDisable() override;

    // The caption of a clip ("" for none), by its row or the row of its name without the number.
    static const std::string& captionOf(const std::string& clip);
    // Where a sound at `source` is, seen from an ear at `ear` looking along `forward` with `up`:
    // "above", "below", "behind", "left", "right" or "" (ahead, or at the ear).
    static std::string markOf(Vec3 ear, Vec3 forward, Vec3 up, Vec3 source);
    // The line as it reads on screen, its mark drawn as an arrow.
    static std::string lineText(const std::string& text, const std::string& mark);

    static void declare(ClassDecl<Captions>& d);

  private:
    struct Line {
        std::string text, mark;
        float loudness = 0;
        double lastHeard = 0;
    };
    std::vector<Line> lines_;
    void showLines();
};

}  // namespace morgla
