// The one line of JSON the program prints when it quits under --summary.
#pragma once

#include <string>

namespace Brascotto {

class Game;
class QuickStart;

// frames run, games started, the flow's state, the session and the lifetime statistics
std::string SummaryLine(int frames, double seconds, const QuickStart* flow, const Game* game, int strokes);

}  // namespace Brascotto
