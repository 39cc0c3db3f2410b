// Kestravel::Persistence::PersistentItemCollection<T>: a list of persistent
// items, found by index or by ID, saved as an int32 count followed by each
// item in list order.
//
// The list always exists (an empty collection is an empty list). Every item
// is expected to write at least one byte, so a count larger than the bytes
// left is damage; a failed load leaves the collection as it was.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Binary.h"
#include "save_data/IPersistentItem.h"

namespace Kestravel::Persistence {

template <typename T>
requires std::derived_from<T, IPersistentItem<T>> && std::default_initializable<T>
class PersistentItemCollection {
private:
    // in the order added; IDs are expected unique, lookups take the first
    std::vector<T> _collection;

public:
    int TotalItems() const { return static_cast<int>(_collection.size()); }
    void AddItem(T item) { _collection.push_back(std::move(item)); }

    // null for an index outside the list
    T* GetItem(int index) {
        if (index < 0 || index >= TotalItems()) return nullptr;
        return &_collection[static_cast<std::size_t>(index)];
    }
    const T* GetItem(int index) const { return const_cast<PersistentItemCollection*>(this)->GetItem(index); }

    // the first item with this ID (exact, byte-wise); item is null when there is none
    bool GetItem(const std::string& ID, T*& item) {
        for (T& own : _collection) {
            if (own.GetID() == ID) {
                item = &own;
                return true;
            }
        }
        item = nullptr;
        return false;
    }
    bool GetItem(const std::string& ID, const T*& item) const {
        T* found = nullptr;
        const bool ok = const_cast<PersistentItemCollection*>(this)->GetItem(ID, found);
        item = found;
        return ok;
    }

    // replaces the first item with the same ID in place, else appends
    void SetItem(T item) {
        T* own = nullptr;
        if (GetItem(item.GetID(), own))
            *own = std::move(item);
        else
            _collection.push_back(std::move(item));
    }

    void Save(Engine::BinaryWriter& writer) const {
        writer.WriteInt32(TotalItems());
        for (const T& item : _collection) item.Save(writer);
    }

    void Load(Engine::BinaryReader& reader) {
        std::int32_t count = 0;
        if (!reader.ReadInt32(count)) return;
        if (count < 0 || static_cast<std::size_t>(count) > reader.remaining()) {
            reader.Fail();
            return;
        }
        std::vector<T> loaded;
        for (std::int32_t i = 0; i < count && reader.ok(); ++i) {
            T item;
            item.Load(reader);
            loaded.push_back(std::move(item));
        }
        if (reader.ok()) _collection = std::move(loaded);
    }

    // a copy made item by item through T::Replace
    void Replace(const PersistentItemCollection& other) {
        std::vector<T> copied(other._collection.size());
        for (std::size_t i = 0; i < copied.size(); ++i) copied[i].Replace(other._collection[i]);
        _collection = std::move(copied);
    }

    // the same count, and every own item equal to the other's item of the same ID
    bool IsEqual(const PersistentItemCollection& other) const {
        if (TotalItems() != other.TotalItems()) return false;
        for (const T& own : _collection) {
            const T* theirs = nullptr;
            if (!other.GetItem(own.GetID(), theirs) || !own.IsEqual(*theirs)) return false;
        }
        return true;
    }
};

}  // namespace Kestravel::Persistence
