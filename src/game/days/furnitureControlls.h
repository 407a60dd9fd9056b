#pragma once

#include <vector>

#include "engine/scene.h"

namespace morgla {

// Puts knocked-down furniture back: a piece that fell is a copy of its template (named with
// "(Clone)"); it is replaced by a fresh copy at its start place, named plainly again so it can
// fall again.
#define furnitureControlls_FIELDS(X)            \
    X(TemplateRef, TavlaTrappRoom, )            \
    X(Ref<GameObject>, TavlaTrappRoomPos, )     \
    X(TemplateRef, TavlaTrappa, )               \
    X(Ref<GameObject>, TavlaTrappaPos, )        \
    X(TemplateRef, LitetBordPianoRoom, )        \
    X(Ref<GameObject>, LitetBordPianoRoomPos, ) \
    X(TemplateRef, TavlaToa, )                  \
    X(Ref<GameObject>, TavlaToaPos, )           \
    X(TemplateRef, TavlaTVroom, )               \
    X(Ref<GameObject>, TavlaTVroomPos, )        \
    X(TemplateRef, LampaTVroom, )               \
    X(Ref<GameObject>, LampaTVroomPos, )        \
    X(TemplateRef, Galge, )                     \
    X(Ref<GameObject>, GalgePos, )              \
    X(TemplateRef, Galge2, )                    \
    X(Ref<GameObject>, Galge2Pos, )             \
    X(TemplateRef, TavlaPL2, )                  \
    X(Ref<GameObject>, TavlaPL2Pos, )           \
    X(TemplateRef, LampaMatsal, )               \
    X(Ref<GameObject>, LampaMatsalPos, )        \
    X(TemplateRef, LitetBordMatsal, )           \
    X(Ref<GameObject>, LitetBordMatsalPos, )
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
