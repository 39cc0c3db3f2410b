/*
 * Polls the store manager each frame and, once it is ready, builds the row a single time on the
 * change to SHOWN, after which Update does nothing.
 */
#include "tools/showcase/PictureShelf.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "tools/showcase/PictureStore.h"
#include "utilities/StoreManager.h"

namespace Brascotto {

void PictureShelf::Update() {
    switch (_state) {
        case STATE::LIMBO:
            ChangeState(STATE::WAITING);
            break;
        case STATE::WAITING:
            if (_manager && _manager->IsReady()) ChangeState(STATE::SHOWN);
            break;
        case STATE::SHOWN:
            break;
    }
}

void PictureShelf::ChangeState(STATE state) {
    _state = state;
    switch (state) {
        case STATE::LIMBO:
        case STATE::WAITING:
            break;
        case STATE::SHOWN:
            ShowRow();
            break;
    }
}

void PictureShelf::ShowRow() {
    // A null store counts as empty: no sprites are made, but the label and the log still report 0
    // pictures.
    const int count = _store ? static_cast<int>(_store->ObjectList.size()) : 0;
    // Half the row's length to the left: five pictures at 1.6 start at -3.2 and end at 3.2. With
    // none the value goes unused.
    const float first = -Spacing * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const ShowcasePicture& picture = *_store->ObjectList[static_cast<std::size_t>(i)];
        Engine::GameObject& o = gameObject().scene().CreateObject(
            "Shown " + std::to_string(picture.Number), &transform(), {first + Spacing * static_cast<float>(i), 0, 0});
        // Passes the shelf's layer on, so the row is on the same layer as its parent.
        o.SetLayer(gameObject().layer());
        auto& sprite = o.AddComponent<Engine::SpriteRenderer>();
        sprite.sprite = picture.Picture;
        _shown.push_back(&sprite);
    }
    const std::string line = "Store: " + std::to_string(count) + " pictures loaded";
    if (_label) _label->SetText(line);
    Engine::Log::Line("showcase: " + line);
}

}  // namespace Brascotto
