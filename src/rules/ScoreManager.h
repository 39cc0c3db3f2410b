// Brascotto::ScoreManager: the on-screen score.
//
// Each frame the shown score closes half the gap to PersistentStats::SessionScore
// while the gap is 11 or more, then jumps to the exact value (a score that went
// down is shown at once). The high score text follows a running new high score,
// and the multiplier "x(Multiplier - 1)" shows from Multiplier 3 on.
// AddScore is the static front door: it launches a floating SliceScore label
// from the pool and adds the points to the session score; without a registered
// manager or a free label the points still count.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/FrontDoor.h"
#include "platform/Math.h"

class Pool;

namespace Engine {
class Stash;
class Renderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Brascotto {

class ScoreManager : public Engine::Component {
private:
    // display
    // the score now shown; -1 forces a redraw next frame
    static inline int _displayedScore = 0;
    // the Multiplier last shown
    int _displayedMultiplier = 0;
    // the HighScore last shown; -1 until the first frame
    int _displayedHighScore = -1;

public:
    // scene
    Engine::TextMesh* _scoreText = nullptr;
    Engine::TextMesh* _highScoreText = nullptr;
    Engine::TextMesh* _multiplierText = nullptr;
    // the multiplier text's renderer and its label picture's, shown together
    Engine::Renderer* _multiplierRenderer = nullptr;
    Engine::Renderer* _multiplierLabel = nullptr;
    // of SliceScore labels; expected unmanaged (a ring), since labels are never handed back
    Pool* _pool = nullptr;

private:
    // registration
    // where labels park when done
    static inline Engine::Transform* _poolRoot = nullptr;

public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    // front doors
    // A floating "+score" label at pos, and SessionScore += score.
    static void AddScore(int score, const Engine::Vector3& pos);
    // redraws the score next frame
    static void ResetScoreDisplay();
    static void SetScore(int score);

    // queries
    static int displayedScore() { return _displayedScore; }
    static ScoreManager* instance() { return Engine::FrontDoor<ScoreManager>::Get(); }

protected:
    // lifecycle
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // steps
    void SetNumber(Engine::TextMesh* text, int value);
    // holds the decimal text; short numbers fit its inline storage
    std::string _number;
};

}  // namespace Brascotto
