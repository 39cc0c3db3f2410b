// The pizza's meshes: eight sectors that make the disc, and the box it goes into.
//
// Each sector is its wedge of the disc's top (cheese, sauce band, crust, in
// the profile's rings), the crust's outer wall, the underside, the two cut
// faces seen when the pieces part, and its three toppings as low discs. The
// texture coordinates look straight down the view, so a kind's picture spans
// the disc; the cut faces and the underside sample fixed spots outside it.
// Each sector carries a coarser copy, drawn while the pizza shows small.
#pragma once

#include <array>

#include "platform/Mesh.h"
#include "scene/pizza/PizzaLayout.h"

namespace Brascotto {

// the meshes every copy of one template shares
struct PizzaMeshes {
    // sector i, in the whole's space
    std::array<Engine::MeshPtr, PizzaLayout::Sectors> sectors;
    // a closed pizza box, lid toward the camera; the lid carries the whole texture
    Engine::MeshPtr box;

    static PizzaMeshes Make();
};

}  // namespace Brascotto
