// Brascotto::BlockShop: the showcase's save panel. One button adds blocks to
// the save record's balance, the other buys the next locked item with them;
// both save the record at once, so the balance and the unlocked items are
// there again on the next start.
//
// LIMBO loads the record from the data folder and listens to the buttons;
// IDLE acts on their requests in its own step (never inside a button's
// handler), then shows the balance, the unlocked items and what the unlock
// button would buy. A purchase the balance does not cover changes nothing
// and says so.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
}  // namespace Engine
namespace Kestravel::Persistence {
class ItemLock;
}
namespace Kestravel::UI {
class Touch;
}

namespace Brascotto {

class BlockShop : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, IDLE = 1 };

    // scene
    // adds BlocksPerTap on release; may be null
    Kestravel::UI::Touch* _addButton = nullptr;
    // buys the first locked item of _items on release; may be null
    Kestravel::UI::Touch* _unlockButton = nullptr;
    // the items for sale, in the order they are bought; null entries are passed over
    std::vector<Kestravel::Persistence::ItemLock*> _items;
    // one per item, parallel to _items: tinted Unlocked or Locked; may be shorter or hold nulls
    std::vector<Engine::SpriteRenderer*> _icons;
    // each may be null
    Engine::TextMesh* _balanceText = nullptr;
    Engine::TextMesh* _unlockedText = nullptr;
    // the unlock button's caption: which item it buys and for how much
    Engine::TextMesh* _unlockCaption = nullptr;
    int BlocksPerTap = 5;
    Engine::Color Unlocked{1, 0.85f, 0.3f, 1};
    Engine::Color Locked{0.3f, 0.32f, 0.38f, 1};

private:
    STATE _state = STATE::LIMBO;
    // requests from the buttons, acted on in the next IDLE step
    bool _addBlocks = false;
    bool _unlock = false;
    // the last purchase was refused for want of blocks; shown until the next change
    bool _refused = false;
    // subscriptions to the buttons' OnUp; 0 while not subscribed
    Engine::ListenerId _addListener = 0;
    Engine::ListenerId _unlockListener = 0;

public:
    // queries
    STATE state() const { return _state; }
    // the record's balance
    static int Blocks();
    // the item is unlocked in the record (or unlocked by default)
    static bool IsUnlocked(const Kestravel::Persistence::ItemLock& item);
    // the first item still locked; null when every one is unlocked
    Kestravel::Persistence::ItemLock* NextLocked() const;

protected:
    // lifecycle
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void ChangeState(STATE state);
    void AddBlocks();
    void Unlock();
    // the texts and the icons' tints, from the record
    void Show();
};

}  // namespace Brascotto
