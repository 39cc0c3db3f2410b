/*
 * Adds and fills in the components that hold a corner in place: one function sets its position,
 * the other its scale, and a corner may carry both. They store plain pointers to the camera and
 * anchor, which must outlive the components.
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
    align._container = &container.transform();
    align.AlignmentAnchor = &anchor;
    align.ScreenXPercentage = x;
    align.ScreenYPercentage = y;
    align.HorizontalAlignment = horizontal;
    align.VerticalAlignment = vertical;
    return align;
}

Kestravel::UI::FitToView& FitCorner(Engine::GameObject& corner, Engine::Camera& camera,
                                    Kestravel::UI::FitToView::Rect box, float from, float to, float minPoints) {
    Kestravel::UI::FitToView::Arrangement room;
    room.box = box;
    // Captures the shares by value, since the function outlives this call. Both edges are measured
    // from the untouched view: with x from -16 to 16 and shares 0.55 to 1, the area runs from 1.6
    // to 16, its height unchanged.
    room.area = [from, to](const Kestravel::UI::FitToView::Rect& view) {
        auto share = view;
        share.low.x = view.low.x + view.width() * from;
        share.high.x = view.low.x + view.width() * to;
        return share;
    };
    auto& fit = corner.AddComponent<Kestravel::UI::FitToView>();
    fit._camera = &camera;
    fit.Arrangements = {room};
    fit.Margin = 0;
    fit.ScaleOnly = true;
    fit.MinPoints = minPoints;
    return fit;
}

}  // namespace Brascotto
