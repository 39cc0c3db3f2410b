// Backdrop: marks what lies behind a menu or a board as a still picture.
//
// While a Backdrop is live (enabled, on an object active in the hierarchy, as
// the UI root of a shown menu is), what its camera draws behind the cut, and
// every camera drawn before it, holds still: the window backend draws it once
// into a picture, on the first frame the Backdrop is live, and from then on
// shows the picture in its place instead of drawing it again every frame.
// Behind the cut are the camera's blended things (sprites, text, lines,
// particles, transparent meshes) sorting at or below `sortingLayerName` and
// `sortingOrder`, so a board's dimming layer, given as the cut, is part of the
// picture and the board and its buttons above it stay live.
//
// The picture is taken again whenever the live Backdrops change, after
// Retake() (a language change rewrites texts behind the cut) and when the
// screen changes size. Of several live Backdrops the one cutting highest
// (camera depth, then sorting layer, then order) holds. The headless backend
// draws nothing and ignores them.
//
// A Backdrop may also hold a still part of the scene under a camera that
// shakes: with `followDistance` set, and its camera the first one drawn, a
// move of that camera across its view (no turn, no zoom, nothing nearer or
// farther) does not take the picture again but shifts it on the screen, in
// whole pixels, by as much as things at that distance from the camera move,
// and the strips of the screen the shift uncovers are drawn live. What it
// holds should lie at about that distance: a flat wall facing the camera
// moves exactly so, to within half a pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Engine {

class Camera;
class Stash;

class Backdrop : public Component {
public:
    // a scene torn down calls no OnDisable: the destructor takes it off the live list
    ~Backdrop() override;

    // the camera whose blended things are cut; none holds nothing
    Camera* camera = nullptr;
    // the camera's blended things at or below this sorting layer and order are behind
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // world units from the camera whose parallax the picture follows when the camera moves; 0: it never does
    float followDistance = 0;

    // the live Backdrop that holds: the one cutting highest; null when none
    static const Backdrop* Current();
    // changes whenever the picture must be taken again
    static std::uint32_t generation();
    // asks for a fresh picture on the next frame
    static void Retake();
    // keeps the live backdrops aside (Engine::Stash), leaving none; the generation only grows
    static void Park(Stash& stash);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
