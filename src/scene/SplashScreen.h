// Builds the opening screen: its own camera drawn over everything, a
// checked tablecloth scrolling behind the game's emblem and name, which fly
// in along the splash's curve while the camera rolls.
//
//   Splash                 Splash; the main flow deactivates this object when the splash is over
//     Splash Content       Splash::_root, active from the start so the first frames show it
//       Splash Camera      a perspective camera of its own (rolled by the splash)
//       Tablecloth         the tiled background whose shared material scrolls
//       Splash Logo        the emblem and the name
//
// Everything is on the splash layer, which no other camera draws.
#pragma once

namespace Engine {
class Scene;
}

namespace Brascotto {

class Splash;

Splash& BuildSplashScreen(Engine::Scene& scene);

}  // namespace Brascotto
