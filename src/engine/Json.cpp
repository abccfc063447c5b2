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

bool Json::Parse(std::string_view text, Value& value, std::string& error) {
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
