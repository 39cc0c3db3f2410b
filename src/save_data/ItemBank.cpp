/*
 * Looks up, changes and serializes lock flags, the ordered map fixing the byte order of a save. A
 * lookup inserts nothing, so asking about an unknown item leaves Count and the saved bytes
 * unchanged. MergeSaved compares three states of the bank, so unlocks made by two processes
 * sharing a file both survive.
 */
#include "save_data/ItemBank.h"

#include <cstdint>
#include <utility>

namespace Kestravel::Persistence {

bool ItemBank::IsItemLocked(const std::string& itemID) const {
    const auto it = _items.find(itemID);
    return it == _items.end() || it->second;
}

void ItemBank::UnLock(const std::string& itemID) { _items[itemID] = false; }

void ItemBank::Load(Engine::BinaryReader& reader) {
    std::int32_t count = 0;
    if (!reader.ReadInt32(count)) return;
    // an entry takes at least two bytes (an empty ID and its flag): a larger
    // count is damage, found before anything is built from it
    if (count < 0 || static_cast<std::size_t>(count) > reader.remaining() / 2) {
        reader.Fail();
        return;
    }
    // Filled aside, because entries read before a failure must not reach _items.
    std::map<std::string, bool> items;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string id;
        bool locked = true;
        if (!reader.ReadString7Bit(id) || !reader.ReadNonZeroBool(locked)) return;
        // the writer never repeats an ID
        if (!items.emplace(std::move(id), locked).second) {
            reader.Fail();
            return;
        }
    }
    _items = std::move(items);
}

void ItemBank::Save(Engine::BinaryWriter& writer) const {
    writer.WriteInt32(static_cast<std::int32_t>(_items.size()));
    for (const auto& [id, locked] : _items) {
        writer.WriteString7Bit(id);
        writer.WriteBool(locked);
    }
}

void ItemBank::MergeSaved(const ItemBank& saved, const ItemBank& disk) {
    std::map<std::string, bool> merged = disk._items;
    for (const auto& [id, locked] : _items) {
        const auto was = saved._items.find(id);
        // Only a flag that changed since the last read or write overrides the disk. If this bank
        // unlocked A while another process unlocked B, both end up unlocked; copying every entry
        // would put back the stale locked flag of B.
        if (was == saved._items.end() || was->second != locked) merged[id] = locked;
    }
    _items = std::move(merged);
}

bool ItemBank::IsEqual(const ItemBank& other) const { return _items == other._items; }

void ItemBank::Replace(const ItemBank& other) { _items = other._items; }

}  // namespace Kestravel::Persistence
