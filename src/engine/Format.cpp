/*
 * Turns numbers into text by working on their decimal digits rather than on the binary value.
 * ShortestDecimal splits a finite number into sign, digits and point position; FixedFromDecimal
 * rounds and lays out those digits, and GeneralFromDecimal chooses between that layout and an
 * exponent. Apply fills placeholders and calls Number for numeric ones with a format. The UTF-8
 * functions at the end stand apart and count characters by their first bytes.
 */
#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// A finite number as decimal digits: value = 0.digits... shifted so that the first
// `integerDigits` digits stand before the point (may be <= 0 or beyond the digits).
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros, at least one digit ("0" for zero)
    // 2.5 is digits "25" with 1 here, 1500 is "15" with 4, and 0.05 is "5" with -1.
    int integerDigits = 1;
};

// Takes the scientific text of std::to_chars apart: 0.125 gives "1.25e-01", so digits "125" and
// integerDigits 0. F must stay the caller's type, since 0.1f widened to double would show many
// more digits.
template <class F>
bool ShortestDecimal(F value, Decimal& out) {
    if (!std::isfinite(value)) return false;
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::string_view s(text, static_cast<size_t>(result.ptr - text));
    out.negative = !s.empty() && s[0] == '-';
    if (out.negative) s.remove_prefix(1);
    size_t e = s.find('e');
    std::string_view mantissa = s.substr(0, e);
    int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    out.digits.clear();
    for (char c : mantissa)
        if (c != '.') out.digits.push_back(c);
    out.integerDigits = exponent + 1;
    if (out.digits == "0") out.integerDigits = 1;
    return true;
}

// NaN is tested first: it compares false with everything and would otherwise come out as
// "Infinity".
std::string NotFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Fixed decimals, ties away from zero (the digits are exact, so "5" then nothing is a tie).
std::string FixedFromDecimal(Decimal d, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string integer, fraction;
    if (d.integerDigits <= 0) {
        integer = "0";
        fraction = std::string(static_cast<size_t>(-d.integerDigits), '0') + d.digits;
    } else if (static_cast<size_t>(d.integerDigits) >= d.digits.size()) {
        integer = d.digits + std::string(static_cast<size_t>(d.integerDigits) - d.digits.size(), '0');
    } else {
        integer = d.digits.substr(0, static_cast<size_t>(d.integerDigits));
        fraction = d.digits.substr(static_cast<size_t>(d.integerDigits));
    }
    // The first dropped digit decides alone, so it is read before resize cuts it off.
    bool roundUp = fraction.size() > static_cast<size_t>(decimals) && fraction[static_cast<size_t>(decimals)] >= '5';
    if (fraction.size() > static_cast<size_t>(decimals)) fraction.resize(static_cast<size_t>(decimals));
    fraction.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    if (roundUp) {
        // Joined so that a carry can cross the point: 9.99 to one decimal leaves "99", which
        // becomes "00" and gets a 1 in front. Splitting "100" by the fraction's length then gives
        // "10.0".
        std::string all = integer + fraction;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0 && all[static_cast<size_t>(i)] == '9'; --i) all[static_cast<size_t>(i)] = '0';
        if (i >= 0)
            ++all[static_cast<size_t>(i)];
        else
            all.insert(all.begin(), '1');
        integer = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }
    // A value that rounds to zero loses its sign: -0.004 to two decimals gives "0.00".
    bool zero =
        integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = d.negative && !zero ? "-" : "";
    out += integer;
    if (decimals > 0) out += "." + fraction;
    return out;
}

std::string GeneralFromDecimal(const Decimal& d) {
    int exponent = d.integerDigits - 1;
    std::string out = d.negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        Decimal copy = d;
        int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.integerDigits);
        std::string fixed = FixedFromDecimal(copy, decimals);
        return fixed == "-0" ? "0" : fixed;
    }
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) e.insert(e.begin(), '0');
    return out + e;
}

template <class F>
std::string FixedOf(F value, int decimals) {
    Decimal d;
    if (!ShortestDecimal(value, d)) return NotFinite(static_cast<double>(value));
    return FixedFromDecimal(d, decimals);
}

template <class F>
std::string GeneralOf(F value) {
    Decimal d;
    if (!ShortestDecimal(value, d)) return NotFinite(static_cast<double>(value));
    return GeneralFromDecimal(d);
}

template <class F>
std::string PercentOf(F value, int decimals) {
    Decimal d;
    if (!ShortestDecimal(value, d)) return NotFinite(static_cast<double>(value));
    // 0.255 goes from integerDigits 0 to 2 and reads 25.5. Zero is left out, as padding would make
    // it "000".
    if (d.digits != "0") d.integerDigits += 2;  // × 100 on the decimal text, exactly
    return FixedFromDecimal(d, decimals) + "%";
}
}  // namespace

std::string Format::Fixed(float value, int decimals) { return FixedOf(value, decimals); }
std::string Format::Fixed(double value, int decimals) { return FixedOf(value, decimals); }
std::string Format::Percent(float value, int decimals) { return PercentOf(value, decimals); }
std::string Format::General(float value) { return GeneralOf(value); }
std::string Format::General(double value) { return GeneralOf(value); }

// A letter alone means two decimals. What follows it must be a whole number up to 20 and nothing
// else, so "F21" and "F1x" fall through to the general form. With isFloat the value is narrowed
// back first, so 0.1f reads 0.1 and not the longer digits of its double.
std::string Format::Number(double value, std::string_view format, bool isFloat) {
    int decimals = 0;
    bool hasDigits = format.size() >= 2;
    if (hasDigits) {
        auto r = std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
        hasDigits = r.ec == std::errc() && r.ptr == format.data() + format.size() && decimals <= 20;
    }
    char kind = format.empty() ? 'G' : format[0];
    if ((kind == 'F' || kind == 'f') && (format.size() == 1 || hasDigits)) {
        if (format.size() == 1) decimals = 2;
        return isFloat ? Fixed(static_cast<float>(value), decimals) : Fixed(value, decimals);
    }
    if ((kind == 'P' || kind == 'p') && (format.size() == 1 || hasDigits)) {
        if (format.size() == 1) decimals = 2;
        return isFloat ? PercentOf(static_cast<float>(value), decimals) : PercentOf(value, decimals);
    }
    return isFloat ? General(static_cast<float>(value)) : General(value);
}

std::string Format::Apply(std::string_view pattern, const std::vector<Argument>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces come before placeholders, so "{{0}}" gives "{0}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        std::string_view spec;
        size_t colon = inside.find(':');
        if (colon != std::string_view::npos) {
            spec = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        size_t index = 0;
        auto r = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // The index must fill the whole space before the colon, so "{x}", "{ 0}" and "{}" are
        // copied unchanged.
        if (inside.empty() || r.ec != std::errc() || r.ptr != inside.data() + inside.size() || index >= args.size()) {
            out.append(pattern.substr(i, close - i + 1));
        } else {
            const Argument& a = args[index];
            // Without a format the ready-made text is used, which keeps digits of large integers
            // that a double would lose. A format on a text or bool argument is ignored.
            out += a.numeric && !spec.empty() ? Number(a.number, spec, a.isFloat) : a.text;
        }
        i = close;
    }
    return out;
}

// Bytes of the form 10xxxxxx continue a character, others start one. The cut falls before the
// first start beyond the limit: "aé" cut to 1 meets the first byte of é with count at 1 and
// returns "a".
std::string Format::CutUtf8(std::string_view text, size_t maxCharacters) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && count++ == maxCharacters) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

size_t Format::CountUtf8(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace engine
