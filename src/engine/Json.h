#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"

namespace engine {

// JSON mapping for records. A record lists its fields once, in declaration order:
//
//   struct SaveData {
//       int MapWidth = 30;
//       std::vector<HexData> Hexes;
//       SoundID id = SoundID::Click;
//       template <class V> void Visit(V& v) {
//           v("MapWidth", MapWidth);
//           v("Hexes", Hexes);
//           v.Enum("id", id, SoundNames);  // by name instead of by number
//       }
//   };
//
// Supported fields: bool, integers, float, double, std::string, enumerations (as
// integers, or by name through v.Enum with a list of (value, name) pairs), Vector2,
// Vector3, std::vector, std::array and nested records.
class Json {
public:
    using Value = nlohmann::ordered_json;

    // Indented text, members in declaration order; expectedBytes, when known, saves
    // the text's growing copies.
    template <class T>
    static std::string Write(const T& record, size_t expectedBytes = 0) {
        std::string text;
        text.reserve(expectedBytes);
        JsonTextWriter::Append(text, record, 0);
        return text;
    }
    template <class T>
    static Value ToValue(const T& record) {
        return JsonWriter::ToValue(record);
    }

    // Reads the text over an existing record. Members present replace fields; absent
    // members and null keep them. On any failure (bad text, a member of the wrong
    // type, an integer out of range) the record is left as it was and error says why.
    template <class T>
    static bool ReadOver(std::string_view text, T& record, std::string& error) {
        JsonDocument document;
        if (!Parse(text, document, error)) return false;
        return ReadDocumentOver(document.Root(), record, error);
    }
    template <class T>
    static bool ReadValueOver(const Value& value, T& record, std::string& error) {
        JsonDocument document;
        document.From(value);
        return ReadDocumentOver(document.Root(), record, error);
    }
    template <class T>
    static bool ReadDocumentOver(JsonDocument::Ref value, T& record, std::string& error) {
        error.clear();
        if (!value.IsObject()) {
            error = std::string("expected an object, found ") + value.TypeName();
            return false;
        }
        if constexpr (std::is_copy_assignable_v<T>) {
            T copy = record;
            if (!JsonReader::Read(value, copy, nullptr, error)) return false;
            record = std::move(copy);
            return true;
        } else {
            return JsonReader::Read(value, record, nullptr, error);
        }
    }

    // The deepest nesting of arrays and objects a text may have. Parsing and freeing a
    // value recurse once per level, so a hostile text of a few hundred kilobytes of
    // brackets would otherwise overflow the stack; our records need fewer than ten.
    static constexpr int MaxDepth = 64;

    // Parses text without throwing; false and a message when it is not valid JSON or
    // nests deeper than MaxDepth.
    static bool Parse(std::string_view text, Value& value, std::string& error);
    // The same into the flat document the records are read from: the plain texts our
    // saves are by a fast parse, anything else through the one above, so that what is
    // accepted, the values and the messages are the same.
    static bool Parse(std::string_view text, JsonDocument& document, std::string& error);
    // The deepest nesting of arrays and objects in text, counted outside strings; the
    // count stops once it passes limit.
    static int NestingDepth(std::string_view text, int limit = MaxDepth);
};

}  // namespace engine
