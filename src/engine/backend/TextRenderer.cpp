/*
 * Keeps the process's current text renderer and does the line breaking and measuring common to all
 * renderers. Lines decides breaks solely through the virtual LineWidth, and Measure builds on
 * Lines, so an implementation supplies only the widths and heights of single lines.
 */
#include "engine/backend/TextRenderer.h"

#include <algorithm>

#include "engine/StaticState.h"
#include "engine/backend/NullTextRenderer.h"

namespace engine {

namespace {
NullTextRenderer& Headless() {
    return ProcessWide<NullTextRenderer>();
}
// Returns the pointer by reference so that SetCurrent can assign to it; null stands for no
// installed renderer.
TextRenderer*& Installed() {
    static TextRenderer* renderer = nullptr;
    return renderer;
}
}  // namespace

TextRenderer& TextRenderer::Current() {
    TextRenderer* r = Installed();
    return r ? *r : Headless();
}

void TextRenderer::SetCurrent(TextRenderer* renderer) { Installed() = renderer; }

size_t TextRenderer::CodePointCount(std::string_view text) {
    size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. The two bytes C3 A9 (é)
    // thus count once.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::vector<std::string> TextRenderer::Lines(std::string_view text, float pixelSize, bool bold, float wrapWidth) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    // Each pass takes one paragraph. Empty ones are kept as empty lines, so "a\n" gives "a" and
    // "", and Measure counts two line heights.
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (wrapWidth <= 0.0f || LineWidth(paragraph, pixelSize, bold) <= wrapWidth) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy: as many whole words on a line as fit; the spaces at a break go.
            std::string line;
            size_t at = 0;
            while (at <= paragraph.size()) {
                size_t space = paragraph.find(' ', at);
                std::string_view word =
                    paragraph.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
                // The first word goes in unmeasured, which is how an overlong word gets its own
                // line. If five characters fit, "aa bb cc" becomes "aa bb" and "cc". Extra spaces
                // give empty words: inside a line they are kept if they fit, while the line is
                // empty they vanish.
                if (line.empty()) {
                    line = std::string(word);
                } else {
                    std::string candidate = line + " " + std::string(word);
                    if (LineWidth(candidate, pixelSize, bold) <= wrapWidth) {
                        line = std::move(candidate);
                    } else {
                        lines.push_back(std::move(line));
                        line = std::string(word);
                    }
                }
                if (space == std::string_view::npos) break;
                at = space + 1;
            }
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Vector2 TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    std::vector<std::string> lines = Lines(text, style.pixelSize, style.bold, style.wrapWidth);
    float width = 0.0f;
    for (const std::string& line : lines) width = std::max(width, LineWidth(line, style.pixelSize, style.bold));
    return {width, LineHeight(style.pixelSize, style.bold) * static_cast<float>(lines.size())};
}

}  // namespace engine
