// The one line of JSON the program prints when it quits under --summary.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Brascotto {

class Crowd;
class Game;
class Main;

// frames run, games started by the main flow, its state, the session and the
// lifetime totals so far (the game in progress included, unlike the statistics
// file until its game over); with a crowd, also the pizzas in the air on average
std::string SummaryLine(int frames, double seconds, const Main* flow, const Game* game, int strokes,
                        const Crowd* crowd = nullptr);
// the same figures as a JSON object, for a caller that adds its own
nlohmann::ordered_json Summary(int frames, double seconds, const Main* flow, const Game* game, int strokes,
                               const Crowd* crowd = nullptr);

// The summary of a replayed recording: the figures above, the lifetime ones
// counted from the recording's start, plus "replay", the rules version it was
// played under and "last_game", the last game's own counts.
nlohmann::ordered_json ReplaySummary(int frames, double seconds, const Main* flow, const Game* game);

}  // namespace Brascotto
