#include "scene/SplashScreen.h"

#include "flow/Splash.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "scene/WorldDesign.h"
#include "scene/art/Materials.h"
#include "scene/menus/MenuArt.h"
#include "scene/menus/MenuKit.h"
#include "scene/playing/KitchenArt.h"
#include "screen/FOVLocker.h"

namespace Brascotto {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// The splash's logo ends at z = -12, the camera looks at it from 18 units in
// front, so the emblem fills about half of the view's height.
constexpr Vector3 CameraPosition{0, 0, -30};
constexpr float CameraFOV = 60;
// drawn after every other camera, over the world and the menus
constexpr float CameraDepth = 10;
// the tablecloth far behind the logo, larger than the rolled view at any aspect up to 2.4:1
constexpr float ClothZ = 30;
constexpr Vector2 ClothSize{260, 170};
// one texture patch (two checks each way) covers this many units
constexpr Vector2 ClothPatch{16, 16};
// the logo's start: Splash moves it from there
constexpr Vector3 LogoStart{0, 34, 20};
constexpr float EmblemSize = 8;
constexpr Vector3 EmblemPosition{0, 1.8f, 0};
constexpr float NameSize = 3.2f;
constexpr Vector3 NamePosition{0, -4.2f, -0.1f};
// the name's own banner, as on the menus' logo: gold straight on the checks is hard to read
constexpr Vector2 BannerSize{17.5f, 4.2f};
constexpr Vector3 BannerPosition{0, -4.2f, 0.05f};

}  // namespace

Splash& BuildSplashScreen(Engine::Scene& scene) {
    scene.BeginBuild();
    GameObject& o = scene.CreateObject("Splash");
    GameObject& content = scene.CreateObject("Splash Content", &o.transform());

    GameObject& cameraObject = scene.CreateObject("Splash Camera", &content.transform(), CameraPosition);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.fieldOfView = CameraFOV;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 200;
    camera.depth = CameraDepth;
    camera.cullingMask = World::SplashMask;
    camera.backgroundColor = Color(0.5f, 0.1f, 0.08f, 1);
    // on a view narrower than 4:3 (a phone held upright) the camera sees as wide as a 4:3 one,
    // so the rolled name's banner shows whole; wider views keep the design's field of view
    auto& lock = cameraObject.AddComponent<Kestravel::UI::FOVLocker>();
    lock._camera = &camera;
    lock.DesiredAspectWidth = 4;
    lock.DesiredAspectHeight = 3;
    lock.DesiredFOV = CameraFOV;
    lock.Continuous = true;

    GameObject& cloth =
        scene.CreateObject("Tablecloth", &content.transform(), {-ClothSize.x / 2, -ClothSize.y / 2, ClothZ});
    cloth.AddComponent<Engine::MeshFilter>().mesh =
        PlayingScreenArt::ShadedPanel(ClothSize.x, ClothSize.y, ClothPatch, 26, 17, [](float x, float y) {
            // a little darker toward the rim, so the logo stands out in the middle
            const float dx = (x - ClothSize.x / 2) / 90, dy = (y - ClothSize.y / 2) / 60;
            const float b = 1.0f - 0.35f * std::min(1.0f, dx * dx + dy * dy);
            return Color(b, b, b, 1);
        });
    auto& clothRenderer = cloth.AddComponent<Engine::MeshRenderer>();
    clothRenderer.sharedMaterial = Art::Unlit(Color::White(), MenuArt::SplashTiles());

    GameObject& logo = scene.CreateObject("Splash Logo", &content.transform(), LogoStart);
    auto& emblem =
        scene.CreateObject("Emblem", &logo.transform(), EmblemPosition).AddComponent<Engine::SpriteRenderer>();
    emblem.sprite = MenuArt::Emblem(EmblemSize);
    MenuKit::Picture(scene, "Banner", logo.transform(), BannerPosition,
                     MenuArt::ButtonFace(MenuArt::Tone::QUIET, BannerSize), 0);
    Engine::TextMesh* shadow = nullptr;
    Engine::TextMesh& name =
        MenuKit::Text(scene, "Name", logo.transform(), NamePosition, NameSize, MenuKit::Gold, 1, &shadow);
    name.SetText("Brascotto");
    shadow->SetText("Brascotto");
    content.SetLayerRecursively(World::SplashLayer);

    auto& splash = o.AddComponent<Splash>();
    splash._root = &content;
    splash._tileRenderer = &clothRenderer;
    splash._logo = &logo.transform();
    splash._camera = &cameraObject.transform();
    scene.EndBuild();
    return splash;
}

}  // namespace Brascotto
