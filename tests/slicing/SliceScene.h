// A small slicing scene for tests: a perspective camera at z = -30 looking +z
// with 40 pixels per world unit on the play plane z = 0 (1280 x 720 screen,
// 18 units high), sliceable boxes, and a record of every cut they receive.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/LineRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessHost.h"
#include "slicing/SliceTrigger.h"

namespace SliceTest {

using Engine::Vector2;
using Engine::Vector3;

constexpr float CameraZ = -30;
// the play plane is the far depth; the near depth lies 2 units in front of it
constexpr float FarDepth = 30;
constexpr float NearDepth = 28;
constexpr float PixelsPerUnit = 40;

// the pixel over a point of the play plane
inline Vector2 Px(float x, float y) { return {640 + x * PixelsPerUnit, 360 + y * PixelsPerUnit}; }
// the world point at a depth in front of the camera, under the pixel over (x, y) on the play plane
inline Vector3 AtDepth(float x, float y, float depth) {
    const float s = depth / FarDepth;
    return {x * s, y * s, CameraZ + depth};
}
// points of the play plane from (x0, y0) to (x1, y1), count of them, as pixels
inline std::vector<Vector2> Line(float x0, float y0, float x1, float y1, int count) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        points.push_back(Px(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
    }
    return points;
}

struct Cut {
    std::string target;
    int frame;
    Vector3 nearStart, nearEnd, farStart, farEnd;
};

struct World {
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};
    Engine::Camera* camera = nullptr;
    std::vector<Cut> cuts;

    World() {
        Engine::Screen::SetResolution(1280, 720);
        scene.BeginBuild();
        auto& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, CameraZ});
        camera = &cam.AddComponent<Engine::Camera>();
        camera->fieldOfView = 2 * std::atan(0.3f) * Engine::Math::Rad2Deg;
        scene.EndBuild();
    }

    // a slicer of type S on its own object with a line of MaxLength / 2 positions, set to the test depths
    template <typename S>
    S& AddSlicer(int fingerId, int maxLength = 20) {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Slicer" + std::to_string(fingerId));
        auto& line = go.AddComponent<Engine::LineRenderer>();
        line.SetPositionCount(maxLength / 2);
        auto& s = go.AddComponent<S>();
        s._camera = camera;
        s._lineRenderer = &line;
        s.FingerId = fingerId;
        s.MaxLength = maxLength;
        s.FarSliceZ = FarDepth;
        s.NearSliceZ = NearDepth;
        scene.EndBuild();
        return s;
    }

    // a box on the play plane with a slice trigger whose cuts are recorded under its name
    Engine::GameObject& AddTarget(const std::string& name, Vector3 position, Vector3 size = {2, 2, 1},
                                  bool sliceable = true) {
        scene.BeginBuild();
        auto& go = scene.CreateObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<Engine::BoxCollider>().size = size;
        if (sliceable) {
            auto& trigger = go.AddComponent<Brascotto::SliceTrigger>();
            trigger.OnSlice.Add(
                [this, name](const Vector3& ns, const Vector3& ne, const Vector3& fs, const Vector3& fe) {
                    cuts.push_back({name, Engine::Time::FrameCount(), ns, ne, fs, fe});
                });
        }
        scene.EndBuild();
        return go;
    }

    std::vector<Cut> CutsOf(const std::string& name) const {
        std::vector<Cut> out;
        for (const Cut& c : cuts)
            if (c.target == name) out.push_back(c);
        return out;
    }
    // the largest number of cuts one target received in one frame
    int MostCutsInOneFrame() const {
        std::map<std::pair<std::string, int>, int> perFrame;
        int most = 0;
        for (const Cut& c : cuts) most = std::max(most, ++perFrame[{c.target, c.frame}]);
        return most;
    }
};

// the platform reads touches; restored to the desktop host afterwards
struct TouchPlatform {
    explicit TouchPlatform(Engine::RuntimePlatform p = Engine::RuntimePlatform::Android) {
        Engine::Application::SetPlatform(p);
    }
    ~TouchPlatform() { Engine::Application::SetPlatform(Engine::RuntimePlatform::DesktopHost); }
};

}  // namespace SliceTest
