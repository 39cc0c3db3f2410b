// What the game's replay of a submitted recording says of the game it
// proves (the session's last): its figures, read from the replay's summary,
// and the key under which a game counts once.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "scores/Store.h"

namespace Scores {

// the figures of the game a recording proves, its last, as the replay's
// summary gives them under "last_game"
inline constexpr const char* FIGURE_KEYS[] = {"score", "good", "bad", "dropped", "halves", "quarters", "slices"};

// the figure under key of a JSON object, when it is a whole number
std::optional<std::int64_t> Figure(const nlohmann::json& object, const char* key);
// the summary's "last_game", or an empty object
const nlohmann::json& LastGame(const nlohmann::json& summary);
// every figure of FIGURE_KEYS of the last game; none when one is missing
std::optional<GameFigures> FiguresOf(const nlohmann::json& summary);
// the key of the game a replayed recording proves (see the definition)
std::string GameKey(const nlohmann::json& summary, const std::string& recording);

}  // namespace Scores
