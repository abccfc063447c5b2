#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A parsed JSON text held flat: one array of nodes, one of the items of arrays and
// objects (an object's as key, value pairs) and one of string bytes, so that a save of
// a large map takes a handful of allocations instead of one or more per value. Values
// are read through Ref, with the same kinds and the same type names as nlohmann's
// values: non-negative integers are unsigned, negative ones signed, others floating; of
// a member named twice, the last counts.
class JsonDocument {
public:
    enum class Kind : uint8_t { Null, Boolean, Signed, Unsigned, Float, String, Array, Object };

private:
    struct Entry {
        Kind kind = Kind::Null;
        bool boolean = false;
        // String: offset and length in chars; array: first item and count; object:
        // first member (in items, key node then value node) and member count.
        uint32_t first = 0;
        uint32_t count = 0;
        union {
            int64_t signedValue;
            uint64_t unsignedValue;
            double floatValue;
        } number{};
    };

public:
    class Ref {
    public:
        Ref() = default;
        Ref(const JsonDocument* document, uint32_t node) : doc(document), index(node) {}

        Kind GetKind() const { return Node().kind; }
        bool IsNull() const { return GetKind() == Kind::Null; }
        bool IsBoolean() const { return GetKind() == Kind::Boolean; }
        bool IsNumber() const {
            return GetKind() == Kind::Signed || GetKind() == Kind::Unsigned || GetKind() == Kind::Float;
        }
        bool IsUnsigned() const { return GetKind() == Kind::Unsigned; }
        // Signed or unsigned, as nlohmann's is_number_integer.
        bool IsInteger() const { return GetKind() == Kind::Signed || GetKind() == Kind::Unsigned; }
        bool IsString() const { return GetKind() == Kind::String; }
        bool IsArray() const { return GetKind() == Kind::Array; }
        bool IsObject() const { return GetKind() == Kind::Object; }
        const char* TypeName() const;

        bool Boolean() const { return Node().boolean; }
        int64_t Signed() const { return Node().number.signedValue; }
        uint64_t Unsigned() const { return Node().number.unsignedValue; }
        // Any number as a double.
        double Number() const;
        std::string_view String() const { return {doc->chars.data() + Node().first, Node().count}; }

        // The items of an array, the members of an object; [] is an array's item.
        size_t Size() const { return Node().count; }
        Ref operator[](size_t i) const { return {doc, doc->items[Node().first + i]}; }
        // The member of an object under key (its last, when named twice); false when absent.
        bool Find(std::string_view key, Ref& member) const;

    private:
        const Entry& Node() const { return doc->nodes[index]; }
        const JsonDocument* doc = nullptr;
        uint32_t index = 0;
    };

    // Parses plain JSON: false when the text is not valid JSON, nests deeper than
    // maxDepth, or uses what this parser leaves to nlohmann's (\u escapes, a byte order
    // mark, numbers beyond a double's range). The caller then parses it the slow way.
    bool ParseFast(std::string_view text, int maxDepth);
    // Takes over a value parsed by nlohmann.
    void From(const nlohmann::ordered_json& value);

    Ref Root() const { return {this, 0}; }

private:
    friend class Ref;
    class Parser;

    uint32_t Add(Kind kind);
    uint32_t AddString(std::string_view text);
    uint32_t AddValue(const nlohmann::ordered_json& value);

    std::vector<Entry> nodes;
    std::vector<uint32_t> items;
    std::string chars;
};

}  // namespace engine
