/*
 * Hands one stash to the engine first, then to the framework and game classes in turn, each
 * parking its own state there. Nothing is kept here, so the caller's stash is the only link
 * between parking and restoring.
 */
#include "scene/ProcessState.h"

#include "effects/Nudge.h"
#include "effects/SlashEffectManager.h"
#include "games_services/GPGInterface.h"
#include "games_services/GamesClientChoice.h"
#include "games_services/ScoreReporter.h"
#include "localization/Texts.h"
#include "menus/StorageNotice.h"
#include "platform/Stash.h"
#include "rules/BonusItem.h"
#include "rules/CutGuide.h"
#include "rules/PersistentStats.h"
#include "rules/ScoreManager.h"
#include "screen/AlignManager.h"
#include "screen/WorldBounds.h"

namespace Brascotto {

// State whose owner is not called here would carry over from the first scene into the second.
void ParkProcess(Engine::Stash& stash) {
    Engine::ParkEngine(stash);
    Kestravel::GPG::GPGInterface::Park(stash);
    Kestravel::GPG::ParkGamesClientMaker(stash);
    Kestravel::Language::Texts::Park(stash);
    Kestravel::UI::AlignManager::Park(stash);
    ScoreReporter::Park(stash);
    PersistentStats::Park(stash);
    StorageNotice::Park(stash);
    CutGuide::Park(stash);
    ScoreManager::Park(stash);
    BonusItem::Park(stash);
    ::WorldBounds::Park(stash);
    ::Nudge::Park(stash);
    ::SlashEffectManager::Park(stash);
}

}  // namespace Brascotto
