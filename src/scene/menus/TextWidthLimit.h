// Brascotto::TextWidthLimit: keeps a text no wider than a given width by
// scaling it down (never up), so a counter of many digits still fits the
// room its menu gives it.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class TextMesh;
}

namespace Brascotto {

class TextWidthLimit : public Engine::Component {
public:
    // scene: the text kept narrow, on this object; without it nothing changes
    Engine::TextMesh* _text = nullptr;
    // scene: the widest the text may be, in its parent's units
    float MaxWidth = 2;

private:
    // the object's scale as built, recorded at start
    Engine::Vector3 _built{1, 1, 1};

protected:
    // lifecycle
    void Start() override;
    void Update() override;
};

}  // namespace Brascotto
