#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/TextStyle.h"

namespace engine {

struct Sprite;

// Measures and draws text; shared by world labels and the screen UI. Layout (line breaks
// at newlines and, with a wrap width, at spaces) is done here once, so what is measured
// is what is drawn, with real fonts and with the headless rule alike.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    // Width in pixels of one line drawn as it is (no breaks).
    virtual float LineWidth(std::string_view line, float pixelSize, bool bold) = 0;
    // Distance from one line to the next, in pixels.
    virtual float LineHeight(float pixelSize, bool bold) = 0;
    // The text as an image (one image pixel a screen pixel) in the style's red, green and
    // blue; the style's alpha is left to the draw call, so fading text reuses one image.
    // Images are cached; nullptr for empty text or when nothing can be drawn (headless).
    virtual std::shared_ptr<Sprite> Render(std::string_view text, const TextStyle& style) = 0;

    // The lines the text is drawn in. A word wider than the wrap width keeps a line of its own.
    std::vector<std::string> Lines(std::string_view text, float pixelSize, bool bold, float wrapWidth);
    // Width (the widest line) and height (lines × line height) in pixels.
    Vector2 Measure(std::string_view text, const TextStyle& style);

    // The renderer in use: the headless one unless the platform installed another.
    static TextRenderer& Current();
    // Not owned; nullptr puts the headless one back.
    static void SetCurrent(TextRenderer* renderer);

    // Number of UTF-8 code points.
    static size_t CodePointCount(std::string_view text);
};

}  // namespace engine
