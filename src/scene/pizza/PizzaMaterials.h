// The pizza's look: the kinds' painted pictures, the flash, the bad look, the box.
#pragma once

#include <vector>

#include "platform/Material.h"

namespace Brascotto {

// the scene's materials for pizzas
struct PizzaMaterials {
    // the kinds; one is drawn for every launch
    std::vector<Engine::MaterialPtr> kinds;
    // flashed for 0.1 s on the pieces a split makes: entry i is kind i's picture, unlit and
    // brightened, so the pieces stay recognisable while they flash
    std::vector<Engine::MaterialPtr> slicedKinds;
    // the flash of a pizza whose kind has none in slicedKinds: the first kind's
    Engine::MaterialPtr sliced;
    // a wrongly cut pizza's pieces show it until they vanish
    Engine::MaterialPtr bad;
    // the pizza box; none gives it a plain cardboard colour
    Engine::MaterialPtr box;
};

// Our own pizza look: three kinds (margherita, pepperoni, mushroom and olive),
// a bright tint of each kind as the flash, a charred and red-striped bad look, a cardboard box.
PizzaMaterials MakePizzaMaterials();

}  // namespace Brascotto
