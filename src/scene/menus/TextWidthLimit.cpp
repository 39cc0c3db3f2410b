#include "scene/menus/TextWidthLimit.h"

#include <algorithm>
#include <cmath>

#include "platform/TextMesh.h"
#include "platform/Transform.h"

namespace Brascotto {

void TextWidthLimit::Start() {
    _built = transform().localScale();
    Update();
}

// every step while shown: the text may change at any time, and the check is one measure
void TextWidthLimit::Update() {
    if (!_text || MaxWidth <= 0) return;
    const Engine::Transform& t = transform();
    const float parentScale = t.parent() ? std::abs(t.parent()->lossyScale().x) : 1.0f;
    const float shownScale = std::abs(t.localScale().x);
    if (parentScale <= 0 || shownScale <= 0) return;
    // the text's width at the built scale, in the parent's units
    const float width = _text->bounds().size().x / parentScale / shownScale * std::abs(_built.x);
    const float k = width > MaxWidth ? MaxWidth / width : 1.0f;
    const Engine::Vector3 wanted(_built.x * k, _built.y * k, _built.z);
    if (t.localScale() != wanted) transform().SetLocalScale(wanted);
}

}  // namespace Brascotto
