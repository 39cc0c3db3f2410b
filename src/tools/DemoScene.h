// A scene that shows what the window backend draws until the game's own scene
// takes over: lit and textured meshes, sprites with alpha, text in three
// scripts, a line drawn by dragging, a particle burst and a beep.
#pragma once

namespace Engine {
class Scene;
}

namespace Brascotto {

// Screen layout at 1280x720 (pixels from the top-left; 40 pixels per world unit
// on the plane z = 0), which the window tests check:
//   background (25, 31, 51); cube around (240, 240), red and lit, in front of an
//   orange square (284..389, 201..307); disc around (240, 540);
//   "Brascotto" white around (640, 140), "Пицца" light blue around (640, 300),
//   "比萨" amber around (640, 460); green square (980..1100, 120..240) under a
//   half-transparent blue one (about 1028..1150, 168..290); magenta square
//   (980..1100, 460..580); drags draw a yellow line on the plane.
void BuildDemoScene(Engine::Scene& scene);

}  // namespace Brascotto
