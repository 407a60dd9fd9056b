#pragma once

#include <vector>

#include "engine/scene.h"

namespace morgla {

// The furniture that can be knocked down and is put back, in the order it is put back, one row
// each: the piece's plain name, which is also its template's field (and the template's name) and,
// with "Pos", the field of its start place. The clean-up, the house generator
// (tools/housegen/tables.py) and the tests read these rows; keep one a line.
#define FURNITURE_PIECES(PIECE, X) \
    PIECE(X, TavlaTrappRoom)       \
    PIECE(X, TavlaTrappa)          \
    PIECE(X, LitetBordPianoRoom)   \
    PIECE(X, TavlaToa)             \
    PIECE(X, TavlaTVroom)          \
    PIECE(X, LampaTVroom)          \
    PIECE(X, Galge)                \
    PIECE(X, Galge2)               \
    PIECE(X, TavlaPL2)             \
    PIECE(X, LampaMatsal)          \
    PIECE(X, LitetBordMatsal)

#define FURNITURE_PIECE_FIELDS(X, name) \
    X(TemplateRef, name, )              \
    X(Ref<GameObject>, name##Pos, )

// Puts knocked-down furniture back: a piece that fell is a copy of its template (named with
// "(Clone)"); it is replaced by a fresh copy at its start place, named plainly again so it can
// fall again.
#define furnitureControlls_FIELDS(X) FURNITURE_PIECES(FURNITURE_PIECE_FIELDS, X)
class furnitureControlls : public Behaviour {
  public:
    MORGLA_FIELDS(furnitureControlls)

    Routine cleanUp();
    static void declare(ClassDecl<furnitureControlls>& d);

    // The pieces in their order, each with its plain name.
    struct Piece {
        const char* name;
        TemplateRef furnitureControlls::*original;
        Ref<GameObject> furnitureControlls::*place;
    };
    static const std::vector<Piece>& pieces();
};

}  // namespace morgla
