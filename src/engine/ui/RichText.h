#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class TextRenderer;
}

namespace engine::ui {

// Text with the tags the game's labels use: <color=#rrggbb> (or #rrggbbaa, or a plain
// colour name), <b>, <size=N>, each closed by its </...> tag. A tag that is not one of
// these, or is malformed, is shown as written.
class RichText {
public:
    struct Run {
        std::string text;
        Color colour;
        bool bold = false;
        float size = 22.0f;
    };
    // A laid-out piece of one line, positions in pixels from the line's left end.
    struct Piece {
        Run run;
        float x = 0.0f;
        float width = 0.0f;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct Block {
        std::vector<Line> lines;
        float width = 0.0f;   // the widest line
        float height = 0.0f;  // all lines
    };

    // Splits the text into runs of one look each; without rich text the text is one run.
    static std::vector<Run> Parse(std::string_view text, Color colour, bool bold, float size, bool rich = true);
    // Breaks the runs into lines at newlines and, with a positive wrap width, between words
    // (a word wider than the line keeps a line of its own). Sizes are multiplied by scale,
    // so the block is measured in the pixels it is drawn at.
    static Block Layout(const std::vector<Run>& runs, TextRenderer& renderer, float scale, float wrapWidth);
    // The text without its tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace engine::ui
