// The kitchen's own camera: the wall and the worktop, which hold still through
// a game, seen through the world camera's eye and kept as one picture.
//
// It draws just before the world camera, with the same pose (it rides on the
// world camera's object, nudges included) and the same lens (a field-of-view
// lock of its own with the world camera's settings), and clears the screen to
// the world camera's colour in its place; the world camera then clears depth
// only and leaves the kitchen's layer out. A Backdrop over all of it makes the
// window backend draw the kitchen once into a picture and copy that to the
// screen every frame after, until the view moves or the screen changes size:
// the whole-screen wall is neither shaded nor its clear drawn again each frame.
// Everything else is in front of the kitchen, so nothing needs its depth.
#pragma once

namespace Engine {
class Camera;
class GameObject;
class Scene;
}  // namespace Engine

namespace Brascotto::PlayingScreenArt {

// made once, after the world camera and its field-of-view lock
Engine::Camera& BuildKitchenCamera(Engine::Scene& scene, Engine::Camera& world);
// puts a part of the kitchen on the kitchen camera's layer
void InKitchen(Engine::GameObject& o);

}  // namespace Brascotto::PlayingScreenArt
