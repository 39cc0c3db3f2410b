/*
 * Adds an AlignToCamera to a container and fills in its camera, anchor, view point and edges in
 * one call, returning the component so the caller can adjust it further.
 */
#include "scene/ScreenAlign.h"

#include "platform/GameObject.h"

namespace Brascotto {

Kestravel::UI::AlignToCamera& AlignToScreen(Engine::GameObject& container, Engine::Camera* camera,
                                            Engine::SpriteRenderer& anchor, float x, float y,
                                            Kestravel::UI::AlignToCamera::ALIGN_HORIZONTAL horizontal,
                                            Kestravel::UI::AlignToCamera::ALIGN_VERTICAL vertical) {
    auto& align = container.AddComponent<Kestravel::UI::AlignToCamera>();
    align.AlignCamera = camera;
    // The transform is the container's own, while the anchor is a separate argument and may be a
    // child's sprite.
    align._container = &container.transform();
    align.AlignmentAnchor = &anchor;
    align.ScreenXPercentage = x;
    align.ScreenYPercentage = y;
    align.HorizontalAlignment = horizontal;
    align.VerticalAlignment = vertical;
    return align;
}

}  // namespace Brascotto
