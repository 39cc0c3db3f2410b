#include "screen/FitToView.h"

#include <algorithm>
#include <cmath>

#include "menus/Touch.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "screen/AlignToCamera.h"

namespace Kestravel::UI {

namespace {

bool TouchPlatform() {
    const Engine::RuntimePlatform p = Engine::Application::platform();
    return p == Engine::RuntimePlatform::Android || p == Engine::RuntimePlatform::IPhone;
}

// the local scale t has in an arrangement: its own, or the place's when the arrangement moves it
Engine::Vector3 ScaleIn(const Engine::Transform& t, const FitToView::Arrangement* a) {
    if (a)
        for (const FitToView::Place& p : a->places)
            if (p.transform == &t) return p.scale;
    return t.localScale();
}

// the smallest side of the buttons below root in root's units, as the arrangement sizes them
float SmallestIn(const Engine::Transform& root, const Engine::Transform& t, const FitToView::Arrangement* a,
                 float smallest) {
    if (t.gameObject().GetComponent<Touch>())
        if (const auto* box = t.gameObject().GetComponent<Engine::BoxCollider>()) {
            Engine::Vector3 scale(1);
            for (const Engine::Transform* up = &t; up && up != &root; up = up->parent()) scale *= ScaleIn(*up, a);
            const float side = std::min(std::abs(box->size.x * scale.x), std::abs(box->size.y * scale.y));
            if (side > 0 && (smallest == 0 || side < smallest)) smallest = side;
        }
    for (int i = 0; i < t.childCount(); ++i) smallest = SmallestIn(root, *t.GetChild(i), a, smallest);
    return smallest;
}

// how far [low, high] must move to lie inside [from, to]: to the fraction `pin` of the
// room when pinned, by the least otherwise, and centred when it is the longer
float Into(float low, float high, float from, float to, float pin) {
    if (pin >= 0 && high - low <= to - from) return from + pin * ((to - from) - (high - low)) - low;
    if (high - low > to - from) return (from + to) / 2 - (low + high) / 2;
    if (low < from) return from - low;
    if (high > to) return to - high;
    return 0;
}

// boxes that only touch do not overlap, nor do those a rounding error apart
bool Overlaps(const FitToView::Rect& a, const FitToView::Rect& b) {
    constexpr float Touching = 1e-3f;
    return a.low.x < b.high.x - Touching && b.low.x < a.high.x - Touching && a.low.y < b.high.y - Touching &&
           b.low.y < a.high.y - Touching;
}

}  // namespace

FitToView::Rect FitToView::View(const Engine::Camera& camera) {
    const Engine::Vector3 a = camera.ViewportToWorldPoint({0, 0, 1}), b = camera.ViewportToWorldPoint({1, 1, 1});
    return {Engine::Vector2(std::min(a.x, b.x), std::min(a.y, b.y)),
            Engine::Vector2(std::max(a.x, b.x), std::max(a.y, b.y))};
}

FitToView::Rect FitToView::SafeView(const Engine::Camera& camera) {
    Rect view = View(camera);
    const int pixels = camera.pixelHeight();
    if (pixels <= 0) return view;
    const float unit = view.height() / static_cast<float>(pixels);
    const Engine::SafeInsets insets = Engine::Screen::safeInsets();
    view.low += Engine::Vector2(static_cast<float>(insets.left), static_cast<float>(insets.bottom)) * unit;
    view.high -= Engine::Vector2(static_cast<float>(insets.right), static_cast<float>(insets.top)) * unit;
    return view;
}

float FitToView::FingerUnits(const Engine::Camera& camera) {
    const int pixels = camera.pixelHeight();
    if (!TouchPlatform() || pixels <= 0) return 0;
    return FingerPoints * Engine::Screen::pixelsPerPoint() * View(camera).height() / static_cast<float>(pixels);
}

float FitToView::SmallestButton(const Engine::Transform& root) { return SmallestIn(root, root, nullptr, 0); }

FitToView::Seen FitToView::Look() const {
    Seen s;
    if (!_camera) return s;
    s.width = _camera->pixelWidth();
    s.height = _camera->pixelHeight();
    s.size = _camera->orthographicSize;
    s.dpi = Engine::Screen::dpi();
    const Engine::SafeInsets insets = Engine::Screen::safeInsets();
    s.insets[0] = insets.left, s.insets[1] = insets.right, s.insets[2] = insets.top, s.insets[3] = insets.bottom;
    s.touch = TouchPlatform();
    return s;
}

void FitToView::Start() { Fit(); }

// shown again: the screen may have turned, and what it keeps clear of may have moved
void FitToView::OnEnable() {
    if (_camera) Fit();
}

// every step: two small compares, and a fit only when the screen changed
void FitToView::Update() {
    if (!(Look() == _seen)) Fit();
}

struct FitToView::Choice {
    int index = -1;
    float scale = 0, fit = 0;
    bool fingers = false;
    // clear of every obstacle
    bool clear = false;
    // how far from where the whole area would have put it
    float moved = 0;
    // where the container goes, and its box there
    Engine::Vector2 at{0, 0};
    Rect placed;
};

// Arrangement `index` in `area`; where it would cover an obstacle, the rooms beside that one in turn.
void FitToView::Consider(int index, const Rect& area, std::size_t depth, const std::vector<Rect>& obstacles,
                         float finger, Choice& best, const Engine::Vector2* home) const {
    const Arrangement& a = Arrangements[static_cast<std::size_t>(index)];
    Rect room = area;
    room.low += Engine::Vector2(Margin);
    room.high -= Engine::Vector2(Margin);
    float fit = 0;
    // an empty box takes no room: only a finger's size counts
    if (!room.empty())
        fit = a.box.empty() ? 1e6f : std::min(room.width() / a.box.width(), room.height() / a.box.height());
    const float smallest = SmallestIn(transform(), transform(), &a, 0);
    float need = smallest > 0 ? finger / smallest : 0;
    // a finger's size is FingerPoints CSS pixels: the box's least height in the same units
    if (MinPoints > 0 && finger > 0 && !a.box.empty())
        need = std::max(need, MinPoints / FingerPoints * finger / a.box.height());
    const bool fingers = fit > 0 && fit >= need;
    // fitting the view comes first: short of room, the buttons stay under a finger's size
    const float scale = fingers ? std::max(std::min(MaxScale, fit), need) : std::min(MaxScale, fit);
    if (scale <= 0) return;
    const Engine::Vector2 low = a.box.low * scale, high = a.box.high * scale;
    Engine::Vector2 at(transform().position());
    if (!ScaleOnly)
        at = {Into(low.x, high.x, room.low.x, room.high.x, Pin.x), Into(low.y, high.y, room.low.y, room.high.y, Pin.y)};
    const Rect placed{at + low, at + high};
    const float moved = home ? glm::length(at - *home) : 0;
    bool clear = true;
    if (!a.box.empty() && !ScaleOnly)
        for (const Rect& o : obstacles) {
            if (!Overlaps(placed, o)) continue;
            // no room clear of them all: taken only when nothing better is found
            if (depth >= obstacles.size()) {
                clear = false;
                break;
            }
            // the room above, below, left and right of it
            Rect cut[4] = {area, area, area, area};
            cut[0].low.y = std::max(area.low.y, o.high.y);
            cut[1].high.y = std::min(area.high.y, o.low.y);
            cut[2].high.x = std::min(area.high.x, o.low.x);
            cut[3].low.x = std::max(area.low.x, o.high.x);
            for (const Rect& c : cut)
                if (!c.empty()) Consider(index, c, depth + 1, obstacles, finger, best, home ? home : &at);
            return;
        }
    // clear first, then usable by a finger, then larger, then much nearer the design's place
    // (a small shift is not worth another arrangement), then drawn first, then nearer
    constexpr float Shift = 2;
    const bool same = clear == best.clear && fingers == best.fingers;
    const float size = fingers ? scale : fit, bestSize = fingers ? best.scale : best.fit;
    const bool asLarge = size > bestSize - 1e-4f;
    const bool nearer = moved < best.moved - Shift || (moved < best.moved + Shift && index < best.index) ||
                        (index == best.index && moved < best.moved - 1e-4f);
    const bool better = best.index < 0 || (clear && !best.clear) || (clear == best.clear && fingers && !best.fingers) ||
                        (same && (size > bestSize + 1e-4f || (asLarge && nearer)));
    if (better) best = {index, scale, fit, fingers, clear, moved, at, placed};
}

void FitToView::Choose(bool withYielding, const Rect& safe, float finger, Choice& best) {
    _obstacles.clear();
    const auto add = [this](const Obstacle& o) {
        Rect r;
        if (o && o(r) && !r.empty()) _obstacles.push_back(r);
    };
    for (const Obstacle& o : KeepClear) add(o);
    if (withYielding)
        for (const Yielding& y : Yield) add(y.covers);
    for (std::size_t i = 0; i < Arrangements.size(); ++i) {
        const Arrangement& a = Arrangements[i];
        Consider(static_cast<int>(i), a.area ? a.area(safe) : safe, 0, _obstacles, finger, best);
    }
}

void FitToView::Fit() {
    _seen = Look();
    if (!_camera || Arrangements.empty()) return;
    Engine::Transform& root = transform();
    const Rect safe = SafeView(*_camera);
    const float finger = FingerUnits(*_camera);
    // the arrangement that shows largest while a finger can still use it; what may step aside
    // does so only when that is the only way
    Choice best;
    Choose(true, safe, finger, best);
    bool aside = false;
    if (!Yield.empty() && !(best.clear && best.fingers)) {
        Choice without;
        Choose(false, safe, finger, without);
        if (without.index >= 0 && without.clear && without.fingers) {
            best = without;
            aside = true;
        }
    }
    for (const Yielding& y : Yield)
        if (y.stepAside) y.stepAside(aside);
    if (best.index < 0) return;

    const Arrangement& chosen = Arrangements[static_cast<std::size_t>(best.index)];
    for (const Arrangement& a : Arrangements)
        for (Engine::GameObject* o : a.only)
            if (o) o->SetActive(false);
    for (Engine::GameObject* o : chosen.only)
        if (o) o->SetActive(true);
    for (const Place& p : chosen.places) {
        if (!p.transform) continue;
        p.transform->SetLocalPosition(p.position);
        p.transform->SetLocalScale(p.scale);
    }
    _arrangement = best.index;
    _scale = best.scale;
    root.SetLocalScale({_scale, _scale, root.localScale().z});
    if (!ScaleOnly) root.SetLocalPosition({best.at.x, best.at.y, root.localPosition().z});

    // what is aligned to the view's edges lands there at the new size, inside the safe insets
    if (!_alignedFound) {
        gameObject().GetComponentsInChildren<AlignToCamera>(_aligned, true);
        for (const AlignToCamera* align : _aligned)
            _alignedAt.emplace_back(align->ScreenXPercentage, align->ScreenYPercentage);
        _alignedFound = true;
    }
    const Rect view = View(*_camera);
    const Engine::Vector2 from = (safe.low - view.low) / (view.high - view.low);
    const Engine::Vector2 span = (safe.high - safe.low) / (view.high - view.low);
    for (std::size_t i = 0; i < _aligned.size(); ++i) {
        _aligned[i]->ScreenXPercentage = from.x + _alignedAt[i].x * span.x;
        _aligned[i]->ScreenYPercentage = from.y + _alignedAt[i].y * span.y;
        _aligned[i]->Align();
    }
    const Engine::Vector2 origin(root.position());
    _fitted = {origin + chosen.box.low * _scale, origin + chosen.box.high * _scale};
}

}  // namespace Kestravel::UI
