/*
 * Parses a hex colour string into float channels, checking the whole string first so the
 * conversion itself needs no error path.
 */
#include "engine/Math.h"

#include <cctype>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

Color Color::FromHex(const char* hex) {
    // A malformed value gives opaque white, the neutral colour for sprites and text.
    size_t length = hex ? std::strlen(hex) : 0;
    bool valid = length > 0 && hex[0] == '#' && (length == 7 || length == 9);
    for (size_t i = 1; valid && i < length; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) valid = false;
    if (!valid) {
        Log::Error(std::string("Not a colour: \"") + (hex ? hex : "") + "\" (expected #rrggbb or #rrggbbaa)");
        return White();
    }
    auto digit = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    };
    // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    // Index 0 is the '#', so red starts at 1.
    auto channel = [&](size_t i) { return static_cast<float>(digit(hex[i]) * 16 + digit(hex[i + 1])) / 255.0f; };
    return {channel(1), channel(3), channel(5), length == 9 ? channel(7) : 1.0f};
}

}  // namespace engine
