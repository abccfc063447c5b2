/*
 * Works out where a UI object sits and how big it is from its anchors, pivot, size delta and
 * anchored position, relative to the parent's rectangle. Sizes are not stored but computed on
 * request by asking up the parent chain. Positions are written into the object's transform by
 * ApplyPosition, which the setters end with and ApplyTree runs for a whole tree. The last write is
 * remembered, so a local position set by other code is noticed and becomes a new anchored
 * position.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {

UiRect::UiRect() { runsEachFrame = false; }

UiRect* UiRect::Of(const Object* object) { return object ? object->GetComponent<UiRect>() : nullptr; }

void UiRect::ApplyTree(Object* root) {
    // A dead object ends the walk for its whole branch. Inactive ones are positioned too, and an
    // object without a rectangle is passed through to its children.
    if (!root || !root->IsAlive()) return;
    if (UiRect* rect = Of(root)) rect->ApplyPosition();
    for (Object* child : root->Children()) ApplyTree(child);
}

void UiRect::SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
void UiRect::SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    AdoptExternalMove();
    if (anchorMin != min || anchorMax != max) MarkLayoutChanged();
    anchorMin = min;
    anchorMax = max;
    // The anchored position is kept, so the object moves along with its anchors. An object placed
    // before the first write is different: the adoption inside ApplyPosition measures it against
    // the new anchors, and it stays where it is.
    ApplyPosition();
}

void UiRect::SetPivot(Vector2 value) {
    AdoptExternalMove();
    if (pivot != value) MarkLayoutChanged();
    pivot = value;
    ApplyPosition();
}

Vector2 UiRect::AnchoredPosition() const {
    AdoptExternalMove();
    return anchoredPosition;
}

void UiRect::SetAnchoredPosition(Vector2 value) {
    if (anchoredPosition != value) MarkLayoutChanged();
    anchoredPosition = value;
    if (Object* owner = Owner()) {
        // Replaces whatever local position the object had.
        Vector3 local = owner->LocalPosition();
        // Makes the current position count as our own write. Otherwise AdoptExternalMove, called
        // first in ApplyPosition, could take it for a foreign move and overwrite the value just
        // set.
        writtenLocal = {local.x, local.y};
        written = true;
    }
    ApplyPosition();
}

void UiRect::SetSizeDelta(Vector2 value) {
    AdoptExternalMove();
    if (sizeDelta != value) MarkLayoutChanged();
    sizeDelta = value;
    ApplyPosition();
}

Vector2 UiRect::ParentSize() const {
    Object* owner = Owner();
    if (!owner || !owner->Parent()) return {};
    UiRect* parent = Of(owner->Parent());
    return parent ? parent->Size() : Vector2();
}

float UiRect::Width() const {
    // Stretched from 0 to 1 in a parent 400 wide with a size delta of -20, this gives 380; in a
    // parent 10 wide it would be -10 and is held at 0.
    return std::max(0.0f, ParentSize().x * (anchorMax.x - anchorMin.x) + sizeDelta.x);
}

float UiRect::Height() const {
    return std::max(0.0f, ParentSize().y * (anchorMax.y - anchorMin.y) + sizeDelta.y);
}

void UiRect::SetWidth(float width) {
    AdoptExternalMove();
    const float x = width - ParentSize().x * (anchorMax.x - anchorMin.x);
    if (sizeDelta.x != x) MarkLayoutChanged();
    sizeDelta.x = x;
    ApplyPosition();
}

void UiRect::SetHeight(float height) {
    AdoptExternalMove();
    const float y = height - ParentSize().y * (anchorMax.y - anchorMin.y);
    if (sizeDelta.y != y) MarkLayoutChanged();
    sizeDelta.y = y;
    ApplyPosition();
}

void UiRect::SetSize(Vector2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

void UiRect::Place(Vector2 anchor, Vector2 position, Vector2 size) { Place(anchor, anchor, position, size); }

void UiRect::Place(Vector2 anchor, Vector2 pivotValue, Vector2 position, Vector2 size) {
    if (anchorMin != anchor || anchorMax != anchor || pivot != pivotValue || sizeDelta != size) MarkLayoutChanged();
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotValue;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
    // Insets of 10 left and 30 right in a parent 400 wide give a delta of -40, so a width of 360,
    // and an anchored x of -10: the edges lie at -190 and 170 in a parent spanning -200 to 200.
    const Vector2 size{-(left + right), -(bottom + top)};
    if (anchorMin != Vector2{0, 0} || anchorMax != Vector2{1, 1} || pivot != Vector2{0.5f, 0.5f} || sizeDelta != size)
        MarkLayoutChanged();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

Rect UiRect::LocalRect() const {
    float w = Width(), h = Height();
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector2 UiRect::AnchorReference() const {
    // The anchor point in the parent's space, whose origin is the parent's pivot.
    Vector2 parentSize = ParentSize();
    Vector2 parentPivot{0.5f, 0.5f};
    if (Owner() && Owner()->Parent())
        if (UiRect* parent = Of(Owner()->Parent())) parentPivot = parent->Pivot();
    float left = -parentPivot.x * parentSize.x, bottom = -parentPivot.y * parentSize.y;
    float minX = left + anchorMin.x * parentSize.x, maxX = left + anchorMax.x * parentSize.x;
    float minY = bottom + anchorMin.y * parentSize.y, maxY = bottom + anchorMax.y * parentSize.y;
    // With the parent spanning -200 to 200, anchors 0.25 and 0.75 reach from -100 to 100; a pivot
    // of 0 picks -100, a pivot of 0.5 picks 0.
    return {minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y};
}

void UiRect::AdoptExternalMove() const {
    Object* owner = Owner();
    if (!owner) return;
    Vector3 local = owner->LocalPosition();
    Vector2 now{local.x, local.y};
    if (!written) {
        // The object may have been placed before the rectangle was added.
        if (now.x != 0.0f || now.y != 0.0f) anchoredPosition = now - AnchorReference();
    } else if (now.x != writtenLocal.x || now.y != writtenLocal.y) {
        // Measured from the anchor point of the last write, so a parent resized since then does
        // not count as part of the move. Written at 190 from reference 200 and then set to 150,
        // the anchored value becomes -50.
        anchoredPosition = now - writtenReference;
    }
}

void UiRect::ApplyPosition() {
    Object* owner = Owner();
    if (!owner) return;
    AdoptExternalMove();
    Vector2 reference = AnchorReference();
    Vector2 target = reference + anchoredPosition;
    Vector3 local = owner->LocalPosition();
    // An equal position is not written again, so a settled layout leaves the transform alone. The
    // depth stays the object's own.
    if (local.x != target.x || local.y != target.y) owner->SetLocalPosition({target.x, target.y, local.z});
    writtenLocal = target;
    writtenReference = reference;
    written = true;
}

std::array<Vector2, 4> UiRect::CanvasCorners() const {
    Rect r = LocalRect();
    std::array<Vector2, 4> corners{Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y},
                                   Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x, r.y + r.height}};
    Object* owner = Owner();
    if (!owner) return corners;
    for (Vector2& c : corners) {
        Vector3 p = owner->TransformPoint({c.x, c.y, 0});
        c = {p.x, p.y};
    }
    return corners;
}

Rect UiRect::CanvasBounds() const {
    auto corners = CanvasCorners();
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool UiRect::ContainsCanvasPoint(Vector2 point) const {
    Object* owner = Owner();
    if (!owner) return false;
    Vector3 scale = owner->LossyScale();
    // A scale of zero cannot be inverted, and such a rectangle covers nothing.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    // Keep the point's depth on the rectangle's plane so the inverse ignores z.
    Vector3 local = owner->InverseTransformPoint({point.x, point.y, owner->Position().z});
    return LocalRect().Contains({local.x, local.y});
}

UiCanvas* UiRect::Canvas() const {
    UiCanvas* found = nullptr;
    // The loop runs to the top instead of stopping at the first canvas, so an outer canvas
    // replaces a nested one.
    for (Object* o = Owner(); o; o = o->Parent())
        if (UiCanvas* c = o->GetComponent<UiCanvas>()) found = c;
    return found;
}

}  // namespace engine::ui
