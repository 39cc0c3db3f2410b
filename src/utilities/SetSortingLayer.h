// Kestravel::Layer::SetSortingLayer: puts the mesh renderer of its object on
// a named sorting layer with a sorting order, once when it wakes and again on
// every Set().
//
// A text mesh is its own renderer in this engine (where other engines hang
// text on a mesh renderer), so an object with a text mesh and no mesh
// renderer has its text placed. An object with neither is left alone.
#pragma once

#include <string>

#include "platform/Component.h"

namespace Engine {
class Renderer;
}

namespace Kestravel::Layer {

class SetSortingLayer : public Engine::Component {
public:
    // scene
    // a name known to Engine::SortingLayers; unknown names sort with "Default"
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    // operations
    void Set();

protected:
    // lifecycle
    void Awake() override;

private:
    // the renderer Set applies to: the mesh renderer, else the text mesh; null when neither
    Engine::Renderer* Target() const;
};

}  // namespace Kestravel::Layer
