#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"

namespace engine {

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
        } else if constexpr (IsSequence<U>::value) {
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
    template <class T>
    struct IsSequence : std::false_type {};
    template <class T, class A>
    struct IsSequence<std::vector<T, A>> : std::true_type {};
    template <class T, size_t N>
    struct IsSequence<std::array<T, N>> : std::true_type {};

    template <class E, class Names>
    static Value EnumValue(const E& value, const Names& names) {
        for (const auto& [e, name] : names)
            if (e == value) return Value(std::string(name));
        return Value(static_cast<std::underlying_type_t<E>>(value));
    }
};

}  // namespace engine
