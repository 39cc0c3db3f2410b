// Brascotto::PictureStore: the object store of the showcase's numbered
// pictures, the templates "Showcase/Picture001", "Showcase/Picture002", ...
#pragma once

#include <string>

#include "tools/showcase/ShowcasePicture.h"
#include "utilities/ObjectStore.h"

namespace Brascotto {

class PictureStore : public Kestravel::ResourceManagement::ObjectStore<ShowcasePicture> {
public:
    // the templates' path prefix; the store appends the three-digit number
    static constexpr const char* Path = "Showcase/Picture";

protected:
    std::string ResourcePath() const override { return Path; }
};

}  // namespace Brascotto
