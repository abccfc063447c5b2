/*
 * Turns tagged text into runs of one look, then into positioned lines. Parse walks the text once,
 * keeping stacks of colours and sizes and a bold depth, and emits a run whenever the look changes.
 * Layout cuts the runs into word, space and break tokens, measures them with the text renderer and
 * fills lines greedily. The resulting block carries widths and heights at the given scale, ready
 * for alignment and drawing.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/backend/TextRenderer.h"

namespace engine::ui {

namespace {
struct NamedColour {
    const char* name;
    Color colour;
};
constexpr NamedColour namedColours[] = {
    {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
    {"orange", {1, 0.64705884f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

// Names must match the table exactly, including case. On failure the output is left untouched and
// the caller shows the tag as text.
bool ParseColour(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        auto channel = [&](size_t i) {
            return static_cast<float>(std::strtol(std::string(hex.substr(i, 2)).c_str(), nullptr, 16)) / 255.0f;
        };
        // Two hex digits make one channel: "#ff8000" becomes 1, 128/255 (about 0.502) and 0, with
        // alpha 1 as there is no fourth pair.
        out = {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
        return true;
    }
    for (const NamedColour& n : namedColours)
        if (value == n.name) {
            out = n.colour;
            return true;
        }
    return false;
}

bool ParseSize(std::string_view value, float& out) {
    if (value.empty() || value.size() > 8) return false;
    std::string digits(value);
    char* end = nullptr;
    float v = std::strtof(digits.c_str(), &end);
    // The whole string has to be a number, so "12px" fails. Writing the test as !(v > 0) also
    // rejects NaN.
    if (end != digits.c_str() + digits.size() || !(v > 0.0f) || v > 500.0f) return false;
    out = v;
    return true;
}

struct Look {
    Color colour;
    bool bold;
    float size;
};
}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view text, Color colour, bool bold, float size, bool rich) {
    std::vector<Run> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({std::string(text), colour, bold, size});
        return runs;
    }
    // The first entry is the label's own look. Closing tags never remove it, so a stray "</color>"
    // or "</size>" is shown as written.
    std::vector<Color> colours{colour};
    int boldDepth = bold ? 1 : 0;
    std::vector<float> sizes{size};
    std::string current;
    // Must run before a tag changes the look, because the collected text takes the colour, bold
    // and size in force at this moment. A run with the same look as the previous one is joined to
    // it, so tags without effect do not split the text.
    auto flush = [&] {
        if (current.empty()) return;
        Run run{std::move(current), colours.back(), boldDepth > 0, sizes.back()};
        current.clear();
        if (!runs.empty() && runs.back().colour == run.colour && runs.back().bold == run.bold &&
            runs.back().size == run.size)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };

    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            size_t close = text.find('>', at);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(at + 1, close - at - 1);
                bool handled = true;
                Color c;
                float s = 0;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > (bold ? 1 : 0)) {
                    flush();
                    --boldDepth;
                } else if (tag.starts_with("color=") && ParseColour(tag.substr(6), c)) {
                    flush();
                    colours.push_back(c);
                } else if (tag == "/color" && colours.size() > 1) {
                    flush();
                    colours.pop_back();
                } else if (tag.starts_with("size=") && ParseSize(tag.substr(5), s)) {
                    flush();
                    sizes.push_back(s);
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    at = close + 1;
                    continue;
                }
            }
        }
        // For an unrecognised tag just the "<" is taken as text and scanning resumes right after
        // it, so in "<<b>x" the first "<" is shown and "<b>" still works.
        current += text[at];
        ++at;
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    for (const Run& r : Parse(text, Color::White(), false, 1.0f)) plain += r.text;
    return plain;
}

// Spaces are held back until the next word is known to fit, and a word made of several runs is
// measured as a whole, so "ab<b>cd</b>" does not break in the middle.
RichText::Block RichText::Layout(const std::vector<Run>& runs, TextRenderer& renderer, float scale, float wrapWidth) {
    // Tokens: words (which may span runs), spaces and line breaks.
    struct Token {
        enum Kind { Word, Space, Break } kind;
        Run run;
    };
    std::vector<Token> tokens;
    for (const Run& r : runs) {
        size_t at = 0;
        while (at < r.text.size()) {
            char c = r.text[at];
            if (c == '\n') {
                tokens.push_back({Token::Break, {"", r.colour, r.bold, r.size}});
                ++at;
                continue;
            }
            // Dropped, so "\r\n" gives one line break.
            if (c == '\r') {
                ++at;
                continue;
            }
            Token::Kind kind = c == ' ' ? Token::Space : Token::Word;
            size_t end = at;
            while (end < r.text.size() && r.text[end] != '\n' && r.text[end] != '\r' &&
                   (r.text[end] == ' ') == (kind == Token::Space))
                ++end;
            tokens.push_back({kind, {r.text.substr(at, end - at), r.colour, r.bold, r.size}});
            at = end;
        }
    }

    auto width = [&](const Run& r) { return renderer.LineWidth(r.text, r.size * scale, r.bold); };
    auto height = [&](const Run& r) { return renderer.LineHeight(r.size * scale, r.bold); };
    float baseHeight = runs.empty() ? 0.0f : height(runs.front());

    Block block;
    Line line;
    std::vector<Piece> pendingSpaces;
    bool wrappedLine = false;
    auto append = [&](Line& l, const Piece& p) {
        Piece piece = p;
        piece.x = l.width;
        l.width += piece.width;
        l.height = std::max(l.height, height(piece.run));
        // Neighbouring pieces of one look are drawn as one image.
        if (!l.pieces.empty()) {
            Piece& last = l.pieces.back();
            if (last.run.colour == piece.run.colour && last.run.bold == piece.run.bold &&
                last.run.size == piece.run.size) {
                last.run.text += piece.run.text;
                // The joined text is measured again rather than adding the two widths, since a
                // font may space characters differently across the join.
                last.width = width(last.run);
                l.width = last.x + last.width;
                return;
            }
        }
        l.pieces.push_back(std::move(piece));
    };
    auto endLine = [&](float emptyHeight) {
        // A line without pieces has no height of its own; the fallback keeps blank lines from
        // collapsing.
        if (line.height <= 0.0f) line.height = emptyHeight;
        block.width = std::max(block.width, line.width);
        block.height += line.height;
        block.lines.push_back(std::move(line));
        line = Line();
        // Blanks still waiting at a line's end are discarded here, so they do not add to the width
        // that alignment uses.
        pendingSpaces.clear();
    };

    size_t i = 0;
    while (i < tokens.size()) {
        const Token& t = tokens[i];
        if (t.kind == Token::Break) {
            endLine(height(t.run));
            wrappedLine = false;
            ++i;
            continue;
        }
        if (t.kind == Token::Space) {
            Piece p{t.run, 0, width(t.run)};
            // Leading blanks are kept (" (12 / 20)"), but not at the start of a wrapped line.
            if (!line.pieces.empty())
                pendingSpaces.push_back(p);
            else if (!wrappedLine)
                append(line, p);
            ++i;
            continue;
        }
        // A word: consecutive word tokens with no blank between them.
        std::vector<Piece> word;
        float wordWidth = 0.0f;
        while (i < tokens.size() && tokens[i].kind == Token::Word) {
            Piece p{tokens[i].run, 0, width(tokens[i].run)};
            wordWidth += p.width;
            word.push_back(std::move(p));
            ++i;
        }
        float spaces = 0.0f;
        for (const Piece& p : pendingSpaces) spaces += p.width;
        // With a wrap width of 100 and a line at 60, a space of 5 and a word of 40 make 105 and
        // wrap, while a word of 35 makes exactly 100 and stays; the 0.01 absorbs rounding. An
        // empty line takes its word whatever the width, so no empty line is emitted ahead of an
        // overlong word.
        if (wrapWidth > 0.0f && !line.pieces.empty() && line.width + spaces + wordWidth > wrapWidth + 0.01f) {
            endLine(baseHeight);
            wrappedLine = true;
        } else {
            for (const Piece& p : pendingSpaces) append(line, p);
            pendingSpaces.clear();
        }
        for (const Piece& p : word) append(line, p);
    }
    // Blanks at the very end of the text are kept, so the measured width includes them.
    for (const Piece& p : pendingSpaces) append(line, p);
    pendingSpaces.clear();
    // Text ending in a newline gets a final empty line: "a\n" gives two lines. Empty text has no
    // tokens and gives a block with no lines and zero size.
    if (!line.pieces.empty() || !tokens.empty()) endLine(baseHeight);
    return block;
}

}  // namespace engine::ui
