// Brascotto::PizzaSpawner: the spawner of pizzas. It only fills the launch
// table: from the left point the pizzas go right, from the middle either way,
// from the two right points left.
#pragma once

#include <array>

#include "spawning/Spawner.h"

namespace Brascotto {

class PizzaSpawner : public ::Spawner {
public:
    // sideways impulse bounds [lower, upper] per spawn point index; bonus items fly by it too
    static constexpr std::array<std::array<float, 2>, 4> LaunchTable{{
        {1.0f, 3.0f},
        {-1.25f, 1.25f},
        {-3.0f, 0.0f},
        {-3.0f, 0.0f},
    }};

protected:
    // subclass hooks
    void Init() override;
};

}  // namespace Brascotto
