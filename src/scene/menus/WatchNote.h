// The small note over a recorded game played back on the leaderboard's
// "watch": whose game it is, low in the middle of the view, over everything.
#pragma once

#include <string>

namespace Engine {
class Scene;
}
namespace Kestravel::Language {
class MultiLanguageText;
}

namespace Brascotto {

// built into the scene of the game played back, after the rest of it
Kestravel::Language::MultiLanguageText& BuildWatchNote(Engine::Scene& scene, const std::string& name);

}  // namespace Brascotto
