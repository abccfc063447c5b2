#include "engine/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

double JsonTextWriter::ShortestDouble(float value) {
    // Below 2^24 floats lie at most 1 apart, so a whole one is its own shortest form.
    if (std::fabs(value) < 16777216.0f && value == std::trunc(value)) return static_cast<double>(value);
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    if (written.ec != std::errc() || std::from_chars(text, written.ptr, shortest).ec != std::errc())
        return static_cast<double>(value);
    return shortest;
}

void JsonTextWriter::AppendDouble(std::string& out, double value) {
    // As the value's dump writes it: null when not finite, else nlohmann's shortest form
    // (1.0, 1e-07, 3.4028234663852886e+38).
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Whole numbers below 10^15 come out as their digits and ".0" (-0.0 keeps its sign):
    // most numbers of a save are, and this spares the shortest-form search.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        if (std::signbit(value)) out += '-';
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(std::fabs(value)));
        out.append(digits, written.ptr);
        out += ".0";
        return;
    }
    char text[64];
    char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

void JsonTextWriter::AppendString(std::string& out, std::string_view value) {
    // Plain printable ASCII goes out as it stands; anything else (escapes, UTF-8 and its
    // faults) through the value's own dump, which throws on bytes that are not UTF-8.
    const bool plain =
        std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
        out += Json::Value(std::string(value)).dump();
        return;
    }
    out += '"';
    out += value;
    out += '"';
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

bool Json::Parse(std::string_view text, JsonDocument& document, std::string& error) {
    if (document.ParseFast(text, MaxDepth)) {
        error.clear();
        return true;
    }
    Value value;
    if (!Parse(text, value, error)) return false;
    document.From(value);
    return true;
}

}  // namespace engine
