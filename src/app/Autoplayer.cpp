#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pizza/Pizza.h"
#include "pizza/PizzaPart.h"
#include "pizza/PizzaSlice.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "rules/BonusItem.h"
#include "rules/BonusItemSpawner.h"
#include "rules/Game.h"
#include "scene/WorldDesign.h"

namespace Brascotto {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float FrameSeconds = 1.0f / 60;
// where a stroke may run: inside the visible play area with a margin
constexpr float ReachX = World::HalfWidth - 1.5f;
constexpr float ReachBottom = -World::HalfHeight + 1.5f;
constexpr float ReachTop = World::HalfHeight - 1;
// a stroke's ends stay this far inside the design view's top and bottom
constexpr float StrokeTopBottom = World::HalfHeight - 0.5f;
// how far from a piece's middle its sectors reach, by kind (a disc of radius 2)
constexpr float PieceReach[] = {2.1f, 1.5f, 1.1f, 0.8f};
// a stroke is this much longer than the piece it crosses
constexpr float StrokeOvershoot = 1.2f;
// the least gap between a stroke and any piece it must not touch
constexpr float Clearance = 0.25f;
constexpr int Angles = 12;

}  // namespace

Vector3 Autoplayer::Middle(const PizzaPart& part) {
    Vector3 sum(0);
    int n = 0;
    for (const PizzaSlice* s : part.Slices) {
        if (!s || !s->_renderer) continue;
        sum += s->_renderer->bounds().center;
        ++n;
    }
    return n ? sum / static_cast<float>(n) : part.transform().position();
}

namespace {

bool Live(const PizzaPart& part) {
    return part.state() == PizzaPart::STATE::IDLE && !part.Slices.empty() && part.gameObject().activeInHierarchy();
}

// every sector of the piece can be cut now (none is cooling down)
bool Ready(const PizzaPart& part) {
    for (const PizzaSlice* s : part.Slices)
        if (!s || s->state() != PizzaSlice::STATE::IDLE) return false;
    return true;
}

float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

Autoplayer::Autoplayer(const Game& game, const Engine::Camera& camera, const BonusItemSpawner* bonus, Vector3 gravity)
    : _game(game),
      _camera(camera),
      _bonus(bonus),
      _gravity(gravity),
      // the slicer takes the mouse on the desktop host only
      _touch(Engine::Application::platform() != Engine::RuntimePlatform::DesktopHost) {}

Vector3 Autoplayer::Predict(const Target& t, float seconds) const {
    return t.position + t.velocity * seconds + _gravity * (0.5f * seconds * seconds);
}

// Where the pizzas fly: the throws rise from the view's bottom edge, which is
// -HalfHeight at the design aspect and lower on a narrower view (the world
// keeps its width); returns how much lower.
// From the field of view, not the camera's place, which the nudge moves on every cut:
// at the design aspect and wider it is exactly 0, so the player plays as it always has.
float Autoplayer::BottomLift() const {
    const float halfHeight = World::CameraDistance * std::tan(glm::radians(_camera.fieldOfView) / 2);
    const float lift = World::HalfHeight - halfHeight;
    return lift < -1e-3f ? lift : 0.0f;
}

Vector2 Autoplayer::Pixel(const Vector3& world) const {
    const Vector3 s = _camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Autoplayer::Press(Engine::InputFeed& feed) const {
    const Vector2 at = _points[static_cast<size_t>(_next)];
    if (!_touch)
        feed.SetMouse(at, true);
    else if (_next == 0)
        feed.FingerDown(FingerId, at);
    else
        feed.FingerMove(FingerId, at);
}

// a lifted finger is forgotten by the feed, so lifting again does nothing
void Autoplayer::Release(Engine::InputFeed& feed) const {
    if (_touch)
        feed.FingerUp(FingerId);
    else
        feed.SetMouse(feed.mousePosition(), false);
}

void Autoplayer::Drive(Engine::InputFeed& feed) {
    if (_next < StrokeFrames) {
        Press(feed);
        if (++_next == StrokeFrames) _rest = RestFrames;
        return;
    }
    if (_rest > 0) {
        Release(feed);
        --_rest;
        return;
    }
    Release(feed);
    if (Plan()) {
        _next = 0;
        ++_strokes;
        Press(feed);
        ++_next;
    }
}

bool Autoplayer::Plan() {
    if (_game.state() != Game::STATE::IDLE) return false;
    return PlanPizza() || PlanBonus();
}

bool Autoplayer::PlanPizza() {
    const PartList* wave = _game.currentWave();
    if (!wave || wave->Config == PartList::NONE || wave->Config == PartList::RANDOM) return false;

    // candidates, most urgent first: the lowest of the pieces still to cut
    struct Candidate {
        const PizzaPart* piece;
        float urgency;
    };
    std::array<Candidate, 64> candidates{};
    int count = 0;
    for (const Pizza* pizza : _game.spawnedPizzas()) {
        if (!pizza || pizza->state() != Pizza::STATE::IDLE || pizza->Parts.empty()) continue;
        // which kind of piece to cut next: the whole, then halves down to the asked-for
        // number, then quarters
        PizzaPart::PART_TYPE kind;
        if (!pizza->Parts[0]->IsSplit())
            kind = PizzaPart::WHOLE;
        else if (pizza->Halves > wave->Halves)
            kind = PizzaPart::HALF;
        else if (pizza->Quarters > wave->Quarters)
            kind = PizzaPart::QUARTER;
        else
            continue;
        for (const PizzaPart* part : pizza->Parts) {
            if (!part || part->PartType != kind || !Live(*part) || !Ready(*part)) continue;
            const Vector3 at = Middle(*part);
            const float vy = part->Body ? part->Body->velocity.y : 0.0f;
            if (count < static_cast<int>(candidates.size()))
                candidates[static_cast<size_t>(count++)] = {part, at.y + vy * 0.4f};
        }
    }
    std::sort(candidates.begin(), candidates.begin() + count,
              [](const Candidate& a, const Candidate& b) { return a.urgency < b.urgency; });
    for (int i = 0; i < count; ++i) {
        const PizzaPart& part = *candidates[static_cast<size_t>(i)].piece;
        const Target t{Middle(part), part.Body ? part.Body->velocity : Vector3(0),
                       PieceReach[static_cast<int>(part.PartType)]};
        if (Aim(t, &part)) return true;
    }
    return false;
}

bool Autoplayer::PlanBonus() {
    if (!_bonus) return false;
    for (int i = 0; i < _bonus->_poolSize; ++i) {
        auto* item = dynamic_cast<const BonusItem*>(_bonus->ActiveAt(i));
        if (!item || item->state() != BonusItem::STATE::READY || !item->gameObject().activeInHierarchy()) continue;
        const Engine::Rigidbody* body = item->_body;
        const Target t{item->transform().position(), body ? body->velocity : Vector3(0), 1.0f};
        if (Aim(t, nullptr)) return true;
    }
    return false;
}

bool Autoplayer::Aim(const Target& target, const PizzaPart* piece) {
    const float halfLength = target.reach + StrokeOvershoot;
    const float middleTime = FrameSeconds * (StrokeFrames - 1) * 0.5f + 2 * FrameSeconds;
    const Vector3 middle = Predict(target, middleTime);
    // the design's height of view above the view's bottom edge, which a narrow view moves down
    const float lift = BottomLift();
    if (std::abs(middle.x) > ReachX - halfLength * 0.5f || middle.y < ReachBottom + lift || middle.y > ReachTop + lift)
        return false;

    // every other live piece in the air, where it will be at the stroke's middle
    std::array<Target, 96> others{};
    int n = 0;
    for (const Pizza* pizza : _game.spawnedPizzas()) {
        if (!pizza || pizza->state() != Pizza::STATE::IDLE) continue;
        for (const PizzaPart* part : pizza->Parts) {
            if (!part || part == piece || !Live(*part) || n >= static_cast<int>(others.size())) continue;
            others[static_cast<size_t>(n++)] = {Middle(*part), part->Body ? part->Body->velocity : Vector3(0),
                                                PieceReach[static_cast<int>(part->PartType)]};
        }
    }

    float bestGap = -std::numeric_limits<float>::infinity();
    Vector2 bestDirection(1, 0);
    for (int k = 0; k < Angles; ++k) {
        const float a = Engine::Math::Pi * static_cast<float>(k) / Angles;
        const Vector2 d(std::cos(a), std::sin(a));
        const Vector2 from = Vector2(middle) - d * halfLength, to = Vector2(middle) + d * halfLength;
        float gap = std::numeric_limits<float>::infinity();
        for (int i = 0; i < n; ++i) {
            const Target& o = others[static_cast<size_t>(i)];
            gap = std::min(gap, SegmentDistance(Vector2(Predict(o, middleTime)), from, to) - o.reach);
        }
        // a stroke that stays on the screen is worth more than a sliver of clearance
        const bool inside = std::abs(from.x) < ReachX && std::abs(to.x) < ReachX && from.y > lift - StrokeTopBottom &&
                            to.y > lift - StrokeTopBottom && from.y < lift + StrokeTopBottom &&
                            to.y < lift + StrokeTopBottom;
        if (!inside) gap -= 10;
        if (gap > bestGap) {
            bestGap = gap;
            bestDirection = d;
        }
    }
    if (bestGap < Clearance) return false;

    // the stroke follows the target as it flies: point i lies on the line through
    // where the target will be when the slicer samples it
    for (int i = 0; i < StrokeFrames; ++i) {
        const float along = -halfLength + 2 * halfLength * static_cast<float>(i) / (StrokeFrames - 1);
        const Vector3 at =
            Predict(target, FrameSeconds * static_cast<float>(i + 1)) + Vector3(bestDirection * along, 0);
        _points[static_cast<size_t>(i)] = Pixel(at);
    }
    return true;
}

}  // namespace Brascotto
