#pragma once

#include "engine/Math.h"
#include "engine/WorldDrawable.h"

namespace engine {
class TextLabel;
}

// A plate behind a text on the map, sized to the text of the label on the same object, so
// the text reads on every ground in both seasons: dark under light text, light under dark
// text (the text keeps its own colour). Drawn just before the label.
class MapTextPlate : public engine::WorldDrawable {
public:
    MapTextPlate() = default;
    // Padding around the text as a share of the font size.
    explicit MapTextPlate(float padding) : padding(padding) {}

    // The plate's colour for a text of this colour.
    static engine::Color PlateFor(engine::Color text);

    // Where the plate lies in the world for the label's text at this pose; false without text.
    bool PlateRect(const Pose& pose, engine::Rect& rect) const;

    void OnCreated() override;
    bool BoundsAt(const Pose& pose, engine::Rect& bounds) const override;
    void Draw(engine::RenderBackend& backend, const engine::CameraView& view, const Pose& pose) const override;

    // Culling room: the plate may grow with a longer text without its bounds being told.
    static constexpr float MaxWidth = 6.0f;

private:
    const engine::TextLabel* Label() const;
    float padding = 0.25f;
};
