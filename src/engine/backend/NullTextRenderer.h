#pragma once

#include "engine/backend/TextRenderer.h"

namespace engine {

// Text without fonts: every code point is 0.55 × size wide and a line is 1.2 × size high,
// so layout can be tested headless. Nothing is drawn.
class NullTextRenderer : public TextRenderer {
public:
    static constexpr float CharacterWidth = 0.55f;
    static constexpr float LineSpacing = 1.2f;

    float LineWidth(std::string_view line, float pixelSize, bool bold) override;
    float LineHeight(float pixelSize, bool bold) override;
    std::shared_ptr<Sprite> Render(std::string_view text, const TextStyle& style) override;
};

}  // namespace engine
