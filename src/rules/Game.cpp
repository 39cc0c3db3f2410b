/*
 * Runs a play session as a state machine stepped once a frame: set-up, waiting, opening messages,
 * play and game over. In play, a thrown pizza sits in _spawnedPizzas until it is judged or falls;
 * a judged one moves to _slicedPizzas and returns to the spawner once its deactivation is over.
 * The current wave is one index into three parallel lists (cut, count wanted, count finished),
 * which SetLevel refills for each level. Other code asks for a change through flags such as
 * _restart and _stopGame, which Update reads, so a request takes effect at a step and never in the
 * middle of one.
 */
#include "rules/Game.h"

#include <algorithm>
#include <cstdio>

#include "effects/Bumper.h"
#include "effects/Flasher.h"
#include "effects/Rotator.h"
#include "localization/Texts.h"
#include "pizza/Pizza.h"
#include "platform/GameObject.h"
#include "platform/Handheld.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "rules/BonusItemSpawner.h"
#include "rules/BoxManager.h"
#include "rules/DifficultyManager.h"
#include "rules/Lives.h"
#include "rules/PersistentStats.h"
#include "rules/ScoreManager.h"
#include "rules/SpeechBubble.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "spawning/PizzaSpawner.h"
#include "spawning/SpawnPointManager.h"

namespace Brascotto {
namespace {

using Kestravel::Core::SoundManager;
using Kestravel::Language::Texts;
using TEXTS = Texts::TEXTS;

constexpr int ClipRight = SoundClips::RIGHT;
constexpr int ClipWrong = SoundClips::WRONG;
constexpr int ClipDropped = SoundClips::DROP;

// a count from a difficulty entry, or 1 for a number that is not a cut
int PizzasFor(const DifficultyManager::Counts& counts, int config) {
    return config >= 0 && config < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(config)] : 1;
}

}  // namespace

// Undoes SetSlowMoTime, which overwrites the same three values; a value added to one of them
// belongs in the other too.
void Game::ResetTimeScale() {
    Engine::Time::SetFixedStep(0.02f);
    Engine::Time::SetMaximumStep(0.1f);
    Engine::Time::SetScale(1.0f);
}

// Null until the first READY has sized the lists. The pointer leads into _partList, whose entries
// SetLevel rewrites in place, so one held over a level change describes a different wave.
const PartList* Game::currentWave() const {
    return _waveIndex < static_cast<int>(_partList.size()) ? &_partList[static_cast<size_t>(_waveIndex)] : nullptr;
}
int Game::wantedThisWave() const {
    return _waveIndex < static_cast<int>(_count.size()) ? _count[static_cast<size_t>(_waveIndex)] : 0;
}
// Without a policy of its own the session uses a plain SpawnPolicy, so callers need no null test.
const SpawnPolicy& Game::policy() const {
    static const SpawnPolicy waves;
    return _spawnPolicy ? *_spawnPolicy : waves;
}

int Game::finishedThisWave() const {
    return _waveIndex < static_cast<int>(_finished.size()) ? _finished[static_cast<size_t>(_waveIndex)] : 0;
}

void Game::OnDestroy() {
    // The listener holds this object, so it must be gone before a later cut can call into it.
    if (_bonusItemSpawner && _bonusListener) _bonusItemSpawner->OnSliced.Remove(_bonusListener);
    _bonusListener = 0;
}

void Game::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (_go) ChangeState(STATE::READY);
            break;

        case STATE::READY:
            if (_restart) ChangeState(STATE::SHOWING_INTRO_MESSAGE);
            break;

        case STATE::SHOWING_INTRO_MESSAGE:
            if (_stopGame) {
                ChangeState(STATE::READY);
            } else if (Engine::Time::LevelTime() >= _timeForNextMessage) {
                // The intro message is number 0 and get-ready number 1. With _totalMessages at 2,
                // a first game shows both and a restarted one, which starts at 1, goes to play
                // when its only message has run out.
                ++_currentMessage;
                if (_currentMessage < _totalMessages) {
                    _timeForNextMessage = Engine::Time::LevelTime() + _messageTime;
                    if (_speechBubble) _speechBubble->ShowBigBubbleText(true, TEXTS::GET_READY);
                } else {
                    ChangeState(STATE::IDLE);
                }
            }
            break;

        case STATE::IDLE:
            if (_stopGame) {
                ChangeState(STATE::READY);
            } else if (_lives <= 0) {
                // Tested before the play steps, so the step that loses the last life still
                // finishes, and a score reached in that step cannot buy the life back.
                ChangeState(STATE::GAME_OVER);
            } else if (_restart) {
                ChangeState(STATE::SHOWING_INTRO_MESSAGE);
            } else {
                UpdateSlowMo();
                CheckLifeScore();
                // Judging comes before both clean-ups: a pizza that is finished and dead in the
                // same step counts as cut, not dropped, and CleanUpDeadPizzas needs the list free
                // of the null entries that judging removes.
                CheckPizza();
                CleanUpSlicedPizzas();
                CleanUpDeadPizzas();
                CheckLevel();
            }
            break;

        case STATE::GAME_OVER:
            // With both flags set the restart goes first, but _stopGame stays set and the message
            // state then leads to READY in the next step.
            if (_restart)
                ChangeState(STATE::SHOWING_INTRO_MESSAGE);
            else if (_stopGame)
                ChangeState(STATE::READY);
            break;
    }
}

void Game::ChangeState(STATE state) {
    // _state still names the state being left and switches only at the end,
    // so the OnGameOver listeners see the game that has just ended
    const STATE left = _state;
    switch (state) {
        case STATE::LIMBO:
            break;

        case STATE::READY:
            if (left == STATE::LIMBO) {
                // the first time: the session sets itself up and starts the spawners
                _go = false;
                InitializePartList();
                if (_difficultyManager == nullptr || _difficultyManager->DifficultySet.empty())
                    Engine::Log::Line("Game: the difficulty table has no entry; random waves use one pizza each");
                if (_spawnPointManager) _spawnPointManager->Initialize();
                if (_spawner) _spawner->Go();
                if (_bonusItemSpawner) {
                    // Added only on the way out of LIMBO; later entries to READY take the other
                    // branch, so one cut is not handled twice.
                    _bonusListener = _bonusItemSpawner->OnSliced.Add([this](BonusItem::TYPE t) { BonusHandler(t); });
                    _bonusItemSpawner->Go();
                }
            } else {
                // stopped: the game leaves the screen, and a restart asked for with the stop is dropped
                _restart = _stopGame = false;
                StopGame();
            }
            break;

        case STATE::SHOWING_INTRO_MESSAGE:
            _restart = false;
            // a restart during play clears the running game away first
            if (left == STATE::IDLE) StopGame();
            // Has to follow StopGame: the pizzas go back to the spawner there, and only then are
            // the lists that point to them cleared. From GAME_OVER or a stopped game StopGame has
            // already run.
            ResetGame();
            // the first game after READY opens with the intro message; a restarted
            // one goes straight to the get-ready message
            _currentMessage = left == STATE::READY ? 0 : 1;
            _timeForNextMessage = Engine::Time::LevelTime() + _messageTime;
            if (_speechBubble) {
                if (left == STATE::READY) {
                    _speechBubble->ShowBigBubbleText(true, TEXTS::INTRO_MESSAGE_1);
                } else {
                    // After a game over the small bubble still shows the verdict, which nothing
                    // else has hidden yet.
                    _speechBubble->ShowSmallBubbleText(false, TEXTS::NONE);
                    _speechBubble->ShowBigBubbleText(true, TEXTS::GET_READY);
                }
            }
            break;

        case STATE::IDLE:
            if (_speechBubble) _speechBubble->ShowBigBubbleText(false, TEXTS::NONE);
            // a restart asked for during the messages is dropped
            _restart = false;
            break;

        case STATE::GAME_OVER:
            // StopGame hides both bubbles, so it comes before the verdict is shown. It leaves the
            // session's score alone, which the verdict still reads; ResetGame clears that when the
            // next game begins.
            StopGame();
            OnGameOver.Raise();
            if (_speechBubble)
                _speechBubble->ShowSmallBubbleText(true,
                                                   PersistentStats::SessionScore <= 0 ? TEXTS::BAD : TEXTS::NOT_BAD);
            break;
    }
    _state = state;
    // the first wave begins with play; its listeners see the game playing
    if (state == STATE::IDLE) OnWaveStarted.Raise();
}

void Game::InitializePartList() {
    // The first row sets the number of waves for every level. The three lists get this size once
    // and keep it, so _waveIndex is valid in all of them.
    _wavesPerLevel = static_cast<int>(Rules.levels[0].size());
    _partList.assign(static_cast<size_t>(_wavesPerLevel), PartList{});
    _count.assign(static_cast<size_t>(_wavesPerLevel), 0);
    _finished.assign(static_cast<size_t>(_wavesPerLevel), 0);
    // judging nulls entries and the lists never hold more than the pool: no growth in play
    const size_t pool = _spawner ? static_cast<size_t>(std::max(_spawner->_poolSize, 0)) : 0;
    _spawnedPizzas.reserve(std::max<size_t>(64, pool));
    _slicedPizzas.reserve(std::max<size_t>(64, pool));
    _timerText.reserve(16);
}

void Game::ResetGame() {
    _levelIndex = 0;
    SetLevel();
    _lives = Rules.lives;
    if (_livesUI) _livesUI->SetLives(_lives);
    _spawnedPizzas.clear();
    _slicedPizzas.clear();
    const float now = Engine::Time::LevelTime();
    // Both clocks start before the opening messages, so the time those take counts towards the
    // first launch and the first bonus item.
    _timeToSpawn = now + Rules.spawnInterval;
    _timeForBonusItem = now + Rules.bonusInterval;
    _nextLifeScore = Rules.extraLifeScore;
    if (_boxManager) _boxManager->ResetBoxes();
    _slowMo = false;
    ShowSlowMoDisplay(false);
    _slowMoOn = false;
    if (_slowMoTimer) _slowMoTimer->SetText("");
    PersistentStats::ResetSessionStats();
    ScoreManager::ResetScoreDisplay();
}

// Used for a stop, a restart in play and a game over. The pizza lists keep their pointers to
// recycled pizzas until ResetGame; that holds only because the play steps do not run in between.
void Game::StopGame() {
    if (_speechBubble) {
        _speechBubble->ShowSmallBubbleText(false, TEXTS::NONE);
        _speechBubble->ShowBigBubbleText(false, TEXTS::NONE);
        _speechBubble->ShowPizzaBubble(false);
    }
    if (_spawner) _spawner->RecycleAll();
    if (_bonusItemSpawner) _bonusItemSpawner->RecycleAll();
}

void Game::SetLevel() {
    // Levels past the table repeat its last row, while _levelIndex itself goes on growing and
    // still makes the random waves harder through GetDifficulty.
    const int row = std::min(_levelIndex, LEVEL_ROWS - 1);
    for (int i = 0; i < _wavesPerLevel; ++i) {
        const auto w = static_cast<size_t>(i);
        const GameRules::Wave& wave = Rules.levels[static_cast<size_t>(row)][w];
        const PartList::CONFIGURATION asked = wave.cut;
        _partList[w].SetConfig(asked);
        if (asked == PartList::RANDOM) {
            // Read back after SetConfig, because the count depends on the cut the entry now holds
            // and not on RANDOM.
            const int c = _partList[w].Config;
            const DifficultyManager::Difficulty& d = GetDifficulty(i);
            const int lo = PizzasFor(d.MinPizzas, c);
            const int hi = std::max(lo, PizzasFor(d.MaxPizzas, c));
            // The upper end is exclusive, hence the + 1: lo 2 and hi 4 draw from 2, 3 and 4. The
            // max above keeps the range valid when an entry's greatest is below its least.
            _count[w] = Engine::Random::Range(lo, hi + 1);
        } else {
            _count[w] = wave.count;
        }
        _finished[w] = 0;
    }
    _waveIndex = 0;
}

const DifficultyManager::Difficulty& Game::GetDifficulty(int waveIndex) const {
    // an empty table reads its one-pizza fallback through Entry (refused, with a log line, at start)
    if (!_difficultyManager) return DifficultyManager::Fallback();
    // Each level moves the ceiling two entries up, and early waves stay below it. At _levelIndex 3
    // with ten entries the ceiling is 6: wave 0 reads entry 0, wave 1 entry 3, waves 2 and 3 entry
    // 18 / 4 = 4, later waves entry 6. An empty table gives -1 here, which Entry accepts.
    int a = std::min(2 * _levelIndex, _difficultyManager->Count() - 1);
    if (waveIndex == 0)
        a = 0;
    else if (waveIndex == 1)
        a = a / 2;
    else if (waveIndex <= 3)
        a = a * 3 / 4;
    return _difficultyManager->Entry(a);
}

void Game::CheckLevel() {
    const float now = Engine::Time::LevelTime();
    const auto w = static_cast<size_t>(_waveIndex);
    if (now > _timeToSpawn) {
        _timeToSpawn = now + Rules.spawnInterval;
        if (now > _timeForBonusItem) {
            // A bonus item takes the place of a pizza: it is looked for only when a launch is due,
            // and no wave pizza is thrown at that launch.
            _timeForBonusItem = now + Rules.bonusInterval;
            if (_bonusItemSpawner) _bonusItemSpawner->Spawn();
        } else if (policy().WaveLaunches() && static_cast<int>(_spawnedPizzas.size()) < _count[w] - _finished[w]) {
            // No more pizzas fly than the wave still needs: with 3 wanted and 1 finished, at most
            // 2. A dropped pizza leaves the list and so is replaced at a later launch.
            ThrowPizza();
        }
    }
    // one a step: a crowd thrown at once would fly, and land, as one clump
    if (static_cast<int>(_spawnedPizzas.size()) < policy().KeepInAir()) ThrowPizza();

    // Equality is enough because CheckPizza stops judging at the count. A wave that wants 0 pizzas
    // is complete at its first check.
    if (_finished[w] == _count[w]) {
        ++_wavesCompleted;
        static constexpr TEXTS Praise[] = {TEXTS::EXCELLENT, TEXTS::NICE, TEXTS::GOOD_JOB};
        // Drawn even without a bubble, so the random sequence does not depend on it.
        const TEXTS praise = Praise[Engine::Random::Range(0, 3)];
        if (_speechBubble) {
            _speechBubble->ShowPizzaBubble(false);
            _speechBubble->ShowSmallBubbleText(true, praise);
        }
        if (_waveIndex < _wavesPerLevel - 1) {
            ++_waveIndex;
        } else {
            // SetLevel reads _levelIndex, so the increment comes first; it also puts _waveIndex
            // back to 0.
            ++_levelIndex;
            SetLevel();
        }
        _timeToSpawn = Engine::Time::LevelTime() + Rules.spawnInterval;
        // Raised last, so listeners that ask for currentWave get the new one.
        OnWaveStarted.Raise();
    }
}

void Game::ThrowPizza() {
    if (!_spawner) return;
    auto* pizza = dynamic_cast<Pizza*>(_spawner->Spawn());
    // A spawner with nothing to give leaves the lists and the statistics untouched; CheckLevel
    // tries again at a later step.
    if (!pizza) return;
    const auto w = static_cast<size_t>(_waveIndex);
    _spawnedPizzas.push_back(pizza);
    PersistentStats::Count(PersistentStats::PizzasSpawned);
    PersistentStats::Count(PersistentStats::SessionPizzasSpawned);
    // Repeated at each throw until the wave's first right cut, replacing the praise for the
    // previous wave. After that CheckPizza alone counts the bubble down.
    if (_finished[w] == 0 && _speechBubble) {
        _speechBubble->ShowSmallBubbleText(false, TEXTS::NONE);
        _speechBubble->ShowPizzaBubble(true);
        _speechBubble->SetExample(_partList[w].Config);
        _speechBubble->SetCount(_count[w]);
    }
}

void Game::LoseLife() {
    // the flash, the sound and the multiplier's reset show under any policy; only the count may stay
    if (policy().CostsLives()) {
        // Two pizzas lost in one step can take this from 1 to -1, which is why play ends at zero
        // or below and not at exactly zero.
        --_lives;
        // the phone knocks once, unless the player switched the sound off
        if (SoundManager::IsSoundOn()) Engine::Handheld::Vibrate();
    }
    if (_flasher) _flasher->Flash();
    PersistentStats::Multiplier = 1;
    if (_livesUI) _livesUI->SetLives(_lives);
}

void Game::CheckPizza() {
    const auto w = static_cast<size_t>(_waveIndex);
    const size_t n = _spawnedPizzas.size();
    // Judged pizzas are set to null and erased after the loop, so the indices hold while it runs.
    // A pizza that is neither impossible nor an exact match on all three counts stays in the air
    // for more cuts.
    for (size_t i = 0; i < n; ++i) {
        Pizza* pizza = _spawnedPizzas[i];
        if (!pizza) continue;
        if (_finished[w] >= _count[w]) continue;
        const PartList& wave = _partList[w];
        if (wave.Config == PartList::NONE) continue;

        if (PartList::Impossible(*pizza, wave.Config)) {
            SoundManager::PlaySound(ClipWrong, false);
            LoseLife();
            PersistentStats::Count(PersistentStats::SessionPizzasSlicedBad);
            PersistentStats::Count(PersistentStats::PizzasSlicedBad);
            _slicedPizzas.push_back(pizza);
            pizza->Deactivate(true);
            _spawnedPizzas[i] = nullptr;
        } else if (pizza->Halves == wave.Halves && pizza->Quarters == wave.Quarters && pizza->Slices == wave.Slices) {
            ++_finished[w];
            SoundManager::PlaySound(ClipRight, false);
            if (_speechBubble) _speechBubble->SetCount(_count[w] - _finished[w]);
            PersistentStats::Count(PersistentStats::SessionPizzasSlicedGood);
            PersistentStats::Count(PersistentStats::PizzasSlicedGood);
            ++PersistentStats::Multiplier;
            _slicedPizzas.push_back(pizza);
            pizza->Deactivate(false);
            _spawnedPizzas[i] = nullptr;
            // Raised inside the loop, while the list may hold null entries: a listener must not
            // walk spawnedPizzas or throw pizzas from here.
            OnCutRight.Raise(wave.Config);
        }
    }
    for (size_t i = _spawnedPizzas.size(); i-- > 0;)
        if (!_spawnedPizzas[i]) _spawnedPizzas.erase(_spawnedPizzas.begin() + static_cast<long>(i));
}

void Game::CleanUpSlicedPizzas() {
    for (size_t i = _slicedPizzas.size(); i-- > 0;) {
        Pizza* pizza = _slicedPizzas[i];
        // A judged pizza stays out of the pool until its deactivation is over, but no longer
        // counts as in the air, so the next one may be thrown meanwhile.
        if (!pizza->IsDeactivated()) continue;
        if (_spawner) _spawner->Recycle(*pizza);
        _slicedPizzas.erase(_slicedPizzas.begin() + static_cast<long>(i));
    }
}

void Game::CleanUpDeadPizzas() {
    // Backwards, so an erase shifts only entries already visited.
    for (size_t i = _spawnedPizzas.size(); i-- > 0;) {
        Pizza* pizza = _spawnedPizzas[i];
        if (!pizza->IsDead()) continue;
        PersistentStats::Count(PersistentStats::SessionPizzasDropped);
        PersistentStats::Count(PersistentStats::PizzasDropped);
        SoundManager::PlaySound(ClipDropped, false);
        LoseLife();
        if (_spawner) _spawner->Recycle(*pizza);
        _spawnedPizzas.erase(_spawnedPizzas.begin() + static_cast<long>(i));
    }
}

void Game::CheckLifeScore() {
    if (PersistentStats::SessionScore < _nextLifeScore) return;
    if (_lives < Rules.lives) {
        ++_lives;
        if (_livesUI) _livesUI->SetLives(_lives);
    }
    // Moves on even at full lives, so an unused award is not saved up. One threshold is passed per
    // step: with steps of 100, a jump from 90 to 250 is settled over two steps.
    _nextLifeScore += Rules.extraLifeScore;
}

void Game::BonusHandler(BonusItem::TYPE bonus) {
    // Only noted here; UpdateSlowMo changes the time scale in a play step, and ResetGame drops a
    // request that was not taken up.
    if (bonus == BonusItem::SLOWMO)
        _slowMo = true;
    else if (bonus == BonusItem::SCORE && _bonusMessage)
        _bonusMessage->Go();
}

void Game::ShowSlowMoDisplay(bool show) {
    // Switches the rotator's parent, so everything under it shows and hides together.
    if (_slowMoRotator && _slowMoRotator->transform().parent())
        _slowMoRotator->transform().parent()->gameObject().SetActive(show);
}

void Game::UpdateSlowMo() {
    if (_slowMo) {
        // A second bonus during slow motion starts the full length again; the times do not add up.
        _slowMo = false;
        _slowMoOn = true;
        if (_slowMoMessage) _slowMoMessage->Go();
        ShowSlowMoDisplay(true);
        if (_slowMoRotator) {
            _slowMoRotator->ResetAngle();
            _slowMoRotator->Go();
        }
        SetSlowMoTime();
        // at the scale just set, the real seconds of slow motion last that
        // scale times as long in level time; the countdown below shows them
        _slowMoStartTime = Engine::Time::LevelTime();
        // Needs the scale set by SetSlowMoTime above: 7 real seconds at a scale of 0.5 are 3.5
        // seconds of level time.
        _timeToStopSlowMo = _slowMoStartTime + Engine::Time::Scale() * Rules.slowMoSeconds;
    }
    if (_slowMoOn) {
        if (Engine::Time::LevelTime() >= _timeToStopSlowMo) {
            ShowSlowMoDisplay(false);
            _slowMoOn = false;
            ResetTimeScale();
            if (_slowMoTimer) _slowMoTimer->SetText("");
        } else {
            SetSlowMoTimerText();
        }
    }
}

void Game::SetSlowMoTime() {
    Engine::Time::SetFixedStep(Rules.slowMoFixedStep);
    Engine::Time::SetMaximumStep(Rules.slowMoMaximumStep);
    Engine::Time::SetScale(Rules.slowMoScale);
}

void Game::SetSlowMoTimerText() {
    const float scale = Engine::Time::Scale();
    // paused: the remaining real time has no finite value; the text keeps the last reading
    if (scale <= 0 || !_slowMoTimer) return;
    // Remaining real seconds, counted from the start rather than back from
    // _timeToStopSlowMo: the start plus the level-time length rounds to the
    // nearest float, often a hair low, which would read a hundredth short in
    // the very frame that shows the whole length.
    // Elapsed is exactly 0 then, and the last frames cannot go below zero.
    const float elapsed = (Engine::Time::LevelTime() - _slowMoStartTime) / scale;
    // For 7 seconds at a scale of 0.5, 1.375 of level time after the start elapsed is 2.75 and r
    // is 4.25, shown as 04:25. Both casts cut off and do not round, so the hundredths stay below
    // 100.
    const float r = std::max(Rules.slowMoSeconds - elapsed, 0.0f);
    const int s = static_cast<int>(r);
    const int h = static_cast<int>((r - static_cast<float>(s)) * 100);
    // seconds and hundredths, two digits each at least ("07:00", "10:00")
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", s, h);
    _timerText.assign(buffer);
    _slowMoTimer->SetText(_timerText);
}

}  // namespace Brascotto
