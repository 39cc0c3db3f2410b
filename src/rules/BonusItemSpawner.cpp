#include "rules/BonusItemSpawner.h"

#include <array>

namespace Brascotto {

namespace {
// sideways impulse bounds [lower, upper] per spawn point index, as for pizzas
constexpr std::array<std::array<float, 2>, 4> LaunchTable{{
    {1.0f, 3.0f},
    {-1.25f, 1.25f},
    {-3.0f, 0.0f},
    {-3.0f, 0.0f},
}};
}  // namespace

void BonusItemSpawner::Init() {
    _push.assign(LaunchTable.begin(), LaunchTable.end());
    for (int i = 0; i < _poolSize; ++i) {
        auto* item = dynamic_cast<BonusItem*>(PoolAt(i));
        if (!item) continue;
        const Engine::ListenerId id = item->OnSliced.Add([this](BonusItem::TYPE bonus) { SlicedHandler(bonus); });
        _listeners.emplace_back(item, id);
    }
}

void BonusItemSpawner::SlicedHandler(BonusItem::TYPE bonus) { OnSliced.Raise(bonus); }

void BonusItemSpawner::ReadyUpdate() {
    for (int i = 0; i < _poolSize; ++i) {
        auto* item = dynamic_cast<BonusItem*>(ActiveAt(i));
        if (item && item->CheckBorder()) Recycle(item->PoolIndex);
    }
}

void BonusItemSpawner::OnDestroy() {
    for (auto& [item, id] : _listeners) item->OnSliced.Remove(id);
    _listeners.clear();
}

}  // namespace Brascotto
