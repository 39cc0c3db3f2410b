/*
 * Sets the engine's process-wide state aside in one Stash by handing it to each subsystem's Park
 * in turn, then to the parkers registered through Track.
 */
#include "platform/Stash.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Backdrop.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace Engine {

namespace FrontDoors {
namespace {
std::vector<Parker>& Parkers() {
    // A function-local static is built on first use, so Track works even when called during
    // another file's static initialisation.
    static std::vector<Parker> parkers;
    return parkers;
}
}  // namespace

void Track(Parker parker) { Parkers().push_back(parker); }
}  // namespace FrontDoors

void ParkEngine(Stash& stash) {
    Time::Park(stash);
    AudioListener::Park(stash);
    Random::Park(stash);
    Input::Park(stash);
    Application::Park(stash);
    Settings::Park(stash);
    Scene::Park(stash);
    Camera::Park(stash);
    Renderer::Park(stash);
    Backdrop::Park(stash);
    for (FrontDoors::Parker park : FrontDoors::Parkers()) park(stash);
}

}  // namespace Engine
