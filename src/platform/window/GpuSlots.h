// The slot lookup both GPU caches share.
//
// A resource's backendHandle is its slot's index + 1 (0: none yet). The slot
// remembers the resource's address and a weak owner, so a copied resource
// (same handle, other address) or a reused address (owner gone) gets a fresh
// slot instead of another resource's GL objects.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// the live slot of resource, or a fresh one taken from the free list or added
// (marked for upload); Slot needs raw, owner, and a default state
template <typename Resource, typename Slots>
typename Slots::value_type& FindOrMakeSlot(Slots& slots, std::vector<std::size_t>& free,
                                           const std::shared_ptr<Resource>& resource) {
    const Resource& r = *resource;
    if (r.backendHandle > 0 && r.backendHandle <= slots.size()) {
        auto& s = slots[r.backendHandle - 1];
        if (s.raw == &r && !s.owner.expired()) return s;
    }
    std::size_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = slots.size();
        slots.emplace_back();
    }
    auto& slot = slots[index];
    slot = typename Slots::value_type{};
    slot.raw = &r;
    slot.owner = resource;
    r.backendHandle = static_cast<unsigned>(index + 1);
    r.uploadedVersion = 0;
    return slot;
}

}  // namespace Engine
