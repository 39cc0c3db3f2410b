/*
 * Shows the counters of PersistentStats by polling: Update compares each value with the one last
 * shown and rewrites a text only when they differ. AddScore and SetScore therefore just write
 * SessionScore and leave the drawing to the next Update. Start has to run before labels can fly,
 * since it registers the instance AddScore looks up and fetches the root given to each label.
 */
#include "rules/ScoreManager.h"

#include <charconv>

#include "platform/Renderer.h"
#include "platform/Stash.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "rules/PersistentStats.h"
#include "rules/SliceScore.h"
#include "spawning/Pool.h"

namespace Brascotto {
namespace {

// a gap this large closes by half each frame; a smaller one is closed at once
constexpr int HALVING_GAP = 11;
// the multiplier shows from this value on, as Multiplier - 1
constexpr int SHOWN_MULTIPLIER = 3;

}  // namespace

void ScoreManager::AddScore(int score, const Engine::Vector3& pos) {
    if (ScoreManager* manager = instance(); manager && manager->_pool) {
        if (auto* label = dynamic_cast<SliceScore*>(manager->_pool->GetObject())) {
            label->ReturnPos = _poolRoot;
            label->SetScore(score, pos);
        }
    }
    PersistentStats::SessionScore += score;
}

void ScoreManager::ResetScoreDisplay() { _displayedScore = -1; }

void ScoreManager::SetScore(int score) { PersistentStats::SessionScore = score; }

void ScoreManager::Start() {
    Engine::FrontDoor<ScoreManager>::Register(this);
    // the shown score belongs to this scene's text, which starts blank
    _displayedScore = 0;
    _number.reserve(16);
    if (_pool) {
        _pool->Initialize();
        _poolRoot = _pool->GetRoot();
    }
}

void ScoreManager::OnDestroy() {
    // A manager that is no longer the registered one must not clear the pool root, which is static
    // and may already belong to its successor.
    if (instance() != this) return;
    Engine::FrontDoor<ScoreManager>::Release(this);
    _poolRoot = nullptr;
}

void ScoreManager::Update() {
    const int session = PersistentStats::SessionScore;
    const int high = PersistentStats::HighScore;
    const int multiplier = PersistentStats::Multiplier;

    if (_displayedScore != session) {
        const int gap = session - _displayedScore;
        // From 0 to 100 the text runs 50, 75, 87, 93 and then 100, the last gap being 7. A lower
        // session score makes the gap negative and so takes the direct branch.
        if (gap >= HALVING_GAP)
            _displayedScore += gap / 2;
        else
            _displayedScore = session;
        SetNumber(_scoreText, _displayedScore);
        // a running new high score counts up in both places
        if (session > high) SetNumber(_highScoreText, _displayedScore);
    }

    if (_displayedMultiplier != multiplier) {
        const bool shown = multiplier >= SHOWN_MULTIPLIER;
        if (_multiplierRenderer) _multiplierRenderer->SetEnabled(shown);
        if (_multiplierLabel) _multiplierLabel->SetEnabled(shown);
        if (shown) SetNumber(_multiplierText, multiplier - 1);
        _displayedMultiplier = multiplier;
    }

    // While the session leads, the block above drives this text; once a save raises HighScore to
    // the session score, the exact value is written here.
    if (session <= high && high != _displayedHighScore) {
        SetNumber(_highScoreText, high);
        _displayedHighScore = high;
    }
}

void ScoreManager::SetNumber(Engine::TextMesh* text, int value) {
    if (!text) return;
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    // to_chars writes no terminator, so result.ptr marks where the digits end.
    _number.assign(digits, result.ptr);
    text->SetText(_number);
}

void ScoreManager::Park(Engine::Stash& stash) {
    stash.Keep(_displayedScore, 0);
    stash.Keep(_poolRoot, static_cast<Engine::Transform*>(nullptr));
}
}  // namespace Brascotto
