/*
 * Replaces fallen furniture with fresh copies, one piece after another, driven by the table that
 * pieces() builds from the FURNITURE_PIECES rows.
 */
#include "game/days/furnitureControlls.h"

#include <string>

namespace morgla {

const std::vector<furnitureControlls::Piece>& furnitureControlls::pieces() {
    using F = furnitureControlls;
// The row TavlaToa becomes {"TavlaToa", &F::TavlaToa, &F::TavlaToaPos}.
#define PIECE(X, n) {#n, &F::n, &F::n##Pos},
    static const std::vector<Piece> all{FURNITURE_PIECES(PIECE, _)};
#undef PIECE
    return all;
}

// Only a fallen piece costs a wait, so with all 11 down the waits add up to 11 * 0.5 = 5.5.
Routine furnitureControlls::cleanUp() {
    for (const Piece& piece : pieces()) {
        const std::string fallen = std::string(piece.name) + "(Clone)";
        GameObject* copy = find(fallen);
        if (!copy) continue;
        destroy(copy);
        const Transform& place = (this->*piece.place)->transform();
        instantiate(this->*piece.original, place.position(), place.rotation());
        co_await Wait(0.5f);
        // The fallen copy is gone by now: the one found is the fresh piece.
        if (GameObject* fresh = find(fallen)) fresh->setName(piece.name);
    }
}

void furnitureControlls::declare(ClassDecl<furnitureControlls>& d) {
    declareFields(d);
}

MORGLA_REGISTER(furnitureControlls)

}  // namespace morgla
