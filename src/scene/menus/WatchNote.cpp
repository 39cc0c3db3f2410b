#include "scene/menus/WatchNote.h"

#include "localization/MultiLanguageText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scene/WorldDesign.h"
#include "scene/menus/MenuKit.h"

namespace Brascotto {

namespace {
// low in the view (18 units high), under the chef's bubbles and clear of the top bar
constexpr Engine::Vector3 NoteAt{0, -8.35f, -5};
constexpr Engine::Vector2 StripSize{12, 1.0f};
// over every menu and overlay of the scene
constexpr int NoteOrder = 200;
}  // namespace

Kestravel::Language::MultiLanguageText& BuildWatchNote(Engine::Scene& scene, const std::string& name) {
    using namespace MenuKit;
    Engine::GameObject& root = scene.CreateObject("Watch Note", nullptr, NoteAt);
    Picture(scene, "Face", root.transform(), {0, 0, 0.1f}, MenuArt::ButtonFace(MenuArt::Tone::QUIET, StripSize),
            NoteOrder);
    auto& label = Label(scene, "Label", root.transform(), {0, 0, 0}, TEXTS::WATCHING, Cream, NoteOrder + 1);
    label.transform().SetLocalScale({0.8f, 0.8f, 1});
    label.PostFix = " " + name;
    root.SetLayerRecursively(World::UiLayer);
    return label;
}

}  // namespace Brascotto
