// What every drawable component shares: a material, world bounds, a sorting place.
//
// `sharedMaterial` may be shared by many renderers; `material()` gives this
// renderer its own copy the first time it is asked for (so changing its colour
// touches no one else), as engines commonly do. Sprites, text and lines are
// drawn after the opaque meshes in sorting-layer order, then sorting order,
// then back to front.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/Material.h"

namespace Engine {

class Stash;

// Which of the drawable components a renderer is, fixed when it is made: the
// window backend draws each kind its own way and tells them apart by this tag
// every frame, with no run-time type lookups.
enum class RendererKind : std::uint8_t { Mesh, Sprite, Text, Line, Particles };

class Renderer : public Component {
public:
    ~Renderer() override;

    RendererKind kind() const { return _kind; }

    // the material drawn; see the banner for instance versus shared
    MaterialPtr sharedMaterial;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // this renderer's own material, copied from the shared one on first use
    Material& material();
    // makes m this renderer's material (shared and own alike)
    void SetMaterial(MaterialPtr m);
    const MaterialPtr& drawnMaterial() const { return _instance ? _instance : sharedMaterial; }

    // world-space box around what is drawn
    virtual Bounds bounds() const = 0;
    // live renderers (enabled, on active objects) in the order they became live: the window backend's draw lists
    static const std::vector<Renderer*>& All();
    // keeps the renderers aside (Engine::Stash), leaving none
    static void Park(Stash& stash);

protected:
    explicit Renderer(RendererKind kind) : _kind(kind) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPtr _instance;
    RendererKind _kind;
};

// The order of sorting layers by name, relative to "Default" (0): layers
// listed before "Default" are negative, after it positive. A list without
// "Default" puts it first, so every listed layer draws over it. Unknown names
// sort with "Default". Nothing defined: every name is 0.
class SortingLayers {
public:
    static void Define(const std::vector<std::string>& namesBackToFront);
    static int Order(const std::string& name);
};

}  // namespace Engine
