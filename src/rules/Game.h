// Brascotto::Game: one game, from the get-ready messages to the last life.
//
// It sets up the levels and waves (the asked-for cut and how many pizzas make
// each wave), times the launches of pizzas and bonus items, judges every
// pizza in the air against the wave's cut, takes lives for wrong cuts and
// dropped pizzas, gives extra lives by score, runs the slow-motion bonus with
// its countdown, and raises OnGameOver when the lives are gone. Go, ReStart
// and Stop only set flags; the per-frame step acts on them, and every change
// of state, with what entering the new state does, goes through ChangeState.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pizza/PartList.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "rules/BonusItem.h"
#include "rules/DifficultyManager.h"
#include "rules/GameRules.h"
#include "rules/SpawnPolicy.h"

namespace Engine {
class TextMesh;
}
namespace Kestravel::Tools::Motion {
class Rotator;
}
class Bumper;
class Flasher;
class SpawnPointManager;

namespace Brascotto {

class BonusItemSpawner;
class BoxManager;
class Lives;
class Pizza;
class PizzaSpawner;
class SpeechBubble;

class Game : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, READY = 1, SHOWING_INTRO_MESSAGE = 2, IDLE = 3, GAME_OVER = 4 };

    static constexpr int WAVES = GameRules::WAVES;
    static constexpr int LEVEL_ROWS = GameRules::LEVEL_ROWS;

    // scene: the rules this session plays by; set before the first Go()
    GameRules Rules;

    // scene: the parts this session drives, set while the scene is built; any may be null
    SpawnPointManager* _spawnPointManager = nullptr;
    PizzaSpawner* _spawner = nullptr;
    BonusItemSpawner* _bonusItemSpawner = nullptr;
    BoxManager* _boxManager = nullptr;
    // flashed whenever a life is lost
    ::Flasher* _flasher = nullptr;
    // its parent object is the whole slow-motion display
    Kestravel::Tools::Motion::Rotator* _slowMoRotator = nullptr;
    SpeechBubble* _speechBubble = nullptr;
    DifficultyManager* _difficultyManager = nullptr;
    Lives* _livesUI = nullptr;
    ::Bumper* _slowMoMessage = nullptr;
    ::Bumper* _bonusMessage = nullptr;
    Engine::TextMesh* _slowMoTimer = nullptr;
    // program: how pizzas are kept in the air; null plays the waves (see SpawnPolicy.h)
    const SpawnPolicy* _spawnPolicy = nullptr;

    Engine::Event<> OnGameOver;

    // requests
    void Go() { _go = true; }
    void ReStart() { _restart = true; }
    void Stop() { _stopGame = true; }
    // a development command: slow motion at the next playing step
    void SlowMo() { _slowMo = true; }
    // fixed step 0.02 s, maximum frame step 0.1 s, time scale 1
    static void ResetTimeScale();

    // queries
    STATE state() const { return _state; }
    int lives() const { return _lives; }
    int levelIndex() const { return _levelIndex; }
    int waveIndex() const { return _waveIndex; }
    bool slowMoOn() const { return _slowMoOn; }
    // the current wave's demand, or null before the first level is set
    const PartList* currentWave() const;
    int wantedThisWave() const;
    int finishedThisWave() const;
    // waves completed since the program started (the summary reports it)
    int wavesCompleted() const { return _wavesCompleted; }
    const std::vector<Pizza*>& spawnedPizzas() const { return _spawnedPizzas; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // tests look at the runtime state through it (tests/rules/GameProbe.h)
    friend struct GameProbe;

    // the one way _state changes: runs the entry actions of `state`, which
    // may depend on the state being left, then switches
    void ChangeState(STATE state);

    // the steps of a game
    void InitializePartList();
    void SetLevel();
    void CheckLevel();
    // launches a pizza for the current wave and counts it; nothing when the spawner has none to give
    void ThrowPizza();
    void CheckPizza();
    void CleanUpSlicedPizzas();
    void CleanUpDeadPizzas();
    void StopGame();
    void ResetGame();
    void CheckLifeScore();
    const DifficultyManager::Difficulty& GetDifficulty(int waveIndex) const;
    // the installed policy, or the waves' own
    const SpawnPolicy& policy() const;
    void BonusHandler(BonusItem::TYPE bonus);
    void SetSlowMoTimerText();
    void SetSlowMoTime();
    void UpdateSlowMo();
    void LoseLife();
    void ShowSlowMoDisplay(bool show);

    // lives
    int _lives = 0;
    // the session score at which the next extra life is due
    int _nextLifeScore = 0;

    // levels and waves (the rows of fixed waves are in Rules)
    // per wave of the current level: the resolved cut, pizzas to finish, pizzas finished
    std::vector<PartList> _partList;
    std::vector<int> _count;
    std::vector<int> _finished;
    int _wavesPerLevel = 0;
    // grows without limit; tables are read at their last row past their end
    int _levelIndex = 0;
    int _waveIndex = 0;

    // requests, each cleared by the step that acts on it
    bool _go = false;
    bool _restart = false;
    bool _stopGame = false;

    // changed only by ChangeState
    STATE _state = STATE::LIMBO;

    // pizzas in the air and not yet judged; a judged entry is nulled, then removed in the same pass
    std::vector<Pizza*> _spawnedPizzas;
    // judged pizzas playing their ending; they go back to the pool when done
    std::vector<Pizza*> _slicedPizzas;

    // timing, in level time
    float _timeToSpawn = 0;
    float _timeForBonusItem = 0;
    // the current get-ready message ends then
    float _timeForNextMessage = 0;
    static constexpr float _messageTime = 2;
    static constexpr int _totalMessages = 2;
    // index of the get-ready message shown, below _totalMessages while they show
    int _currentMessage = 0;
    float _timeToStopSlowMo = 0;
    // level time at which the running slow motion started; the countdown
    // measures from it, since the deadline above is a rounded sum
    float _slowMoStartTime = 0;
    // a slow motion was asked for and starts in the next playing step
    bool _slowMo = false;
    bool _slowMoOn = false;

    Engine::ListenerId _bonusListener = 0;
    int _wavesCompleted = 0;
    // the countdown's text, built in place so the frame allocates nothing
    std::string _timerText;
};

}  // namespace Brascotto
