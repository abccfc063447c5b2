#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class UiCanvas;

// The rectangle of a UI object, laid out in its parent's rectangle (canvas units: reference
// pixels on a screen canvas). Anchors are fractions of the parent's rectangle; the pivot
// is the fraction of this rectangle that sits at the object's local position. The anchored
// position is the pivot's offset from the anchor point, kept when the parent changes size,
// so an element anchored to the top right stays there on every screen. Local position,
// rotation and scale are the object's own transform: a local position set directly on the
// object is taken over as the new anchored position.
class UiRect : public Component {
public:
    UiRect();
    bool AffectsLayout() const override { return true; }

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // Size beyond the anchors' span (the whole size when both anchors coincide).
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);

    // The laid-out size. Setting one side keeps the other, measured from the current anchors.
    float Width() const;
    float Height() const;
    Vector2 Size() const { return {Width(), Height()}; }
    void SetWidth(float width);
    void SetHeight(float height);
    void SetSize(Vector2 size);

    // Pins the rectangle at one anchor point of the parent with this size; the pivot goes
    // to the same point unless given (anchor (1, 1) with pivot (1, 1): the top right corner).
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    void Place(Vector2 anchor, Vector2 pivotValue, Vector2 position, Vector2 size);
    // Fills the parent, less these insets (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the object's own space (the pivot at the origin).
    Rect LocalRect() const;
    // The parent rectangle's size; zero when the parent has no rectangle.
    Vector2 ParentSize() const;
    // The corners (bottom-left, bottom-right, top-right, top-left) in canvas space: screen
    // pixels on a screen canvas, world units on a world canvas.
    std::array<Vector2, 4> CanvasCorners() const;
    // The axis-aligned box around those corners.
    Rect CanvasBounds() const;
    // Whether a canvas-space point lies inside (turned and scaled rectangles too).
    bool ContainsCanvasPoint(Vector2 point) const;

    // The outermost canvas this rectangle lies on (nullptr when none).
    UiCanvas* Canvas() const;

    // Writes the object's local position from the anchored position and the parent's
    // current size (the layout pass calls this every frame).
    void ApplyPosition();

    static UiRect* Of(const Object* object);
    // ApplyPosition for every rectangle in the tree, parents before children.
    static void ApplyTree(Object* root);

private:
    Vector2 AnchorReference() const;
    void AdoptExternalMove() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    mutable Vector2 anchoredPosition;
    // What was last written to the object's local position, and from which anchor point:
    // a different local position since then was set by someone else.
    mutable Vector2 writtenLocal;
    mutable Vector2 writtenReference;
    mutable bool written = false;
};

}  // namespace engine::ui
