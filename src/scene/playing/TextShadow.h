// Brascotto::TextShadow: keeps its text mesh showing what another text mesh
// shows, drawn as that text's shadow.
//
// The HUD's numbers are written by components that know one text mesh each;
// their shadows follow on their own: the same words, font, sizes and layout,
// and shown exactly while the text is (the multiplier hides itself by
// switching its renderer off). It follows in its own step, after the writers.
#pragma once

#include "platform/Component.h"

namespace Engine {
class TextMesh;
}

namespace Brascotto {

class TextShadow : public Engine::Component {
public:
    // scene
    // the text followed; without it the shadow stays as it is
    Engine::TextMesh* _text = nullptr;
    // the shadow's own text mesh
    Engine::TextMesh* _shadow = nullptr;

protected:
    // lifecycle
    void Start() override;
    void Update() override;

private:
    // copies what changed; the words' buffer keeps its capacity, so it allocates nothing once warm
    void Follow();
};

}  // namespace Brascotto
