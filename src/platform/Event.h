// Multicast event: listeners run in the order they were added.
//
// Removing a listener is safe at any time, also from inside a listener while
// the event is being raised: the slot is emptied at once (so it is not called
// later in the same raise) and the list is compacted after the outermost raise
// returns. Raising allocates nothing; adding a listener may.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// handle returned by Add; 0 is "no listener"
using ListenerId = std::uint32_t;

template <typename... Args>
class Event {
public:
    ListenerId Add(std::function<void(Args...)> fn) {
        const ListenerId id = ++_nextId;
        // while raising, the running listener lives in _listeners: never grow it then
        (_raising > 0 ? _added : _listeners).push_back({id, std::move(fn)});
        return id;
    }

    void Remove(ListenerId id) {
        for (auto& l : _listeners) {
            if (l.id == id) {
                l.id = 0;  // the function itself goes in Compact: it may be the one running
                _dirty = true;
            }
        }
        std::erase_if(_added, [id](const Listener& l) { return l.id == id; });
        if (_raising == 0) Compact();
    }

    // Adds every listener that other has now, in its order, as listeners of
    // this event: a snapshot, so listeners added to other later are not
    // copied. Returns the id of the last one added (0 when there were none,
    // or when other is this event).
    ListenerId AddListenersOf(const Event& other) {
        ListenerId last = 0;
        if (&other == this) return last;
        for (const auto& l : other._listeners)
            if (l.id != 0 && l.fn) last = Add(l.fn);
        for (const auto& l : other._added)
            if (l.fn) last = Add(l.fn);
        return last;
    }

    void Clear() {
        for (auto& l : _listeners) l.id = 0;
        _added.clear();
        _dirty = true;
        if (_raising == 0) Compact();
    }

    // Listeners added while raising run from the next raise on.
    void Raise(Args... args) {
        ++_raising;
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_listeners[i].id != 0 && _listeners[i].fn) _listeners[i].fn(args...);
        }
        --_raising;
        if (_raising == 0) Compact();
    }

    void operator()(Args... args) { Raise(args...); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& l : _listeners) n += l.id != 0;
        return n + _added.size();
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
    };

    void Compact() {
        if (_dirty) std::erase_if(_listeners, [](const Listener& l) { return l.id == 0; });
        _dirty = false;
        if (!_added.empty()) {
            for (auto& l : _added) _listeners.push_back(std::move(l));
            _added.clear();
        }
    }

    std::vector<Listener> _listeners;
    // listeners added during a raise, joined after it
    std::vector<Listener> _added;
    ListenerId _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
};

}  // namespace Engine
