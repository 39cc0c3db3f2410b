// Brascotto::BonusItemSpawner: the spawner of bonus items.
//
// It fills the launch table (the pizza spawner's ranges), relays the cut of
// every item in its pool as its own OnSliced, and every frame while ready
// takes back the items that are out of play: cut ones in the first frame
// after they vanish, ones that flew off a side at once (even while rising),
// ones that fell back below the bottom when they come down.
#pragma once

#include <utility>
#include <vector>

#include "platform/Event.h"
#include "rules/BonusItem.h"
#include "spawning/Spawner.h"

namespace Brascotto {

class BonusItemSpawner : public ::Spawner {
public:
    // events
    // the type of every bonus item cut
    Engine::Event<BonusItem::TYPE> OnSliced;

protected:
    // subclass hooks
    void Init() override;
    void ReadyUpdate() override;

    // lifecycle
    void OnDestroy() override;

private:
    // steps
    void SlicedHandler(BonusItem::TYPE bonus);

    // our listener on each item of the pool
    std::vector<std::pair<BonusItem*, Engine::ListenerId>> _listeners;
};

}  // namespace Brascotto
