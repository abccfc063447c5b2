#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

class UiRect;

// Base of the UI elements that draw something (images, labels, backdrops). Only graphics
// are hit by the UI raycast, and only those marked as raycast targets.
class Graphic : public Component {
public:
    Graphic();

    Color GetColour() const { return colour; }
    void SetColour(Color value);
    // Multiplied into the colour when drawn; widgets use it for their hovered, pressed and
    // disabled looks, so a colour the game sets is never overwritten.
    Color Tint() const { return tint; }
    void SetTint(Color value);
    Color DrawnColour() const;

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // Whether the raycast considers this graphic at all.
    virtual bool CountsForRaycast() const;
    // Whether a canvas-space point hits it (its rectangle by default).
    virtual bool HitTest(Vector2 canvasPoint) const;

    virtual void Draw(const UiDrawContext& context) const = 0;

    UiRect* GetRect() const;

private:
    Color colour = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine::ui
