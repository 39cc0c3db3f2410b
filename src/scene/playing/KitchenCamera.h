// The kitchen wall's own camera: the wall, which holds still through a game
// and fills the screen, seen through the world camera's eye and kept as one
// picture.
//
// It draws just before the world camera, with the same pose (it rides on the
// world camera's object, nudges included) and the same lens (a field-of-view
// lock of its own with the world camera's settings), and clears the screen to
// the world camera's colour in its place; the world camera then clears depth
// only and leaves the kitchen's layer out. A Backdrop over all of it makes the
// window backend draw the wall once into a picture and copy that to the
// screen every frame after, shifted by the wall's parallax while the view is
// nudged, until the screen changes size: the whole-screen wall is neither
// shaded nor its clear drawn again each frame. Everything else is in front of
// the wall, so nothing needs its depth. The worktop stays with the world
// camera: it is kept at the bottom of the view, so a nudge moves it unlike
// the wall.
#pragma once

namespace Engine {
class Camera;
class GameObject;
class Scene;
}  // namespace Engine

namespace Brascotto::PlayingScreenArt {

// made once, after the world camera and its field-of-view lock; wallDistance from the camera at rest
Engine::Camera& BuildKitchenCamera(Engine::Scene& scene, Engine::Camera& world, float wallDistance);
// puts a part of the kitchen on the kitchen camera's layer
void InKitchen(Engine::GameObject& o);

}  // namespace Brascotto::PlayingScreenArt
