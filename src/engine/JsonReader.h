#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

// The visitor that reads JSON members over a record's fields. A member present
// replaces the field; an absent or null member keeps it; unknown members are
// ignored; the first member of the wrong type stops the reading with a message.
// Used through Json::ReadOver.
class JsonReader {
public:
    using Value = nlohmann::ordered_json;

    JsonReader(const Value& objectValue, std::string& errorText, std::string pathPrefix)
        : object(objectValue), error(errorText), prefix(std::move(pathPrefix)) {}

    bool Failed() const { return !error.empty(); }

    template <class T>
    void operator()(const char* key, T& field) {
        const Value* member = Member(key);
        if (member) Read(*member, field, Path(key), error);
    }

    template <class E, class Names>
    void Enum(const char* key, E& field, const Names& names) {
        const Value* member = Member(key);
        if (member) ReadEnumName(*member, field, names, Path(key), error);
    }
    template <class E, class Names>
    void Enum(const char* key, std::vector<E>& field, const Names& names) {
        const Value* member = Member(key);
        if (!member) return;
        if (!member->is_array()) {
            Fail(Path(key), "expected an array", *member, error);
            return;
        }
        std::vector<E> fresh;
        for (size_t i = 0; i < member->size(); ++i) {
            E e{};
            if (!(*member)[i].is_null()) ReadEnumName((*member)[i], e, names, Index(Path(key), i), error);
            if (!error.empty()) return;
            fresh.push_back(e);
        }
        field = std::move(fresh);
    }

    // Reads one value over a field; false (and a message) when it does not fit.
    template <class T>
    static bool Read(const Value& v, T& field, const std::string& path, std::string& error) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            if (!v.is_boolean()) return Fail(path, "expected true or false", v, error);
            field = v.get<bool>();
        } else if constexpr (std::is_floating_point_v<U>) {
            if (!v.is_number()) return Fail(path, "expected a number", v, error);
            double d = v.get<double>();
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
            if (!v.is_string()) return Fail(path, "expected a string", v, error);
            field = v.get<std::string>();
        } else if constexpr (std::is_same_v<U, Vector2> || std::is_same_v<U, Vector3>) {
            if (!v.is_object()) return Fail(path, "expected an object", v, error);
            JsonReader reader(v, error, path + ".");
            reader("x", field.x);
            reader("y", field.y);
            if constexpr (std::is_same_v<U, Vector3>) reader("z", field.z);
        } else if constexpr (IsVector<U>::value) {
            if (!v.is_array()) return Fail(path, "expected an array", v, error);
            // Each element starts as a fresh value (a record with its constructor's defaults).
            U fresh;
            fresh.reserve(v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                typename U::value_type element{};
                if (!v[i].is_null() && !Read(v[i], element, Index(path, i), error)) return false;
                fresh.push_back(std::move(element));
            }
            field = std::move(fresh);
        } else if constexpr (IsArray<U>::value) {
            if (!v.is_array()) return Fail(path, "expected an array", v, error);
            // Like a replaced list cut or padded to the fixed length: entries beyond the
            // text's get their default value.
            U fresh{};
            for (size_t i = 0; i < fresh.size() && i < v.size(); ++i)
                if (!v[i].is_null() && !Read(v[i], fresh[i], Index(path, i), error)) return false;
            field = std::move(fresh);
        } else {
            static_assert(
                requires(U & r, JsonReader & rd) { r.Visit(rd); }, "a record needs a Visit(V&) member");
            if (!v.is_object()) return Fail(path, "expected an object", v, error);
            JsonReader reader(v, error, path.empty() ? std::string() : path + ".");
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

    const Value* Member(const char* key) const {
        if (!error.empty()) return nullptr;
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return nullptr;
        return &*it;
    }
    std::string Path(const char* key) const { return prefix + key; }
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

    static bool Fail(const std::string& path, const char* what, const Value& v, std::string& error) {
        error = path + ": " + what + ", found " + v.type_name();
        return false;
    }

    template <class I>
    static bool ReadInteger(const Value& v, I& field, const std::string& path, std::string& error) {
        if constexpr (std::is_same_v<I, bool>) {
            return Read(v, field, path, error);
        } else {
            if (v.is_number_unsigned()) {
                uint64_t u = v.get<uint64_t>();
                if (!std::in_range<I>(u)) return Fail(path, "integer out of range", v, error);
                field = static_cast<I>(u);
            } else if (v.is_number_integer()) {
                int64_t s = v.get<int64_t>();
                if (!std::in_range<I>(s)) return Fail(path, "integer out of range", v, error);
                field = static_cast<I>(s);
            } else {
                return Fail(path, "expected an integer", v, error);
            }
            return true;
        }
    }

    template <class E, class Names>
    static bool ReadEnumName(const Value& v, E& field, const Names& names, const std::string& path,
                             std::string& error) {
        if (!v.is_string()) return Fail(path, "expected a name", v, error);
        const std::string& text = v.get_ref<const std::string&>();
        for (const auto& [e, name] : names)
            if (text == name) {  // exact, case included
                field = e;
                return true;
            }
        error = path + ": unknown name \"" + text + "\"";
        return false;
    }

    const Value& object;
    std::string& error;
    std::string prefix;
};

}  // namespace engine
