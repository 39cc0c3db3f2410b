/*
 * Keeps two process-wide lists, each built on first use: the live renderers, which enabling joins
 * and disabling or destruction leaves, and the sorting-layer names. The renderers are held as
 * plain pointers and not owned. Define must run before Order can give anything but 0.
 */
#include "platform/Renderer.h"

#include <algorithm>

#include "platform/Stash.h"

namespace Engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

void Unregister(Renderer* r) {
    auto& all = Registry();
    // Keeps the order of the rest; a renderer already gone is no error, as when destruction
    // follows OnDisable.
    all.erase(std::remove(all.begin(), all.end(), r), all.end());
}

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

// a scene torn down calls no OnDisable, so the destructor is the last word on the list
Renderer::~Renderer() { Unregister(this); }

void Renderer::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Renderer::OnDisable() { Unregister(this); }

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

void Renderer::Park(Stash& stash) { stash.Keep(Registry(), {}); }

Material& Renderer::material() {
    // Once the own copy exists, assigning sharedMaterial no longer changes what is drawn.
    if (!_instance) _instance = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return *_instance;
}

// Both pointers end up on the same object, so material() makes no copy and edits through it reach
// every other holder of m.
void Renderer::SetMaterial(MaterialPtr m) {
    sharedMaterial = m;
    _instance = std::move(m);
}

void SortingLayers::Define(const std::vector<std::string>& namesBackToFront) {
    auto& names = LayerNames();
    names.clear();
    if (std::find(namesBackToFront.begin(), namesBackToFront.end(), "Default") == namesBackToFront.end())
        names.push_back("Default");
    // A repeated name keeps its first place.
    for (const std::string& n : namesBackToFront)
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
}

int SortingLayers::Order(const std::string& name) {
    const auto& names = LayerNames();
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return 0;
    const auto base = std::find(names.begin(), names.end(), "Default");
    // A found name means Define has run, so "Default" is present too. With Back, Default, Front:
    // Back gives 0 - 1 = -1, Front 2 - 1 = 1.
    return static_cast<int>(at - names.begin()) - static_cast<int>(base - names.begin());
}

}  // namespace Engine
