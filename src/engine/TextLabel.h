#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/TextStyle.h"
#include "engine/WorldDrawable.h"

namespace engine {

// A text drawn in the world at its object's position, sorted with the sprites by z.
// Sizes are in world units: the font size is the pixel size at one pixel per world unit,
// so a label keeps its size on the map as the camera zooms. Alignment says which side
// of the text sits at the object: its centre, its left edge or its right edge (the text
// is centred vertically). Text is UTF-8. Every change marks the scene changed.
class TextLabel : public WorldDrawable {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text, float fontSize = DefaultFontSize, Color colour = Color::White());

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    Color GetColour() const { return colour; }
    void SetColour(Color value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float worldUnits);
    TextAlign Alignment() const { return align; }
    void SetAlignment(TextAlign value);
    // Lines break at spaces to stay within this width (world units); 0: no wrapping.
    float WrapWidth() const { return wrapWidth; }
    void SetWrapWidth(float worldUnits);
    bool Bold() const { return bold; }
    void SetBold(bool value);

    // Size of the text in world units at the object's scale, as the current text
    // renderer measures it.
    Vector2 WorldSize() const;

    bool BoundsAt(const Pose& pose, Rect& bounds) const override;
    void Draw(RenderBackend& backend, const CameraView& view, const Pose& pose) const override;

    static constexpr float DefaultFontSize = 0.3f;

private:
    // Unscaled size in world units; measured again only after a change.
    Vector2 MeasuredSize() const;
    void Changed();

    std::string text;
    Color colour = Color::White();
    float fontSize = DefaultFontSize;
    TextAlign align = TextAlign::Centre;
    float wrapWidth = 0.0f;
    bool bold = false;
    mutable bool measured = false;
    mutable Vector2 measuredSize;
    mutable const void* measuredWith = nullptr;
};

}  // namespace engine
