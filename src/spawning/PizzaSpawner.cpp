#include "spawning/PizzaSpawner.h"

namespace Brascotto {
namespace {
// sideways impulse bounds [lower, upper] per spawn point index
constexpr std::array<std::array<float, 2>, 4> LaunchTable{{
    {1.0f, 3.0f},
    {-1.25f, 1.25f},
    {-3.0f, 0.0f},
    {-3.0f, 0.0f},
}};
}  // namespace

void PizzaSpawner::Init() { _push.assign(LaunchTable.begin(), LaunchTable.end()); }

}  // namespace Brascotto
