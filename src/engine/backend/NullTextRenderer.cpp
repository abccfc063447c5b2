/*
 * Measures text by arithmetic alone, ignoring weight: three code points at size 20 are 33 wide,
 * and a line is 24 high. Render returns null.
 */
#include "engine/backend/NullTextRenderer.h"

#include "engine/Sprite.h"

namespace engine {

float NullTextRenderer::LineWidth(std::string_view line, float pixelSize, bool) {
    return CharacterWidth * pixelSize * static_cast<float>(CodePointCount(line));
}

float NullTextRenderer::LineHeight(float pixelSize, bool) { return LineSpacing * pixelSize; }

std::shared_ptr<Sprite> NullTextRenderer::Render(std::string_view, const TextStyle&) { return nullptr; }

}  // namespace engine
