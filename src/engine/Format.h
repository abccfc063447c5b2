#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Culture-invariant number formats and a small "{0}" text formatter. Numbers are
// rounded on their shortest decimal text, so a float that reads 2.5 rounds to 3
// whatever its binary value; ties round away from zero.
class Format {
public:
    // "F0", "F1", "F2", ...: fixed decimals. Fixed(2.5f, 0) == "3", Fixed(0.125f, 2) == "0.13".
    static std::string Fixed(float value, int decimals);
    static std::string Fixed(double value, int decimals);
    // "P0": the value × 100 rounded to a whole number, then "%" (0.255f → "26%").
    static std::string Percent(float value, int decimals = 0);
    // The general form: the shortest text that reads back to the same float; whole
    // numbers without ".0"; exponents (1E+15, 1E-05) only for very large or small values.
    static std::string General(float value);
    static std::string General(double value);
    // By format name: "F0".."F9", "P0".."P9", "G" or "" (general). Unknown names give
    // the general form.
    static std::string Number(double value, std::string_view format, bool isFloat = true);

    // Replaces "{0}", "{1}", ... by the arguments; "{0:F1}" applies a number format;
    // "{{" and "}}" are literal braces; a placeholder without an argument stays as is.
    template <class... Args>
    static std::string Text(std::string_view pattern, const Args&... args) {
        std::vector<Argument> list;
        list.reserve(sizeof...(Args));
        (list.push_back(MakeArgument(args)), ...);
        return Apply(pattern, list);
    }

    // The first maxCharacters characters of a UTF-8 text, cut at whole characters.
    static std::string CutUtf8(std::string_view text, size_t maxCharacters);
    static size_t CountUtf8(std::string_view text);

    struct Argument {
        std::string text;
        bool numeric = false;
        bool isFloat = false;
        double number = 0.0;
    };

private:
    static std::string Apply(std::string_view pattern, const std::vector<Argument>& args);

    template <class T>
    static Argument MakeArgument(const T& value) {
        Argument a;
        if constexpr (std::is_same_v<T, bool>) {
            a.text = value ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            a.numeric = true;
            a.isFloat = std::is_same_v<T, float>;
            a.number = static_cast<double>(value);
            a.text = a.isFloat ? General(static_cast<float>(value)) : General(static_cast<double>(value));
        } else if constexpr (std::is_integral_v<T>) {
            a.numeric = true;
            a.number = static_cast<double>(value);
            a.text = std::to_string(value);
        } else if constexpr (std::is_enum_v<T>) {
            a.numeric = true;
            a.number = static_cast<double>(static_cast<std::underlying_type_t<T>>(value));
            a.text = std::to_string(static_cast<std::underlying_type_t<T>>(value));
        } else {
            a.text = std::string(std::string_view(value));
        }
        return a;
    }
};

}  // namespace engine
