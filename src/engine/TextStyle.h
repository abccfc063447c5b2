#pragma once

#include "engine/Math.h"

namespace engine {

enum class TextAlign { Centre, Left, Right };

// How a piece of text is drawn: pixel size, colour, weight, wrapping and the side the
// lines line up on. A wrapWidth of 0 breaks lines only at newlines.
struct TextStyle {
    float pixelSize = 22.0f;
    Color colour = Color::White();
    bool bold = false;
    float wrapWidth = 0.0f;
    TextAlign align = TextAlign::Centre;
};

}  // namespace engine
