// Brascotto::PizzaSpawner: the spawner of pizzas. It only fills the launch
// table: from the left point the pizzas go right, from the middle either way,
// from the two right points left.
#pragma once

#include "spawning/Spawner.h"

namespace Brascotto {

class PizzaSpawner : public ::Spawner {
protected:
    // subclass hooks
    void Init() override;
};

}  // namespace Brascotto
