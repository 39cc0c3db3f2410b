// Kestravel::Persistence::IPersistentItem<T>: something that saves, loads,
// compares and copies itself and is found by its ID.
//
// Load reads from a bounds-checked reader: a short or damaged input leaves the
// reader failed (checked once by the caller), never a crash.
#pragma once

#include <string>

#include "platform/Binary.h"

namespace Kestravel::Persistence {

template <typename T>
class IPersistentItem {
public:
    virtual ~IPersistentItem() = default;

    virtual std::string GetID() const = 0;
    virtual void Load(Engine::BinaryReader& reader) = 0;
    virtual void Save(Engine::BinaryWriter& writer) const = 0;
    virtual bool IsEqual(const T& other) const = 0;
    virtual void Replace(const T& other) = 0;

protected:
    // items are values: collections copy and move them
    IPersistentItem() = default;
    IPersistentItem(const IPersistentItem&) = default;
    IPersistentItem(IPersistentItem&&) noexcept = default;
    IPersistentItem& operator=(const IPersistentItem&) = default;
    IPersistentItem& operator=(IPersistentItem&&) noexcept = default;
};

}  // namespace Kestravel::Persistence
