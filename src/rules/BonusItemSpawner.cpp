/*
 * Init hooks the spawner to the items already in its pool, SlicedHandler passes their cuts on, and
 * ReadyUpdate polls the active ones to recycle them.
 */
#include "rules/BonusItemSpawner.h"

#include "spawning/PizzaSpawner.h"

namespace Brascotto {

void BonusItemSpawner::Init() {
    // the same ranges as the pizzas'
    _push.assign(PizzaSpawner::LaunchTable.begin(), PizzaSpawner::LaunchTable.end());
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
        // Recycle takes the item's own PoolIndex, because i only counts through the active items.
        if (item && item->CheckBorder()) Recycle(item->PoolIndex);
    }
}

void BonusItemSpawner::OnDestroy() {
    // The listeners capture this spawner, so they are removed before it goes.
    for (auto& [item, id] : _listeners) item->OnSliced.Remove(id);
    _listeners.clear();
}

}  // namespace Brascotto
