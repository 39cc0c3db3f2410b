/*
 * Divides what the world camera draws between it and a second camera parented to it. The new
 * camera takes over one layer and the colour clear, and the world camera gives both up. Objects
 * join that layer through InKitchen.
 */
#include "scene/playing/KitchenCamera.h"

#include <limits>

#include "platform/Backdrop.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scene/WorldDesign.h"
#include "screen/FOVLocker.h"

namespace Brascotto::PlayingScreenArt {

Engine::Camera& BuildKitchenCamera(Engine::Scene& scene, Engine::Camera& world, float wallDistance) {
    Engine::GameObject& o = scene.CreateObject("Kitchen Camera", &world.transform(), {0, 0, 0});
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.fieldOfView = world.fieldOfView;
    camera.nearClipPlane = world.nearClipPlane;
    camera.farClipPlane = world.farClipPlane;
    camera.backgroundColor = world.backgroundColor;
    camera.clearFlags = world.clearFlags;
    camera.depth = world.depth - 1;
    camera.cullingMask = World::KitchenMask;
    // The clear flags have to be copied above before this line overwrites them; copied afterwards,
    // both cameras would clear depth only and neither would fill the background.
    world.clearFlags = Engine::CameraClear::DepthOnly;
    world.cullingMask &= ~World::KitchenMask;
    // The lock's settings are copied once, so a later change to the world camera's lock doesn't
    // reach this one.
    if (const auto* worldLock = world.GetComponent<Kestravel::UI::FOVLocker>()) {
        auto& lock = o.AddComponent<Kestravel::UI::FOVLocker>();
        lock._camera = &camera;
        lock.DesiredAspectWidth = worldLock->DesiredAspectWidth;
        lock.DesiredAspectHeight = worldLock->DesiredAspectHeight;
        lock.DesiredFOV = worldLock->DesiredFOV;
        lock.AllowSmallerFOV = worldLock->AllowSmallerFOV;
        lock.Continuous = worldLock->Continuous;
    }
    auto& still = o.AddComponent<Engine::Backdrop>();
    still.camera = &camera;
    still.sortingLayerName = World::SortingLayer::UI;
    still.sortingOrder = std::numeric_limits<int>::max();
    still.followDistance = wallDistance;
    return camera;
}

void InKitchen(Engine::GameObject& o) { o.SetLayer(World::KitchenLayer); }

}  // namespace Brascotto::PlayingScreenArt
