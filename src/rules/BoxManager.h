// Brascotto::BoxManager: the pile of pizza boxes earned in a game.
//
// AddBox is the static front door a boxed-up pizza calls; it does nothing
// while no manager is registered. At most _totalBoxes - 1 boxes are earned per
// game; ResetBoxes starts a new game's count.
//
// Minimal version: it counts the boxes earned and keeps no pile yet (no box
// objects, no falling box); the piles come with the rest of the playing
// screen's furniture.
#pragma once

#include "platform/Component.h"

namespace Brascotto {

class BoxManager : public Engine::Component {
public:
    enum class STATE : int { IDLE = 0, DROPPING_BOX = 1 };

private:
    // boxes of all piles; the first is never shown, so a game earns one fewer
    static constexpr int _totalBoxes = 301;
    // boxes earned in this game, at most _totalBoxes - 1
    int _currentBox = 0;
    // the registered manager, or null
    static inline BoxManager* _this = nullptr;
    STATE _state = STATE::IDLE;

public:
    // front door
    // One more box is earned on the registered manager.
    static void AddBox();

    // operations
    // the same on this manager
    void Add();
    // empties the pile for a new game
    void ResetBoxes();

    // queries
    int currentBox() const { return _currentBox; }
    static BoxManager* instance() { return _this; }

protected:
    // lifecycle
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Brascotto
