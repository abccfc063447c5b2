/*
 * Draws a rectangle of UI either as a sprite or as a flat fill with an optional outline. The
 * setters store the look and mark the scene changed; Draw then turns canvas units into pixels and
 * hands the result to the backend. The sprite path returns before the outline code, so an outline
 * appears just on images without a sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/backend/RenderBackend.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

Image::Image(Color colour, std::shared_ptr<Sprite> spriteValue) : sprite(std::move(spriteValue)) { SetColour(colour); }

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (sprite == value) return;
    sprite = std::move(value);
    MarkSceneChanged();
}

void Image::SetOutline(Color colour, float width) {
    outlineColour = colour;
    outlineWidth = std::max(0.0f, width);
    MarkSceneChanged();
}

void Image::Draw(const UiDrawContext& context) const {
    UiRect* rect = GetRect();
    if (!rect || !context.backend) return;
    Object* owner = Owner();
    Color colour = DrawnColour();
    Vector3 scale = owner->LossyScale();
    float unit = context.pixelsPerCanvasUnit;
    if (sprite) {
        Rect local = rect->LocalRect();
        Vector3 centre = owner->TransformPoint({local.x + local.width * 0.5f, local.y + local.height * 0.5f, 0});
        Vector2 size{local.width * std::abs(scale.x) * unit, local.height * std::abs(scale.y) * unit};
        if (preserveAspect && sprite->widthUnits > 0 && sprite->heightUnits > 0) {
            // The smaller ratio wins so that both sides fit: a 2 by 2 sprite in 200 by 100 pixels
            // gets min(100, 50) = 50 and is drawn 100 by 100.
            float fit = std::min(size.x / sprite->widthUnits, size.y / sprite->heightUnits);
            size = {sprite->widthUnits * fit, sprite->heightUnits * fit};
        }
        if (size.x <= 0 || size.y <= 0 || colour.a <= 0) return;
        context.backend->DrawSprite(*sprite, context.ToScreen(Vector2{centre.x, centre.y}), size, owner->Rotation(),
                                    scale.x < 0, scale.y < 0, colour);
        return;
    }
    engine::Rect box = context.ToScreen(rect->CanvasBounds());
    if (box.width <= 0 || box.height <= 0) return;
    if (colour.a > 0) context.backend->FillRect(box, colour);
    if (outlineWidth > 0 && outlineColour.a > 0) {
        Color line{outlineColour.r * Tint().r, outlineColour.g * Tint().g, outlineColour.b * Tint().b,
                   outlineColour.a * Tint().a};
        float w = std::max(1.0f, outlineWidth * std::abs(scale.y) * unit);
        // Half the box is the upper limit, so opposite strips never overlap: a 10 by 2 box turns a
        // width of 3 into 1.
        w = std::min({w, box.width * 0.5f, box.height * 0.5f});
        context.backend->FillRect({box.x, box.y, box.width, w}, line);
        context.backend->FillRect({box.x, box.y + box.height - w, box.width, w}, line);
        // The side strips stop short of the top and bottom ones, otherwise a translucent outline
        // would be painted twice at the corners.
        context.backend->FillRect({box.x, box.y + w, w, box.height - 2 * w}, line);
        context.backend->FillRect({box.x + box.width - w, box.y + w, w, box.height - 2 * w}, line);
    }
}

}  // namespace engine::ui
