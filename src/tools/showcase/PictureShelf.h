// Brascotto::PictureShelf: shows what a picture store loaded, in a row.
//
// It waits for its store manager to be ready, then puts one sprite per loaded
// picture in a row centred on its own position, Spacing apart, and writes the
// count to its label. The row is made once; a store loads once.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
}  // namespace Engine
namespace Kestravel::ResourceManagement {
class StoreManager;
}

namespace Brascotto {

class PictureStore;

class PictureShelf : public Engine::Component {
public:
    enum class STATE : int { LIMBO = 0, WAITING = 1, SHOWN = 2 };

    // scene
    // ready once every store under it has loaded; may be null (nothing is ever shown)
    Kestravel::ResourceManagement::StoreManager* _manager = nullptr;
    // the store whose pictures are shown; may be null
    PictureStore* _store = nullptr;
    // tells how many pictures were loaded; may be null
    Engine::TextMesh* _label = nullptr;
    // centre to centre, world units
    float Spacing = 1.6f;

private:
    // the row, in load order; made on entering SHOWN
    std::vector<Engine::SpriteRenderer*> _shown;
    STATE _state = STATE::LIMBO;

public:
    // queries
    STATE state() const { return _state; }
    const std::vector<Engine::SpriteRenderer*>& shown() const { return _shown; }

protected:
    // lifecycle
    void Update() override;

private:
    // steps
    void ChangeState(STATE state);
    void ShowRow();
};

}  // namespace Brascotto
