#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture stretched over its rectangle, or a flat colour when it has no sprite, with an
// optional outline drawn inside the rectangle's edge (the panels' thin border).
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Color colour, std::shared_ptr<Sprite> sprite = nullptr);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    bool HasSprite() const { return sprite != nullptr; }
    // Keeps the picture's proportions inside the rectangle.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    void SetOutline(Color colour, float width);
    float OutlineWidth() const { return outlineWidth; }
    Color OutlineColour() const { return outlineColour; }

    void Draw(const UiDrawContext& context) const override;

private:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    Color outlineColour = Color::Clear();
    float outlineWidth = 0.0f;  // canvas units
};

}  // namespace engine::ui
