#include "engine/Json.h"

#include <charconv>

namespace engine {

JsonWriter::Value JsonWriter::FloatValue(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    // Not finite: nlohmann writes null for those, whatever the double.
    if (written.ec != std::errc() || std::from_chars(text, written.ptr, shortest).ec != std::errc())
        return Value(static_cast<double>(value));
    return Value(shortest);
}

int Json::NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            // Unbalanced closers are the parser's to report.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

bool Json::Parse(std::string_view text, Value& value, std::string& error) {
    // Checked before parsing: the parser's own recursion is what a deep text overflows.
    if (NestingDepth(text) > MaxDepth) {
        error = "not valid JSON: nested deeper than " + std::to_string(MaxDepth) + " levels";
        return false;
    }
    try {
        value = Value::parse(text.begin(), text.end());
        error.clear();
        return true;
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
}

}  // namespace engine
