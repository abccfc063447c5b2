#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// The few UTF-8 operations text entry needs. Limits count code points, not bytes, so a
// Polish name is as long as it looks.
class Utf8 {
public:
    static size_t CodePointCount(std::string_view text);
    // Drops malformed sequences (stray continuation bytes, cut-off or overlong sequences,
    // surrogates) and control characters, so typed text is always safe to show and store.
    static std::string Sanitize(std::string_view text);
    // The first maxCodePoints code points (all of the text when it is shorter).
    static std::string Truncate(std::string_view text, size_t maxCodePoints);
    // Removes the last code point; false when the text was empty.
    static bool PopBack(std::string& text);
};

}  // namespace engine::ui
