#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/JsonDocument.h"
#include "engine/Math.h"

namespace engine {

// Where a value sits in the text, for messages: a chain from the value up to the root,
// made into text only when a read fails ("Hexes[3].AdditionalFeatures[0].FeatureType").
struct JsonPath {
    const JsonPath* parent = nullptr;
    const char* key = nullptr;  // a member; else an item at index
    size_t index = 0;

    std::string Text() const {
        std::string up = parent ? parent->Text() : std::string();
        if (key) return up.empty() ? std::string(key) : up + "." + key;
        return up + "[" + std::to_string(index) + "]";
    }
};

// The visitor that reads JSON members over a record's fields. A member present
// replaces the field; an absent or null member keeps it; unknown members are
// ignored; the first member of the wrong type stops the reading with a message.
// Used through Json::ReadOver.
class JsonReader {
public:
    using Value = JsonDocument::Ref;

    JsonReader(Value objectValue, std::string& errorText, const JsonPath* objectPath)
        : object(objectValue), error(errorText), path(objectPath) {}

    bool Failed() const { return !error.empty(); }

    template <class T>
    void operator()(const char* key, T& field) {
        Value member;
        if (!Member(key, member)) return;
        const JsonPath at{path, key};
        Read(member, field, &at, error);
    }

    template <class E, class Names>
    void Enum(const char* key, E& field, const Names& names) {
        Value member;
        if (!Member(key, member)) return;
        const JsonPath at{path, key};
        ReadEnumName(member, field, names, &at, error);
    }
    template <class E, class Names>
    void Enum(const char* key, std::vector<E>& field, const Names& names) {
        Value member;
        if (!Member(key, member)) return;
        const JsonPath at{path, key};
        if (!member.IsArray()) {
            Fail(&at, "expected an array", member, error);
            return;
        }
        std::vector<E> fresh;
        for (size_t i = 0; i < member.Size(); ++i) {
            E e{};
            const JsonPath item{&at, nullptr, i};
            if (!member[i].IsNull()) ReadEnumName(member[i], e, names, &item, error);
            if (!error.empty()) return;
            fresh.push_back(e);
        }
        field = std::move(fresh);
    }

    // Reads one value over a field; false (and a message) when it does not fit. The
    // path is null at the root.
    template <class T>
    static bool Read(Value v, T& field, const JsonPath* path, std::string& error) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            if (!v.IsBoolean()) return Fail(path, "expected true or false", v, error);
            field = v.Boolean();
        } else if constexpr (std::is_floating_point_v<U>) {
            if (!v.IsNumber()) return Fail(path, "expected a number", v, error);
            double d = v.Number();
            if constexpr (std::is_same_v<U, float>) {
                // Beyond the largest float plus half a step, the value would round to infinity.
                const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
                if (std::fabs(d) >= limit) return Fail(path, "number out of range", v, error);
            }
            field = static_cast<U>(d);
        } else if constexpr (std::is_integral_v<U>) {
            return ReadInteger(v, field, path, error);
        } else if constexpr (std::is_enum_v<U>) {
            std::underlying_type_t<U> raw{};
            if (!ReadInteger(v, raw, path, error)) return false;
            field = static_cast<U>(raw);
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (!v.IsString()) return Fail(path, "expected a string", v, error);
            field = std::string(v.String());
        } else if constexpr (std::is_same_v<U, Vector2> || std::is_same_v<U, Vector3>) {
            if (!v.IsObject()) return Fail(path, "expected an object", v, error);
            JsonReader reader(v, error, path);
            reader("x", field.x);
            reader("y", field.y);
            if constexpr (std::is_same_v<U, Vector3>) reader("z", field.z);
        } else if constexpr (IsVector<U>::value) {
            if (!v.IsArray()) return Fail(path, "expected an array", v, error);
            // Each element starts as a fresh value (a record with its constructor's defaults).
            U fresh;
            fresh.reserve(v.Size());
            for (size_t i = 0; i < v.Size(); ++i) {
                typename U::value_type element{};
                const JsonPath item{path, nullptr, i};
                if (!v[i].IsNull() && !Read(v[i], element, &item, error)) return false;
                fresh.push_back(std::move(element));
            }
            field = std::move(fresh);
        } else if constexpr (IsArray<U>::value) {
            if (!v.IsArray()) return Fail(path, "expected an array", v, error);
            // Like a replaced list cut or padded to the fixed length: entries beyond the
            // text's get their default value.
            U fresh{};
            for (size_t i = 0; i < fresh.size() && i < v.Size(); ++i) {
                const JsonPath item{path, nullptr, i};
                if (!v[i].IsNull() && !Read(v[i], fresh[i], &item, error)) return false;
            }
            field = std::move(fresh);
        } else {
            static_assert(
                requires(U & r, JsonReader & rd) { r.Visit(rd); }, "a record needs a Visit(V&) member");
            if (!v.IsObject()) return Fail(path, "expected an object", v, error);
            JsonReader reader(v, error, path);
            field.Visit(reader);
        }
        return error.empty();
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsArray : std::false_type {};
    template <class T, size_t N>
    struct IsArray<std::array<T, N>> : std::true_type {};

    bool Member(const char* key, Value& member) const {
        if (!error.empty()) return false;
        return object.Find(key, member) && !member.IsNull();
    }

    static bool Fail(const JsonPath* path, const char* what, Value v, std::string& error) {
        error = (path ? path->Text() : std::string()) + ": " + what + ", found " + v.TypeName();
        return false;
    }

    template <class I>
    static bool ReadInteger(Value v, I& field, const JsonPath* path, std::string& error) {
        if constexpr (std::is_same_v<I, bool>) {
            return Read(v, field, path, error);
        } else {
            if (v.IsUnsigned()) {
                uint64_t u = v.Unsigned();
                if (!std::in_range<I>(u)) return Fail(path, "integer out of range", v, error);
                field = static_cast<I>(u);
            } else if (v.IsInteger()) {
                int64_t s = v.Signed();
                if (!std::in_range<I>(s)) return Fail(path, "integer out of range", v, error);
                field = static_cast<I>(s);
            } else {
                return Fail(path, "expected an integer", v, error);
            }
            return true;
        }
    }

    template <class E, class Names>
    static bool ReadEnumName(Value v, E& field, const Names& names, const JsonPath* path, std::string& error) {
        if (!v.IsString()) return Fail(path, "expected a name", v, error);
        const std::string_view text = v.String();
        for (const auto& [e, name] : names)
            if (text == name) {  // exact, case included
                field = e;
                return true;
            }
        error = (path ? path->Text() : std::string()) + ": unknown name \"" + std::string(text) + "\"";
        return false;
    }

    Value object;
    std::string& error;
    const JsonPath* path;
};

}  // namespace engine
