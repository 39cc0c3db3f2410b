// The pizza's shape: the numbers its mesh, its pictures and its object tree
// all build on, in the whole's space (the disc lies in the play plane, facing
// the camera, -z).
#pragma once

#include <array>

#include "platform/Math.h"

namespace Brascotto::PizzaLayout {

constexpr int Sectors = 8;
constexpr int Pieces = 15;
constexpr float SectorDegrees = 45;
// world units
constexpr float Radius = 2;
// The colliders leave out the disc's middle: every sector's wedge meets the
// others at the centre, so a cut passing close by it would graze sectors it
// does not visibly cross, and the lowest grazed index would pick the line.
constexpr float ColliderInnerRadius = 0.3f;
// how far Left and Right lie from the centre; the split pushes scale it by 2
constexpr float PushMarkerDistance = 1.25f;

// the crust's highest point and the underside (z toward the camera is negative)
constexpr float TopZ = -0.240f;
constexpr float BottomZ = 0.050f;

// sector i's first edge, in degrees; it spans SectorDegrees counter-clockwise from there
constexpr float StartAngle(int sector) { return static_cast<float>(sector) * SectorDegrees; }

// one topping, lying on the cheese
struct Topping {
    Engine::Vector2 centre;
    float radius;
    // which of a kind's two topping looks
    int look;
};

constexpr int ToppingsPerSector = 3;

// Sector i's toppings, each wholly inside it so a cut never halves one; odd
// sectors mirror the layout so neighbours differ. The mesh raises them, the
// kinds' pictures colour them.
std::array<Topping, ToppingsPerSector> ToppingsOf(int sector);

}  // namespace Brascotto::PizzaLayout
