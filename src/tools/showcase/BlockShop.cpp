/*
 * Button handlers only set flags, and Update spends them in IDLE, where each change goes to the
 * save record, is saved and is then shown. The first Update only enters IDLE, so requests are
 * served from the following one. Show reads everything back from the record and keeps no copy, so
 * it has to run after each change.
 */
#include "tools/showcase/BlockShop.h"

#include "menus/Touch.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "save_data/ItemLock.h"
#include "save_data/PersistenceManager.h"
#include "save_data/SyncDataBase.h"

namespace Brascotto {
namespace {

using Kestravel::Persistence::ItemLock;
using Save = Kestravel::Persistence::PersistenceManager<Kestravel::Persistence::SyncDataBase>;

}  // namespace

// Gives 0 while no record is loaded.
int BlockShop::Blocks() { return Save::Data ? Save::Data->Blocks() : 0; }

bool BlockShop::IsUnlocked(const ItemLock& item) { return !Save::ItemIsLocked(item); }

ItemLock* BlockShop::NextLocked() const {
    for (ItemLock* item : _items)
        if (item && !IsUnlocked(*item)) return item;
    return nullptr;
}

void BlockShop::Update() {
    switch (_state) {
        case STATE::LIMBO:
            ChangeState(STATE::IDLE);
            break;
        case STATE::IDLE:
            // Adding comes before unlocking, so when both buttons were released since the last
            // step the purchase can already use the new blocks.
            if (_addBlocks) AddBlocks();
            if (_unlock) Unlock();
            break;
    }
}

void BlockShop::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::LIMBO:
            break;
        case STATE::IDLE:
            // Loaded before Show, which reads the record.
            Save::Load();
            if (_addButton) _addListener = _addButton->OnUp.Add([this](int) { _addBlocks = true; });
            if (_unlockButton) _unlockListener = _unlockButton->OnUp.Add([this](int) { _unlock = true; });
            Show();
            break;
    }
}

void BlockShop::AddBlocks() {
    // Cleared as a plain flag, so several releases between two steps add BlocksPerTap once.
    _addBlocks = false;
    _refused = false;
    Save::AddBlocks(BlocksPerTap);
    Save::SetRunForTheFirstTime(false);
    Save::Save(true);
    Show();
}

void BlockShop::Unlock() {
    _unlock = false;
    ItemLock* item = NextLocked();
    // With everything unlocked there is nothing to buy, and the texts stay as they are.
    if (!item) return;
    _refused = !Save::UnlockItemWithBlocks(*item);
    if (!_refused) {
        Save::SetRunForTheFirstTime(false);
        Save::Save(true);
    }
    Show();
}

void BlockShop::Show() {
    const std::string balance = "Blocks: " + std::to_string(Blocks());
    std::string unlocked;
    // The index pairs item and icon, so a null item still uses up its icon's place.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const ItemLock* item = _items[i];
        if (!item) continue;
        const bool open = IsUnlocked(*item);
        if (open) unlocked += (unlocked.empty() ? "" : ", ") + item->ID;
        if (i < _icons.size() && _icons[i]) _icons[i]->color = open ? Unlocked : Locked;
    }
    if (unlocked.empty()) unlocked = "none";
    const ItemLock* next = NextLocked();
    std::string caption =
        next ? "Unlock " + next->ID + " (" + std::to_string(next->BlockPrice) + " blocks)" : "All items unlocked";
    // Replaces the offer after a refusal, until a later add or purchase resets _refused.
    if (_refused && next) caption = "Need " + std::to_string(next->BlockPrice) + " blocks";
    if (_balanceText) _balanceText->SetText(balance);
    if (_unlockedText) _unlockedText->SetText("Unlocked: " + unlocked);
    if (_unlockCaption) _unlockCaption->SetText(caption);
    Engine::Log::Line("showcase: " + balance + ", unlocked: " + unlocked);
}

// The handlers capture this, so they must leave the buttons before the component goes. An id of 0
// means IDLE was never entered or the button is null.
void BlockShop::OnDestroy() {
    if (_addButton && _addListener) _addButton->OnUp.Remove(_addListener);
    if (_unlockButton && _unlockListener) _unlockButton->OnUp.Remove(_unlockListener);
    _addListener = 0;
    _unlockListener = 0;
}

}  // namespace Brascotto
