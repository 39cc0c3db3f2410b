// Kestravel::UI::FitToView: keeps a piece of screen furniture (a menu, a
// banner, a corner of the HUD) wholly inside an orthographic camera's view at
// any screen shape, with its buttons big enough for a finger.
//
// The builder describes the furniture in one or more arrangements: the box its
// content takes (in the container's own units, around its origin), where some
// of its parts go, which parts show only in it, and the part of the view it
// may take. Whenever the view's size, the screen's density or its safe insets
// change, the component picks the arrangement that shows largest and scales
// the container by
//
//   s = min(MaxScale, what fits the area)       raised to what a finger needs
//
// where a finger needs every button (a Touch with a box collider below the
// container) at least FingerPoints CSS pixels in both directions on a touch
// platform. An arrangement that fits only below what a finger needs is taken
// only when none fits at all. The container is then moved by the least that
// brings its box inside the area, so a screen where the design already fits
// keeps it exactly (scale 1, no move), unless it is pinned to a side of its
// area (a banner under the top edge). Children aligned to the camera
// (AlignToCamera) are aligned again at once. Where the box would cover
// something it must keep clear of (the HUD, a banner, the chef), the area is
// cut to the room beside it and the best of those rooms is taken.
//
// Units: the camera's view is measured in world units of its own plane (its
// x and y), which is the container's parent space for a container under the
// scene's root or under an unmoved, unscaled parent.
#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace Kestravel::UI {

class AlignToCamera;

class FitToView : public Engine::Component {
public:
    // a rectangle in the camera's plane, or in the container's units for a box
    struct Rect {
        Engine::Vector2 low{0, 0};
        Engine::Vector2 high{0, 0};
        float width() const { return high.x - low.x; }
        float height() const { return high.y - low.y; }
        bool empty() const { return width() <= 0 || height() <= 0; }
    };
    // one part's local place in an arrangement
    struct Place {
        Engine::Transform* transform = nullptr;
        Engine::Vector3 position{0, 0, 0};
        Engine::Vector3 scale{1, 1, 1};
    };
    struct Arrangement {
        // the content's box in the container's units; an empty box is only sized for fingers
        Rect box;
        std::vector<Place> places;
        // parts shown in this arrangement only (hidden in the others)
        std::vector<Engine::GameObject*> only;
        // The part of the view the content may take, given the safe view (the
        // view less the safe insets); the safe view itself when unset.
        std::function<Rect(const Rect& safeView)> area;
    };

    // Something else on the screen the content keeps clear of: true, with its
    // rectangle in the camera's plane, while it shows.
    using Obstacle = std::function<bool(Rect&)>;

    // least side of a button on a touch platform, in CSS pixels (1/96 inch)
    static constexpr float FingerPoints = 44;

    // scene: the camera whose view the content must fit; without it nothing moves
    Engine::Camera* _camera = nullptr;
    // scene: the arrangements, the designed one first; without any nothing moves
    std::vector<Arrangement> Arrangements;
    // scene: what the content keeps clear of; where it would cover one, the
    // content takes the room above, below, left or right of it instead
    std::vector<Obstacle> KeepClear;
    // Something the content keeps clear of while it can, which steps aside
    // (`stepAside(true)`) when the content cannot otherwise be fitted at a
    // finger's size, and comes back (`stepAside(false)`) when it can. Without a
    // stepAside the content then simply lies over it (something dimmed beneath).
    struct Yielding {
        Obstacle covers;
        std::function<void(bool)> stepAside;
    };
    // scene: what steps aside on a view too small for both (a banner on a small phone)
    std::vector<Yielding> Yield;
    // scene: room kept between the content and its area's edges, in view units
    float Margin = 0.3f;
    // scene: the largest scale (1 keeps the design's size where it fits)
    float MaxScale = 1;
    // scene: on a touch platform, the least height of the content's box in CSS pixels, so what
    // must be read on a small phone is (0: none); like a finger's size, it may raise the scale
    float MinPoints = 0;
    // scene: for a container that an AlignToCamera places: only its scale changes
    bool ScaleOnly = false;
    // scene: per axis, where in its area the box is pinned (0 left / bottom, 1 right /
    // top); below 0 the box moves by the least that brings it inside
    Engine::Vector2 Pin{-1, -1};

private:
    // what the last fit saw, so a fit runs only when one of them changed
    struct Seen {
        int width = -1, height = -1;
        float size = 0, dpi = 0;
        int insets[4] = {0, 0, 0, 0};
        bool touch = false;
        bool operator==(const Seen&) const = default;
    };
    Seen _seen;
    int _arrangement = -1;
    float _scale = 1;
    // the container's box in the camera's plane after the last fit
    Rect _fitted;
    // this fit's obstacles, kept to spare an allocation per fit
    std::vector<Rect> _obstacles;
    // the aligned children (this object's own alignment too), found once, with the view
    // points they were given, which are then taken within the safe view
    std::vector<AlignToCamera*> _aligned;
    std::vector<Engine::Vector2> _alignedAt;
    bool _alignedFound = false;

public:
    // operations
    // Fits now, whatever changed; the arrangement and scale chosen stay until the next fit.
    void Fit();

    // queries
    int arrangement() const { return _arrangement; }
    float scale() const { return _scale; }
    // the content's box in the camera's plane as last fitted
    const Rect& fitted() const { return _fitted; }

    // the camera's view in its plane, and the same less the screen's safe insets
    static Rect View(const Engine::Camera& camera);
    static Rect SafeView(const Engine::Camera& camera);
    // view units a finger needs on this platform and screen; 0 where a mouse points
    static float FingerUnits(const Engine::Camera& camera);
    // the smallest side of the buttons below `root`, in root's own units; 0 without buttons
    static float SmallestButton(const Engine::Transform& root);

protected:
    // lifecycle
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Seen Look() const;
    struct Choice;
    void Consider(int index, const Rect& area, std::size_t from, const std::vector<Rect>& obstacles, float finger,
                  Choice& best, const Engine::Vector2* home = nullptr) const;
    // the best choice clear of the obstacles (with or without the yielding ones)
    void Choose(bool withYielding, const Rect& safe, float finger, Choice& best);
};

}  // namespace Kestravel::UI
