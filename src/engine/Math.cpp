#include "engine/Math.h"

#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::FromHex(const char* hex) {
    size_t length = hex ? std::strlen(hex) : 0;
    bool valid = length == 7 || length == 9;
    if (valid && hex[0] != '#') valid = false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; valid && i + 1 < length; i += 2) {
        int high = HexDigit(hex[i + 1]), low = i + 2 < length ? HexDigit(hex[i + 2]) : -1;
        if (high < 0 || low < 0) {
            valid = false;
            break;
        }
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!valid) {
        // A typo in a colour should show, not draw black.
        Log::Error(std::string("Colour is not #rrggbb or #rrggbbaa: ") + (hex ? hex : "(null)"));
        return White();
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
