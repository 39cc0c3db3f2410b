/*
 * Watches the session once a frame and leads the player through the first pizza of a wave whose
 * cut is still to be learned. A wave's start only raises a flag that Update consumes; the state
 * then goes to WAITING, to GUIDING once a pizza is in the air, to TELLING when it is cut, and back
 * to IDLE when the session drops it from its list. A right cut is recorded in the listener itself,
 * and Guides and Update read that record. ChangeState shows and hides things; Draw only animates
 * them.
 */
#include "rules/CutGuide.h"

#include <algorithm>
#include <cmath>

#include "localization/MultiLanguageText.h"
#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/Stash.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "rules/Game.h"

namespace Brascotto {
namespace {

// the strokes of each kind, in the order the finger draws them: the angle of the
// line in the pizza's own plane, in degrees, all along its sector edges; a stroke
// runs from the angle's side through the middle to the other
struct Strokes {
    int count;
    std::array<float, CutGuide::MAX_LINES> angles;
};
// Indexed by KIND, so the rows must keep its order. Angles past count are filler and never read.
// 180 is not the same as 0 here: the finger starts on the angle's own side, so 180 runs from -x to
// +x.
constexpr std::array<Strokes, CutGuide::TOTAL_KINDS> StrokesOf{{
    {1, {90, 0, 0, 0}},
    {2, {90, 180, 0, 0}},
    {4, {90, 180, 135, 45}},
}};

constexpr float Deg2Rad = 3.14159265f / 180;

// HALVES gives 1, QUARTERS 2, SLICES 4. NONE must be ruled out first, since shifting by -1 is
// undefined.
int Bit(CutGuide::KIND kind) { return 1 << static_cast<int>(kind); }

}  // namespace

int CutGuide::Learned() { return Engine::Settings::GetInt(LEARNED_KEY, 0); }

bool CutGuide::HasLearned(KIND kind) { return kind != KIND::NONE && (Learned() & Bit(kind)) != 0; }

CutGuide::KIND CutGuide::KindOf(PartList::CONFIGURATION config) {
    switch (config) {
        case PartList::TWO_HALVES:
            return KIND::HALVES;
        case PartList::FOUR_QUARTS:
            return KIND::QUARTERS;
        case PartList::EIGHT_SLICES:
            return KIND::SLICES;
        default:
            return KIND::NONE;
    }
}

void CutGuide::Start() {
    if (_game) {
        _waveListener = _game->OnWaveStarted.Add([this] { _waveStarted = true; });
        // judged inside the session's step: the bit is stored at once, before the next pizza can be guided
        _cutListener = _game->OnCutRight.Add([this](PartList::CONFIGURATION config) { Learn(KindOf(config)); });
    }
    ChangeState(STATE::IDLE);
}

void CutGuide::OnDestroy() {
    if (_game) {
        if (_waveListener) _game->OnWaveStarted.Remove(_waveListener);
        if (_cutListener) _game->OnCutRight.Remove(_cutListener);
    }
    _waveListener = _cutListener = 0;
}

// A replay ignores the stored bits, but the bits of this game still end it: with QUARTERS stored,
// a replayed game guides quarters until the first right one.
bool CutGuide::Guides(KIND kind) const {
    if (kind == KIND::NONE || (_learnedThisGame & Bit(kind)) != 0) return false;
    return _replay || !HasLearned(kind);
}

void CutGuide::Learn(KIND kind) {
    if (kind == KIND::NONE) return;
    // Set before the early return below: in a replay the stored bit is already there, and this one
    // alone ends the guiding.
    _learnedThisGame |= Bit(kind);
    const int learned = Learned();
    if ((learned & Bit(kind)) != 0) return;
    Engine::Settings::SetInt(LEARNED_KEY, learned | Bit(kind));
    Engine::Settings::Save();
}

void CutGuide::NewGame() {
    // a replay lasts until the player leaves for the menus: a restart keeps it
    if (_replayRequested) _replay = true;
    _replayRequested = false;
    _learnedThisGame = 0;
}

bool CutGuide::Whole(const Pizza& pizza) { return pizza.Halves == 0 && pizza.Quarters == 0 && pizza.Slices == 0; }

bool CutGuide::InTheAir(const Pizza* pizza) const {
    // a pooled pizza thrown again is another pizza
    if (!_game || !pizza || pizza->launches() != _launch) return false;
    const auto& air = _game->spawnedPizzas();
    return std::find(air.begin(), air.end(), pizza) != air.end();
}

void CutGuide::Update() {
    const int gameState = _game ? static_cast<int>(_game->state()) : -1;
    if (gameState == static_cast<int>(Game::STATE::SHOWING_INTRO_MESSAGE) && _lastGameState != gameState) NewGame();
    if (gameState == static_cast<int>(Game::STATE::READY)) _replay = false;
    _lastGameState = gameState;
    const bool playing = _game && _game->state() == Game::STATE::IDLE;
    if (_waveStarted) {
        _waveStarted = false;
        const PartList* wave = _game ? _game->currentWave() : nullptr;
        const KIND kind = wave ? KindOf(wave->Config) : KIND::NONE;
        if (playing && Guides(kind)) {
            // A guide left from the previous wave ends first; IDLE clears _kind, so the new kind
            // must be set afterwards.
            if (_state != STATE::IDLE) ChangeState(STATE::IDLE);
            _kind = kind;
            ChangeState(STATE::WAITING);
        }
    }
    if (!playing) {
        if (_state != STATE::IDLE) ChangeState(STATE::IDLE);
        return;
    }
    switch (_state) {
        case STATE::IDLE:
            break;
        case STATE::WAITING:
            if (!_game->spawnedPizzas().empty()) {
                _pizza = _game->spawnedPizzas().front();
                _launch = _pizza->launches();
                ChangeState(STATE::GUIDING);
            }
            break;
        case STATE::GUIDING:
            if (!InTheAir(_pizza)) {
                ChangeState(STATE::IDLE);
            } else if (!Whole(*_pizza) || (_learnedThisGame & Bit(_kind)) != 0) {
                // Also reached with this pizza still whole, when another one of the wave has been
                // judged right: the finger goes, the text stays.
                ChangeState(STATE::TELLING);
            } else {
                // Unscaled, so slow motion does not slow the finger, while a scale of 0 holds it
                // still.
                if (Engine::Time::Scale() > 0) _time += Engine::Time::UnscaledDelta();
                Draw();
            }
            break;
        case STATE::TELLING:
            if (!InTheAir(_pizza)) ChangeState(STATE::IDLE);
            break;
    }
}

void CutGuide::ChangeState(STATE state) {
    // the marks leave the pizza in every change: only GUIDING puts them back on one
    if (_marks) {
        _marks->SetParent(&transform(), false);
        _marks->gameObject().SetActive(false);
    }
    switch (state) {
        case STATE::IDLE:
            _pizza = nullptr;
            _kind = KIND::NONE;
            if (_hint) _hint->gameObject().SetActive(false);
            break;
        case STATE::WAITING:
            break;
        case STATE::GUIDING: {
            ++_guided;
            _time = 0;
            if (_hint) {
                // _kind is a real kind here: Guides refuses NONE, whose -1 would index far outside
                // the array.
                _hint->SetText(Hints[static_cast<std::size_t>(_kind)]);
                _hint->gameObject().SetActive(true);
                if (_placeHint) _placeHint();
            }
            if (_marks && _pizza && !_pizza->Parts.empty() && _pizza->Parts[0]) {
                // on the whole piece itself, so the marks are drawn where it is drawn and turn with it
                _marks->SetParent(&_pizza->Parts[0]->transform(), false);
                _marks->SetLocalPosition({0, 0, MarksZ});
                _marks->SetLocalRotation(Engine::Math::Euler(0, 0, 0));
                _marks->SetLocalScale({1, 1, 1});
                _marks->gameObject().SetActive(true);
                const Strokes& strokes = StrokesOf[static_cast<std::size_t>(_kind)];
                for (int i = 0; i < MAX_LINES; ++i) {
                    Engine::SpriteRenderer* line = _lines[static_cast<std::size_t>(i)];
                    if (!line) continue;
                    const bool used = i < strokes.count;
                    line->gameObject().SetActive(used);
                    if (used)
                        line->transform().SetLocalEulerAngles({0, 0, strokes.angles[static_cast<std::size_t>(i)]});
                }
                // Places the finger for time 0 now, since Update draws only from the next frame on
                // and the old place would show until then.
                Draw();
            }
            break;
        }
        case STATE::TELLING:
            break;
    }
    _state = state;
}

void CutGuide::Draw() {
    const Strokes& strokes = StrokesOf[static_cast<std::size_t>(std::max(_kind, KIND::HALVES))];
    const float period = StrokeSeconds + RestSeconds;
    // With the default timings a period is 1 second. For QUARTERS at _time 3.35, loop is 1.35,
    // stroke is 1 and t is 0.35 / 0.7 = 0.5, half way along the second line. The min catches a
    // quotient that rounds up to count.
    const float loop = std::fmod(_time, period * static_cast<float>(strokes.count));
    const int stroke = std::min(static_cast<int>(loop / period), strokes.count - 1);
    const float t = std::clamp((loop - static_cast<float>(stroke) * period) / StrokeSeconds, 0.0f, 1.0f);
    for (int i = 0; i < strokes.count; ++i)
        if (Engine::SpriteRenderer* line = _lines[static_cast<std::size_t>(i)])
            line->color.a = i == stroke ? DrawnAlpha : WaitingAlpha;
    if (!_finger) return;
    // eased along the line, fading in at its start and out past its end
    const float along = t * t * (3 - 2 * t);
    const float a = strokes.angles[static_cast<std::size_t>(stroke)] * Deg2Rad;
    // Goes from +2.8 through 0 to -2.8 for a length of 5.6, so a line at 90 degrees is drawn from
    // +y to -y.
    const float s = StrokeLength * (0.5f - along);
    _finger->transform().SetLocalPosition({std::cos(a) * s, std::sin(a) * s, -0.05f});
    // upright on the screen however the pizza turns
    _finger->transform().SetRotation(Engine::Math::Euler(0, 0, 0));
    // Fully opaque except in the first and last sixth of the stroke: t = 0.1 gives 0.6.
    const float fade = std::min({1.0f, t * 6, (1 - t) * 6});
    _finger->color.a = loop - static_cast<float>(stroke) * period > StrokeSeconds ? 0 : fade;
}

// Only the request is kept aside; what was learned lives in the stored settings, not in a static.
void CutGuide::Park(Engine::Stash& stash) { stash.Keep(_replayRequested, false); }
}  // namespace Brascotto
