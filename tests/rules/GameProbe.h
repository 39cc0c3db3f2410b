// The tests' one way into a game session's runtime state: the few values a
// test reads back or sets up to reach a case quickly (a game one life from
// its end, a wave of a chosen size), without the session's fields being public.
#pragma once

#include <vector>

#include "pizza/PartList.h"
#include "rules/Game.h"

namespace Brascotto {

struct GameProbe {
    explicit GameProbe(Game& game) : _game(game) {}

    // per wave of the current level: the resolved cut, and the pizzas to finish
    const std::vector<PartList>& waves() const { return _game._partList; }
    const std::vector<int>& counts() const { return _game._count; }
    int nextLifeScore() const { return _game._nextLifeScore; }

    void SetLives(int lives) { _game._lives = lives; }
    // the pizzas the given wave of the current level asks for
    void SetCount(int wave, int pizzas) { _game._count.at(static_cast<std::size_t>(wave)) = pizzas; }

private:
    Game& _game;
};

}  // namespace Brascotto
