/*
 * Places child rectangles below one another by walking a running offset y down from the top
 * padding. LayOutChildren handles one list and reads its children's current heights, so an inner
 * list must be laid out before the one around it. RebuildLayoutNow keeps that order and then
 * applies the whole tree under the owner.
 */
#include "engine/ui/VerticalList.h"

#include <cmath>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

void VerticalList::RebuildLayoutNow() {
    Object* owner = Owner();
    if (!owner) return;
    // Inner lists first (deepest first), so their sizes are final when this one stacks them.
    std::vector<VerticalList*> lists = owner->GetComponentsInChildren<VerticalList>(true);
    for (auto it = lists.rbegin(); it != lists.rend(); ++it)
        if (*it != this) (*it)->LayOutChildren();
    LayOutChildren();
    UiRect::ApplyTree(owner);
}

void VerticalList::LayOutChildren() {
    Object* owner = Owner();
    UiRect* self = UiRect::Of(owner);
    if (!owner || !self) return;
    float innerWidth = self->Width() - padding.left - padding.right;
    float anchorX = childAlignment == TextAlign::Left ? 0.0f : childAlignment == TextAlign::Right ? 1.0f : 0.5f;

    float y = padding.top;
    int placed = 0;
    for (Object* child : owner->Children()) {
        if (!child->ActiveSelf() || !child->IsAlive()) continue;
        UiRect* rect = UiRect::Of(child);
        if (!rect) continue;
        Vector3 scale = child->LocalScale();
        float width = rect->Width();
        float height = rect->Height();
        // Counted by children placed, so skipped ones leave no gap.
        if (placed > 0) y += spacing;
        if (rect->AnchorMin() != Vector2{anchorX, 1} || rect->AnchorMax() != Vector2{anchorX, 1})
            rect->SetAnchors({anchorX, 1}, {anchorX, 1});
        // Undoes the child's scale: an inner width of 300 at scale 0.5 gives 600, which shows as
        // 300. A zero scale keeps its width, avoiding a division by zero.
        if (controlChildWidth && scale.x != 0.0f) width = innerWidth / std::abs(scale.x);
        if (rect->Width() != width || rect->Height() != height) rect->SetSize({width, height});

        float visualWidth = width * std::abs(scale.x);
        float visualHeight = height * std::abs(scale.y);
        Vector2 pivot = rect->Pivot();
        float x = 0.0f;
        if (childAlignment == TextAlign::Left) x = padding.left + pivot.x * visualWidth;
        if (childAlignment == TextAlign::Centre) x = (padding.left - padding.right) * 0.5f + (pivot.x - 0.5f) * visualWidth;
        if (childAlignment == TextAlign::Right) x = -padding.right - (1.0f - pivot.x) * visualWidth;
        // Up is positive, hence the minus. With y 10, height 40 and pivot 0.5 the pivot lands at
        // -30, so the top edge is at -10.
        Vector2 position{x, -(y + (1.0f - pivot.y) * visualHeight)};
        if (rect->AnchoredPosition() != position) rect->SetAnchoredPosition(position);
        y += visualHeight;
        ++placed;
    }
    // With no children placed the height is just the two paddings.
    y += padding.bottom;
    if (fitHeight && self->Height() != y) {
        self->SetHeight(y);
        // The children hang from the top edge, which moved unless the pivot is there.
        for (Object* child : owner->Children())
            if (UiRect* rect = UiRect::Of(child)) rect->ApplyPosition();
    }
}

}  // namespace engine::ui
