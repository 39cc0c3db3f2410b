/*
 * Copies the layer name and order onto a single renderer; the fields are read only inside Set, so
 * changing them later takes effect at the next Set call.
 */
#include "utilities/SetSortingLayer.h"

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/TextMesh.h"

namespace Kestravel::Layer {

void SetSortingLayer::Awake() { Set(); }

void SetSortingLayer::Set() {
    Engine::Renderer* renderer = Target();
    if (!renderer) return;
    renderer->sortingLayerName = SortingLayerName;
    renderer->sortingOrder = SortingOrder;
}

Engine::Renderer* SetSortingLayer::Target() const {
    if (auto* mesh = GetComponent<Engine::MeshRenderer>()) return mesh;
    return GetComponent<Engine::TextMesh>();
}

}  // namespace Kestravel::Layer
