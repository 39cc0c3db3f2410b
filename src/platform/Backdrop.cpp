#include "platform/Backdrop.h"

#include <algorithm>
#include <tuple>

#include "platform/Camera.h"
#include "platform/Renderer.h"
#include "platform/Stash.h"

namespace Engine {
namespace {

std::vector<Backdrop*>& Live() {
    static std::vector<Backdrop*> live;
    return live;
}
std::uint32_t Generation = 1;

void ForgetBackdrop(const Backdrop* b) {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), b), live.end());
}

}  // namespace

const Backdrop* Backdrop::Current() {
    const Backdrop* best = nullptr;
    auto key = [](const Backdrop& b) {
        return std::make_tuple(b.camera->depth, SortingLayers::Order(b.sortingLayerName), b.sortingOrder);
    };
    for (const Backdrop* b : Live())
        if (b->camera && (!best || key(*best) < key(*b))) best = b;
    return best;
}

std::uint32_t Backdrop::generation() { return Generation; }

void Backdrop::Retake() { ++Generation; }

void Backdrop::Park(Stash& stash) {
    // once the first scene's backdrops are back, their pictures are taken again:
    // the one kept last may be of the second scene
    stash.AtRestore(&Backdrop::Retake);
    stash.Keep(Live(), {});
}

void Backdrop::OnEnable() {
    Live().push_back(this);
    Retake();
}

void Backdrop::OnDisable() {
    ForgetBackdrop(this);
    Retake();
}

Backdrop::~Backdrop() { ForgetBackdrop(this); }

}  // namespace Engine
