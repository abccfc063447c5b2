#include "engine/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/backend/RenderBackend.h"
#include "engine/backend/TextRenderer.h"

namespace engine {

namespace {
// Text is measured for culling at this many pixels a world unit.
constexpr float MeasureScale = 100.0f;

// Images are made at a few pixel sizes only and stretched to the exact size, so a
// zooming camera does not render the text anew at every frame's size.
float RenderPixelSize(float pixels) {
    if (pixels <= 24.0f) return std::max(1.0f, std::round(pixels));
    if (pixels <= 96.0f) return std::round(pixels / 4.0f) * 4.0f;
    return std::min(256.0f, std::round(pixels / 16.0f) * 16.0f);
}
}  // namespace

TextLabel::TextLabel(std::string value, float size, Color c) : text(std::move(value)), colour(c), fontSize(size) {}

void TextLabel::Changed() {
    measured = false;
    MarkBoundsStale();
    MarkLookChanged();
}

void TextLabel::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Changed();
}

void TextLabel::SetColour(Color value) {
    colour = value;
    MarkLookChanged();
}

void TextLabel::SetFontSize(float worldUnits) {
    fontSize = worldUnits;
    Changed();
}

void TextLabel::SetAlignment(TextAlign value) {
    align = value;
    Changed();
}

void TextLabel::SetWrapWidth(float worldUnits) {
    wrapWidth = worldUnits;
    Changed();
}

void TextLabel::SetBold(bool value) {
    bold = value;
    Changed();
}

Vector2 TextLabel::MeasuredSize() const {
    TextRenderer& renderer = TextRenderer::Current();
    if (!measured || measuredWith != &renderer) {
        TextStyle style{fontSize * MeasureScale, colour, bold, std::max(0.0f, wrapWidth) * MeasureScale, align};
        measuredSize = renderer.Measure(text, style) * (1.0f / MeasureScale);
        measured = true;
        measuredWith = &renderer;
    }
    return measuredSize;
}

Vector2 TextLabel::WorldSize() const {
    Vector2 size = MeasuredSize();
    Pose pose = CurrentPose();
    return {size.x * std::fabs(pose.scale.x), size.y * std::fabs(pose.scale.y)};
}

bool TextLabel::BoundsAt(const Pose& pose, Rect& bounds) const {
    if (text.empty() || fontSize <= 0.0f) return false;
    Vector2 size = MeasuredSize();
    float w = size.x * std::fabs(pose.scale.x), h = size.y * std::fabs(pose.scale.y);
    if (pose.rotation != 0.0f) {
        // Turned text: a square around the anchor that holds it at every angle.
        float reach = std::sqrt(w * w + h * h);
        bounds = {pose.position.x - reach, pose.position.y - reach, reach * 2.0f, reach * 2.0f};
        return true;
    }
    float left = pose.position.x - w * 0.5f;
    if (align == TextAlign::Left) left = pose.position.x;
    if (align == TextAlign::Right) left = pose.position.x - w;
    // Real fonts measure a little differently at each size: keep a margin.
    float margin = 0.1f * h;
    bounds = {left - margin, pose.position.y - h * 0.5f - margin, w + 2.0f * margin, h + 2.0f * margin};
    return true;
}

void TextLabel::Draw(RenderBackend& backend, const CameraView& view, const Pose& pose) const {
    if (text.empty() || fontSize <= 0.0f) return;
    float pixelsPerUnit = view.PixelsPerUnitAt(pose.position.z) * std::fabs(pose.scale.y);
    float pixels = fontSize * pixelsPerUnit;
    if (pixels < 1.0f) return;
    float renderSize = RenderPixelSize(pixels);
    float stretch = pixels / renderSize;
    float wrapPixels = wrapWidth > 0.0f ? wrapWidth * pixelsPerUnit / stretch : 0.0f;
    TextStyle style{renderSize, colour, bold, wrapPixels, align};
    std::shared_ptr<Sprite> image = TextRenderer::Current().Render(text, style);
    if (!image) return;
    Vector2 size{image->widthUnits * stretch, image->heightUnits * stretch};
    if (pose.scale.y != 0.0f) size.x *= std::fabs(pose.scale.x / pose.scale.y);
    // The anchor sits at the centre, left or right edge; the offset turns with the text.
    float offset = 0.0f;
    if (align == TextAlign::Left) offset = size.x * 0.5f;
    if (align == TextAlign::Right) offset = -size.x * 0.5f;
    float r = pose.rotation * DegToRad;
    Vector3 anchor = view.WorldToScreen(pose.position);
    Vector2 centre{anchor.x + offset * std::cos(r), anchor.y + offset * std::sin(r)};
    Color tint{1.0f, 1.0f, 1.0f, colour.a};
    backend.DrawSprite(*image, centre, size, pose.rotation, pose.scale.x < 0.0f, pose.scale.y < 0.0f,
                       RenderBackend::Clamped(tint));
}

}  // namespace engine
