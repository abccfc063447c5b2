#include "map/MapTextPlate.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "engine/backend/RenderBackend.h"

namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

}  // namespace

engine::Color MapTextPlate::PlateFor(engine::Color text) {
    // The panels' slate under light text, the body text's off-white under dark text.
    if (Luminance(text) >= 0.18f) return {0x1f / 255.0f, 0x2a / 255.0f, 0x33 / 255.0f, 0.9f};
    return {0xec / 255.0f, 0xe6 / 255.0f, 0xd6 / 255.0f, 0.9f};
}

void MapTextPlate::OnCreated() {
    // Behind a label on the same object, which draws at order 0 unless told otherwise.
    if (const engine::TextLabel* label = Label()) SetOrder(label->Order() - 1);
}

const engine::TextLabel* MapTextPlate::Label() const {
    return Owner() ? Owner()->GetComponent<engine::TextLabel>() : nullptr;
}

bool MapTextPlate::PlateRect(const Pose& pose, engine::Rect& rect) const {
    const engine::TextLabel* label = Label();
    if (!label || !label->Enabled() || label->Text().empty() || label->FontSize() <= 0.0f) return false;
    const engine::Vector2 size = label->WorldSize();
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return false;
    const float pad = label->FontSize() * std::fabs(pose.scale.y) * padding;
    float left = pose.position.x - size.x * 0.5f;
    if (label->Alignment() == engine::TextAlign::Left) left = pose.position.x;
    if (label->Alignment() == engine::TextAlign::Right) left = pose.position.x - size.x;
    rect = {left - pad, pose.position.y - size.y * 0.5f - pad * 0.5f, size.x + 2.0f * pad, size.y + pad};
    return true;
}

bool MapTextPlate::BoundsAt(const Pose& pose, engine::Rect& bounds) const {
    const engine::TextLabel* label = Label();
    if (!label) return false;
    // Generous, so a text set after the plate was placed is never culled away.
    const float height = std::max(label->FontSize(), 0.1f) * 2.0f * std::fabs(pose.scale.y);
    bounds = {pose.position.x - MaxWidth * 0.5f, pose.position.y - height * 0.5f, MaxWidth, height};
    return true;
}

void MapTextPlate::Draw(engine::RenderBackend& backend, const engine::CameraView& view, const Pose& pose) const {
    engine::Rect rect;
    if (!PlateRect(pose, rect)) return;
    const float pixelsPerUnit = view.PixelsPerUnitAt(pose.position.z);
    if (pixelsPerUnit <= 0.0f) return;
    const engine::Vector3 corner = view.WorldToScreen({rect.x, rect.y, pose.position.z});
    const float w = rect.width * pixelsPerUnit, h = rect.height * pixelsPerUnit;
    // Whole pixels, so the plate's rim is one crisp step and not a faint seam.
    const float x = std::round(corner.x), y = std::round(corner.y);
    backend.FillRect({x, y, std::round(w), std::round(h)}, PlateFor(Label()->GetColour()));
}
