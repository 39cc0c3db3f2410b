// Test helpers for the menus: a UI camera and a TouchInput on a scene, and
// buttons (box colliders on the UI layer, each with a graphic child) placed
// by world position, with the pixel over each. The camera is orthographic,
// 40 pixels per world unit on a 1280 x 720 screen, and sees only the UI layer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "menus/MenuBase.h"
#include "menus/Touch.h"
#include "menus/TouchInput.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"

namespace MenuTest {

using Engine::Vector2;
using Engine::Vector3;
using Kestravel::UI::Touch;

constexpr int UILayer = 5;
// every frame of the tests' hosts; the button delay of 0.05 s ends in the third frame
constexpr float FrameTime = 0.02f;
constexpr int DelayFrames = 3;

// the pixel over a world point of the button plane
inline Vector2 Px(float x, float y) { return {640 + x * 40, 360 + y * 40}; }
inline Vector2 Px(const Touch& button) {
    const Vector3 p = button.transform().position();
    return Px(p.x, p.y);
}
// a pixel over no button (buttons are kept away from the top-left corner)
inline Vector2 Nowhere() { return Px(-15, 8); }

struct Ui {
    Engine::Scene& scene;
    Engine::Camera* camera = nullptr;
    Kestravel::UI::TouchInput* input = nullptr;

    // the touch input is made first, so it steps before every button of the scene
    explicit Ui(Engine::Scene& s, Engine::RuntimePlatform platform = Engine::RuntimePlatform::DesktopHost) : scene(s) {
        Engine::Screen::SetResolution(1280, 720);
        Engine::Application::SetPlatform(platform);
        scene.BeginBuild();
        auto& cam = scene.CreateObject("UICamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 9;
        camera->cullingMask = 1u << UILayer;
        input = &cam.AddComponent<Kestravel::UI::TouchInput>();
        input->_camera = camera;
        scene.EndBuild();
    }
    ~Ui() { Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost); }

    // a 2 x 2 button at (x, y) with a graphic child as its container
    Touch& AddButton(const std::string& name, int id, float x, float y, Engine::Transform* parent = nullptr) {
        scene.BeginBuild();
        auto& go = scene.CreateObject(name, parent, {x, y, 0});
        go.SetLayer(UILayer);
        auto& box = go.AddComponent<Engine::BoxCollider>();
        box.size = {2, 2, 0.2f};
        auto& button = go.AddComponent<Touch>();
        button.ID = id;
        button.GraphicContainer = &scene.CreateObject(name + "Graphic", &go.transform()).transform();
        scene.EndBuild();
        return button;
    }

    // a menu of type M with a UI object holding one button per (name, id), in rows of nine
    template <typename M>
    M& AddMenu(const std::string& name, const std::vector<std::pair<std::string, int>>& buttons) {
        scene.BeginBuild();
        auto& go = scene.CreateObject(name);
        M& menu = go.AddComponent<M>();
        menu._ui = &scene.CreateObject(name + "UI", &go.transform());
        int n = 0;
        for (const auto& [buttonName, id] : buttons) {
            const float x = -12.0f + 3.0f * static_cast<float>(n % 9);
            const float y = 6.0f - 3.0f * static_cast<float>(n / 9);
            menu._buttons.push_back(&AddButton(buttonName, id, x, y, &menu._ui->transform()));
            ++n;
        }
        scene.EndBuild();
        return menu;
    }
};

// A mouse click on a button, held for some frames (by default shorter than
// the delay), then frames until its release has taken effect.
inline void Tap(Engine::HeadlessHost& host, const Touch& button, int holdFrames = 2) {
    host.feed().SetMouse(Px(button), true);
    host.Run(holdFrames);
    host.feed().SetMouse(Px(button), false);
    host.Run(DelayFrames + 2);
}

// the button of a menu with this ID; null when it has none
inline Touch* ButtonOf(const Kestravel::UI::Menu::MenuBase& menu, int id) {
    for (Touch* b : menu._buttons)
        if (b && b->ID == id) return b;
    return nullptr;
}

}  // namespace MenuTest
