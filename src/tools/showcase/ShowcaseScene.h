// Builds the showcase: one screen where the framework's parts that the game
// itself does not use can each be seen working.
//
// Layout at 1280x720 (an orthographic camera, 40 pixels per world unit,
// (0, 0) in the middle): six panels, three above y = 0 and three below, each
// 10.2 units wide around x = -10.6, 0 and 10.6:
//   top left     a mover touring four waypoints (turning as it goes)
//   top middle   a disc pulsing in scale through a phaser
//   top right    a sprite number counting frames and a mesh number counting
//                seconds, both stepped by an update master
//   bottom left  a paged menu of numbered buttons with section titles, the
//                page count and next / previous arrows
//   bottom mid   the numbered pictures of an object store, in a row once loaded
//   bottom right the save record: its block balance and unlocked items, a
//                "+5 blocks" button and an unlock button, saved to
//                persistent.bin in the data folder
// The frame-rate meter is at the top right; Escape quits.
#pragma once

#include <vector>

namespace Engine {
class Camera;
class Scene;
class TextMesh;
class Transform;
}  // namespace Engine
namespace Kestravel::Core {
class UpdateMaster;
}
namespace Kestravel::Language {
class MultiLanguageText;
}
namespace Kestravel::ResourceManagement {
class StoreManager;
}
namespace Kestravel::Tools::Debug {
class FPS;
}
namespace Kestravel::Tools::Motion {
class Mover;
class TransformPhaser;
}  // namespace Kestravel::Tools::Motion
namespace Kestravel::Tools::Phaser {
class Phaser;
}
namespace Kestravel::UI {
class MeshNumber;
class Quitter;
class SpriteNumber;
class Touch;
}  // namespace Kestravel::UI
namespace Kestravel::UI::Menu {
class MenuPage;
}
namespace Kestravel::Persistence {
class ItemLock;
}

namespace Brascotto {

class BlockShop;
class PictureShelf;
class PictureStore;
class ShowcaseCounter;

struct ShowcaseScene {
    Engine::Camera* camera = nullptr;
    // motion
    Kestravel::Tools::Motion::Mover* mover = nullptr;
    std::vector<Engine::Transform*> waypoints;
    Kestravel::Tools::Phaser::Phaser* phaser = nullptr;
    Kestravel::Tools::Motion::TransformPhaser* pulse = nullptr;
    // numbers
    Kestravel::Core::UpdateMaster* master = nullptr;
    ShowcaseCounter* counter = nullptr;
    Kestravel::UI::SpriteNumber* frameNumber = nullptr;
    Kestravel::UI::MeshNumber* secondNumber = nullptr;
    // the paged menu; menuButtons are its numbered buttons in order (IDs 1, 2, ...)
    Kestravel::UI::Menu::MenuPage* menu = nullptr;
    Kestravel::Language::MultiLanguageText* pageTitle = nullptr;
    Engine::TextMesh* pageText = nullptr;
    Engine::TextMesh* tappedText = nullptr;
    Kestravel::UI::Touch* nextPage = nullptr;
    Kestravel::UI::Touch* prevPage = nullptr;
    std::vector<Kestravel::UI::Touch*> menuButtons;
    // the picture store
    Kestravel::ResourceManagement::StoreManager* stores = nullptr;
    PictureStore* pictures = nullptr;
    PictureShelf* shelf = nullptr;
    // the save panel
    BlockShop* shop = nullptr;
    Kestravel::UI::Touch* addBlocks = nullptr;
    Kestravel::UI::Touch* unlock = nullptr;
    std::vector<Kestravel::Persistence::ItemLock*> items;
    // debugging aids
    Kestravel::Tools::Debug::FPS* fps = nullptr;
    Engine::TextMesh* fpsText = nullptr;
    Kestravel::UI::Quitter* quitter = nullptr;
};

ShowcaseScene BuildShowcaseScene(Engine::Scene& scene);

}  // namespace Brascotto
