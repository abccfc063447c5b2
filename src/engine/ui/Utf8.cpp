/*
 * Validates, counts and shortens UTF-8 text held as bytes. Only Sanitize decodes whole sequences,
 * through SequenceLength; the other operations just tell continuation bytes from the rest. Their
 * results are therefore exact code points on well-formed text, which is what Sanitize returns.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at text[at], or 0 when it is malformed.
size_t SequenceLength(std::string_view text, size_t at, char32_t& codePoint) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(c)) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    // Indexed by length: a value that would fit a shorter sequence is overlong. C0 80 decodes to
    // 0, below 0x80, and is refused.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}
}  // namespace

size_t Utf8::CodePointCount(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        size_t length = SequenceLength(text, at, codePoint);
        if (length == 0) {
            // Skipping one byte rather than the claimed length keeps what follows: in E2 41 the E2
            // goes and the A stays.
            ++at;
            continue;
        }
        bool control = codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0);
        if (!control) clean.append(text.substr(at, length));
        at += length;
    }
    return clean;
}

std::string Utf8::Truncate(std::string_view text, size_t maxCodePoints) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // The limit is tested at the start of the next code point, so the last one kept has all
        // its continuation bytes.
        if (count == maxCodePoints) return std::string(text.substr(0, i));
        ++count;
    }
    return std::string(text);
}

// Steps back over continuation bytes to the lead byte; for C5 82 both bytes go at once.
bool Utf8::PopBack(std::string& text) {
    if (text.empty()) return false;
    size_t at = text.size() - 1;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
    text.erase(at);
    return true;
}

}  // namespace engine::ui
