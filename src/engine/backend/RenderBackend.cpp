#include "engine/backend/RenderBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

void RenderBackend::DrawText(const Sprite& textImage, Vector2 bottomLeft, Color tint) {
    Vector2 size{textImage.widthUnits, textImage.heightUnits};
    DrawSprite(textImage, {bottomLeft.x + size.x * 0.5f, bottomLeft.y + size.y * 0.5f}, size, 0.0f, false, false, tint);
}

unsigned char RenderBackend::ToByte(float channel) {
    // NaN is clamped to 0 as well: a broken colour should vanish, not draw garbage.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<unsigned char>(std::lround(channel * 255.0f));
}

Color RenderBackend::Clamped(Color c) {
    auto clamp = [](float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; };
    return {clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)};
}

}  // namespace engine
