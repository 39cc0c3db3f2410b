// Engine::Stash: variables' values kept aside and put back later.
//
// The engine and the game keep some state for the whole process (the clocks,
// the shared random generator, the stored settings, the front doors, the
// statistics...), which a scene reads as its own. To run a second scene for a
// while, a recorded game played back inside the running program, and then let
// the first carry on as though it had never stopped, everything of that state
// is kept here first and set as a fresh start has it; Restore puts back what
// was kept, the last kept first. Each owner of such state offers a Park that
// keeps its own (ParkEngine gathers the engine's).
//
// Keeping allocates (once per variable); restoring allocates nothing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Stash {
public:
    Stash() = default;
    Stash(const Stash&) = delete;
    Stash& operator=(const Stash&) = delete;
    // puts back whatever is still kept
    ~Stash() { Restore(); }

    // keeps the variable's value, then gives it fresh
    template <class T>
    void Keep(T& variable, T fresh) {
        _kept.push_back(std::make_unique<Kept<T>>(variable));
        variable = std::move(fresh);
    }
    // keeps a copy of the value and leaves the variable as it is
    template <class T>
    void KeepAsIs(T& variable) {
        Keep(variable, T(variable));
    }

    // fn runs when the stash is restored, after every value kept later is back
    void AtRestore(void (*fn)()) { _kept.push_back(std::make_unique<Call>(fn)); }

    // every kept value back in its variable, the last kept first; the stash is empty after
    void Restore() {
        while (!_kept.empty()) {
            _kept.back()->PutBack();
            _kept.pop_back();
        }
    }
    bool empty() const { return _kept.empty(); }

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void PutBack() = 0;
    };
    template <class T>
    struct Kept final : Slot {
        explicit Kept(T& v) : variable(v), value(std::move(v)) {}
        void PutBack() override { variable = std::move(value); }
        T& variable;
        T value;
    };
    struct Call final : Slot {
        explicit Call(void (*f)()) : fn(f) {}
        void PutBack() override { fn(); }
        void (*fn)();
    };
    std::vector<std::unique_ptr<Slot>> _kept;
};

// The engine's own process-wide state: the clocks, the random generator, this
// frame's input, the application's and the screen's state, the stored
// settings, the current scene, the registries of cameras, renderers and
// backdrops, and every front door. Each is kept and left fresh, but for the
// application's and the screen's state, which is kept as it stands (the data
// folder and the screen are the caller's to set). Backdrops are told to take
// their pictures again once restored.
void ParkEngine(Stash& stash);

// FrontDoor<T> lists itself here the first time an instance registers, so
// that ParkEngine can keep every door there is.
namespace FrontDoors {
using Parker = void (*)(Stash&);
void Track(Parker parker);
}  // namespace FrontDoors

}  // namespace Engine
