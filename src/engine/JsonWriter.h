#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"

namespace engine {

namespace json_detail {
// The containers both writers write as JSON arrays.
template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T, size_t N>
struct IsSequence<std::array<T, N>> : std::true_type {};
}  // namespace json_detail

// The visitor that turns a record into JSON members, in the order its Visit lists
// them. Used through Json::Write.
class JsonWriter {
public:
    using Value = nlohmann::ordered_json;

    // Single-precision floats go out as the shortest decimal that reads back to the
    // same float (1.7f is written 1.7, not 1.7000000476837158).
    static Value FloatValue(float value);

    template <class T>
    static Value ToValue(const T& field) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            return Value(field);
        } else if constexpr (std::is_same_v<U, float>) {
            return FloatValue(field);
        } else if constexpr (std::is_floating_point_v<U>) {
            return Value(static_cast<double>(field));
        } else if constexpr (std::is_integral_v<U>) {
            return Value(field);
        } else if constexpr (std::is_enum_v<U>) {
            return Value(static_cast<std::underlying_type_t<U>>(field));
        } else if constexpr (std::is_same_v<U, std::string>) {
            return Value(field);
        } else if constexpr (std::is_same_v<U, Vector2>) {
            Value v = Value::object();
            v["x"] = FloatValue(field.x);
            v["y"] = FloatValue(field.y);
            return v;
        } else if constexpr (std::is_same_v<U, Vector3>) {
            Value v = Value::object();
            v["x"] = FloatValue(field.x);
            v["y"] = FloatValue(field.y);
            v["z"] = FloatValue(field.z);
            return v;
        } else if constexpr (json_detail::IsSequence<U>::value) {
            Value v = Value::array();
            for (const auto& element : field) v.push_back(ToValue(element));
            return v;
        } else {
            static_assert(
                requires(U & r, JsonWriter & w) { r.Visit(w); }, "a record needs a Visit(V&) member");
            JsonWriter writer;
            const_cast<U&>(field).Visit(writer);  // writing reads the fields only
            return std::move(writer.object);
        }
    }

    template <class T>
    void operator()(const char* key, const T& field) {
        object[key] = ToValue(field);
    }

    // An enumeration written by name; names is a list of (value, name) pairs. A value
    // missing from the list is written as its number.
    template <class E, class Names>
    void Enum(const char* key, const E& field, const Names& names) {
        object[key] = EnumValue(field, names);
    }
    template <class E, class Names>
    void Enum(const char* key, const std::vector<E>& field, const Names& names) {
        Value v = Value::array();
        for (const E& e : field) v.push_back(EnumValue(e, names));
        object[key] = std::move(v);
    }

    Value object = Value::object();

private:
    template <class E, class Names>
    static Value EnumValue(const E& value, const Names& names) {
        for (const auto& [e, name] : names)
            if (e == value) return Value(std::string(name));
        return Value(static_cast<std::underlying_type_t<E>>(value));
    }
};

// The visitor that writes a record straight as indented text, four spaces a level,
// byte for byte what JsonWriter's value would dump: a save of a large map is a
// hundred thousand values, and building the value tree first costs more than the text.
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& text, int indent = 0) : out(text), level(indent) {}

    // The whole text of one value, indented as if it began at this level.
    template <class T>
    static void Append(std::string& out, const T& field, int level) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            out += field ? "true" : "false";
        } else if constexpr (std::is_same_v<U, float>) {
            AppendDouble(out, ShortestDouble(field));
        } else if constexpr (std::is_floating_point_v<U>) {
            AppendDouble(out, static_cast<double>(field));
        } else if constexpr (std::is_integral_v<U>) {
            AppendInteger(out, field);
        } else if constexpr (std::is_enum_v<U>) {
            AppendInteger(out, static_cast<std::underlying_type_t<U>>(field));
        } else if constexpr (std::is_same_v<U, std::string>) {
            AppendString(out, field);
        } else if constexpr (std::is_same_v<U, Vector2> || std::is_same_v<U, Vector3>) {
            JsonTextWriter writer(out, level);
            writer("x", field.x);
            writer("y", field.y);
            if constexpr (std::is_same_v<U, Vector3>) writer("z", field.z);
            writer.Close();
        } else if constexpr (json_detail::IsSequence<U>::value) {
            if (field.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            bool first = true;
            for (const auto& element : field) {
                out += first ? "\n" : ",\n";
                first = false;
                Indent(out, level + Step);
                Append(out, element, level + Step);
            }
            out += '\n';
            Indent(out, level);
            out += ']';
        } else {
            static_assert(
                requires(U & r, JsonTextWriter & w) { r.Visit(w); }, "a record needs a Visit(V&) member");
            JsonTextWriter writer(out, level);
            const_cast<U&>(field).Visit(writer);  // writing reads the fields only
            writer.Close();
        }
    }

    template <class T>
    void operator()(const char* key, const T& field) {
        Key(key);
        Append(out, field, level + Step);
    }

    template <class E, class Names>
    void Enum(const char* key, const E& field, const Names& names) {
        Key(key);
        AppendEnum(field, names);
    }
    template <class E, class Names>
    void Enum(const char* key, const std::vector<E>& field, const Names& names) {
        Key(key);
        if (field.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (size_t i = 0; i < field.size(); ++i) {
            out += i == 0 ? "\n" : ",\n";
            Indent(out, level + 2 * Step);
            AppendEnum(field[i], names);
        }
        out += '\n';
        Indent(out, level + Step);
        out += ']';
    }

    // Ends the object; one without members is written {}.
    void Close() {
        if (members == 0) {
            out += "{}";
            return;
        }
        out += '\n';
        Indent(out, level);
        out += '}';
    }

    static constexpr int Step = 4;

    static void Indent(std::string& out, int spaces) {
        static const std::string blanks(256, ' ');
        if (spaces <= static_cast<int>(blanks.size()))
            out.append(blanks.data(), static_cast<size_t>(spaces));
        else
            out.append(static_cast<size_t>(spaces), ' ');
    }

    // The double a float is written as: the shortest decimal that reads back to it.
    static double ShortestDouble(float value);
    static void AppendDouble(std::string& out, double value);
    static void AppendString(std::string& out, std::string_view value);

private:
    template <class I>
    static void AppendInteger(std::string& out, I value) {
        char text[24];
        const auto written = std::to_chars(text, text + sizeof text, value);
        out.append(text, written.ptr);
    }

    void Key(const char* key) {
        out += members++ == 0 ? "{\n" : ",\n";
        Indent(out, level + Step);
        AppendString(out, key);
        out += ": ";
    }

    template <class E, class Names>
    void AppendEnum(const E& value, const Names& names) {
        for (const auto& [e, name] : names)
            if (e == value) {
                AppendString(out, std::string_view(name));
                return;
            }
        AppendInteger(out, static_cast<std::underlying_type_t<E>>(value));
    }

    std::string& out;
    int level = 0;
    int members = 0;
};

}  // namespace engine
