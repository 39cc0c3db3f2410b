// Brascotto::ShowcasePicture: what a packaged picture template carries: its
// number in the series and the picture itself. Plain data; it never steps.
#pragma once

#include "platform/Component.h"
#include "platform/SpriteRenderer.h"

namespace Brascotto {

class ShowcasePicture : public Engine::Component {
public:
    // scene
    // the template's number, from 1
    int Number = 0;
    // may be null (then the shelf leaves its place empty)
    Engine::SpritePtr Picture;
};

}  // namespace Brascotto
