// Brascotto::ShownBelowTopBar: hides its renderer while any of it is seen
// higher than the bottom of the top bar.
//
// The box falling onto a pile drops from above the view, straight down
// through the top bar when its pile stands under the lives or the score. The
// HUD is drawn over it, but a box passing behind a number for a few frames
// makes it flicker unreadably; so the box shows only once it is wholly below
// the bar and lands from there. The bar's bottom is the lowest of its pieces
// on active objects, shown or not: the multiplier hides itself at times, and
// its row must stay clear for when it comes back.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace Engine {
class Camera;
class Renderer;
class Transform;
}  // namespace Engine

namespace Brascotto {

class ShownBelowTopBar : public Engine::Component {
public:
    // scene
    // the camera that draws _renderer; without it the renderer is left alone
    Engine::Camera* _camera = nullptr;
    // shown and hidden; null leaves nothing to do
    Engine::Renderer* _renderer = nullptr;
    // the camera that draws the top bar
    Engine::Camera* _barCamera = nullptr;
    // every renderer below these (their own included) is a piece of the bar while its object is active
    std::vector<Engine::Transform*> _bar;

private:
    // the renderers under _bar, gathered at start; the bar is built before and never rebuilt
    std::vector<Engine::Renderer*> _pieces;
    // true once _pieces is gathered
    bool _gathered = false;

public:
    // queries
    // the bar's bottom as a fraction of the view's height; 1 with no piece (or no camera)
    float BarBottom() const;
    // true while the camera shows some of the renderer above BarBottom
    bool Above() const;

protected:
    // lifecycle
    void Start() override;
    // shown at the top of its fall: hidden in the same frame
    void OnEnable() override;
    void Update() override;

private:
    void Check();
};

}  // namespace Brascotto
