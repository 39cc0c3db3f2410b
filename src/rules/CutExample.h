// Brascotto::CutExample: marks one of the speech bubble's pictures of a cut
// with the configuration it shows. It has no behaviour of its own.
#pragma once

#include "pizza/PartList.h"
#include "platform/Component.h"

namespace Brascotto {

class CutExample : public Engine::Component {
public:
    // scene: the cut the picture shows
    PartList::CONFIGURATION Config = PartList::NONE;
};

}  // namespace Brascotto
