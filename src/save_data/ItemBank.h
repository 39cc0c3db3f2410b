// Kestravel::Persistence::ItemBank: which items are locked, by item ID.
//
// Every item is locked until unlocked: an ID with no entry reads locked.
// Saved as an int32 count, then per entry the ID (a string with a 7-bit length
// prefix) and the locked flag (one byte, any non-zero is true), in ID order.
#pragma once

#include <map>
#include <string>

#include "save_data/IPersistentItem.h"

namespace Kestravel::Persistence {

class ItemBank : public IPersistentItem<ItemBank> {
private:
    // item ID -> locked (true) or unlocked (false)
    std::map<std::string, bool> _items;

public:
    std::string ID = "bank";

    std::string GetID() const override { return ID; }
    bool IsItemLocked(const std::string& itemID) const;
    void UnLock(const std::string& itemID);
    int Count() const { return static_cast<int>(_items.size()); }

    // A count that the remaining bytes cannot hold, or an ID given twice,
    // fails the reader; on any failure the bank keeps what it had.
    void Load(Engine::BinaryReader& reader) override;
    void Save(Engine::BinaryWriter& writer) const override;
    // disk's entries, with those that differ here from `saved` (as this bank
    // was last read or written) laid over them
    void MergeSaved(const ItemBank& saved, const ItemBank& disk);
    // the same entries with the same flags
    bool IsEqual(const ItemBank& other) const override;
    void Replace(const ItemBank& other) override;
};

}  // namespace Kestravel::Persistence
