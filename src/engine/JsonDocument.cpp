/*
 * Builds the flat node, item and byte arrays of a document, either straight from text or from a
 * tree nlohmann has already parsed, and answers the less trivial lookups made through Ref.
 * ParseFast runs Parser, which writes nodes and string bytes as it meets them and gives up at the
 * first thing it does not handle; Json::Parse then parses the text with nlohmann and hands the
 * result to From. Both routes add a container's node before its children, so the root is node 0,
 * where Root looks. Nodes refer to each other and to their bytes by index, so the arrays may grow
 * while a document is built.
 */
#include "engine/JsonDocument.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

// Names the kind for the reader's "found ..." messages; the three number kinds share one name
// because the split between them is internal.
const char* JsonDocument::Ref::TypeName() const {
    switch (GetKind()) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return "boolean";
        case Kind::Signed:
        case Kind::Unsigned:
        case Kind::Float:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    // The switch covers each kind, so this is reached only by a value outside the enumeration.
    return "null";
}

// Reads the union member that matches the kind, since the three share storage. Integers beyond
// 2^53 in magnitude may round on the way to a double. A node that is no number gives 0.0, so
// callers test IsNumber first, as JsonReader does.
double JsonDocument::Ref::Number() const {
    switch (GetKind()) {
        case Kind::Signed:
            return static_cast<double>(Node().number.signedValue);
        case Kind::Unsigned:
            return static_cast<double>(Node().number.unsignedValue);
        case Kind::Float:
            return Node().number.floatValue;
        default:
            return 0.0;
    }
}

// A linear search from the last member to the first. When nothing matches, or the node is not an
// object, member is left untouched.
bool JsonDocument::Ref::Find(std::string_view key, Ref& member) const {
    const auto& node = Node();
    if (node.kind != Kind::Object) return false;
    // The last of a name counts, as when nlohmann parses it.
    for (uint32_t i = node.count; i-- > 0;) {
        // Each member takes two items, key then value: with first = 10, member 2 has its key node
        // at items[14] and its value node at items[15].
        const uint32_t keyNode = doc->items[node.first + 2 * i];
        if (Ref(doc, keyNode).String() == key) {
            member = Ref(doc, doc->items[node.first + 2 * i + 1]);
            return true;
        }
    }
    return false;
}

// Hands out an index rather than a reference, because a later Add may reallocate nodes. Callers
// index nodes afresh for each write for the same reason.
uint32_t JsonDocument::Add(Kind kind) {
    nodes.emplace_back();
    nodes.back().kind = kind;
    return static_cast<uint32_t>(nodes.size() - 1);
}

// Used for nlohmann's strings, which arrive already unescaped; Parser writes its bytes to chars
// itself and fills in the node afterwards.
uint32_t JsonDocument::AddString(std::string_view text) {
    const uint32_t node = Add(Kind::String);
    nodes[node].first = static_cast<uint32_t>(chars.size());
    nodes[node].count = static_cast<uint32_t>(text.size());
    chars.append(text);
    return node;
}

// A recursive descent over the text. Children are gathered on a shared stack and moved
// into the document's items when their array or object closes, so each container's
// items lie side by side.
class JsonDocument::Parser {
public:
    Parser(JsonDocument& document, std::string_view input, int depthLimit)
        : doc(document), text(input), limit(depthLimit) {}

    // A text is accepted only if one value and the whitespace around it use up all of it, so "1 2"
    // and an empty text both fail.
    bool Run() {
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        return at == text.size();
    }

private:
    // Reads the value at the cursor and, on success, leaves exactly one new node on the stack. The
    // containers rely on that to count their children. depth is the number of arrays and objects
    // already open around the value.
    bool Value(int depth) {
        if (at >= text.size()) return false;
        switch (text[at]) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"': {
                // The start in chars is noted before String appends. The length has to come from
                // chars as well, since an escape shrinks: a\nb is four bytes in the text and three
                // here.
                const size_t begin = doc.chars.size();
                if (!String()) return false;
                const uint32_t node = doc.Add(Kind::String);
                doc.nodes[node].first = static_cast<uint32_t>(begin);
                doc.nodes[node].count = static_cast<uint32_t>(doc.chars.size() - begin);
                stack.push_back(node);
                return true;
            }
            case 't':
                return Literal("true", Kind::Boolean, true);
            case 'f':
                return Literal("false", Kind::Boolean, false);
            case 'n':
                return Literal("null", Kind::Null, false);
            default:
                // Whatever starts no other value ends up here, including a stray ']' or '}', and
                // Number refuses it for want of a digit.
                return Number();
        }
    }

    bool Literal(std::string_view word, Kind kind, bool value) {
        // substr stops at the end of the text, so a cut-off word does not match. Letters that
        // follow the word, as in "truex", are refused by the caller, which expects a separator or
        // the end.
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        const uint32_t node = doc.Add(kind);
        doc.nodes[node].boolean = value;
        stack.push_back(node);
        return true;
    }

    bool Object(int depth) {
        // The same bound as Json::NestingDepth sets: with a limit of 64, the 64th open container
        // passes and the 65th fails. It also bounds the recursion of Value, Object and Array.
        if (depth > limit) return false;
        ++at;  // {
        const uint32_t node = doc.Add(Kind::Object);
        // Stack entries below base belong to containers still open further out, and Close must
        // leave them alone.
        const size_t base = stack.size();
        SkipSpace();
        if (Peek() == '}') {
            ++at;
        } else {
            for (;;) {
                SkipSpace();
                // Also what refuses a trailing comma: after "," in {"a":1,} the next character is
                // '}', not a quote.
                if (Peek() != '"') return false;
                const size_t begin = doc.chars.size();
                if (!String()) return false;
                const uint32_t key = doc.Add(Kind::String);
                doc.nodes[key].first = static_cast<uint32_t>(begin);
                doc.nodes[key].count = static_cast<uint32_t>(doc.chars.size() - begin);
                stack.push_back(key);
                SkipSpace();
                if (Peek() != ':') return false;
                ++at;
                SkipSpace();
                if (!Value(depth)) return false;
                SkipSpace();
                const char c = Peek();
                // Steps on before c is checked. At the end of the text this moves the cursor past
                // it, which is harmless because Peek gave '\0' and the parse fails two lines down.
                ++at;
                if (c == '}') break;
                if (c != ',') return false;
            }
        }
        Close(node, base, 2);
        return true;
    }

    bool Array(int depth) {
        if (depth > limit) return false;
        ++at;  // [
        const uint32_t node = doc.Add(Kind::Array);
        const size_t base = stack.size();
        SkipSpace();
        if (Peek() == ']') {
            ++at;
        } else {
            for (;;) {
                SkipSpace();
                // An item is required after each comma, so [1,] fails here when Value meets the
                // ']'.
                if (!Value(depth)) return false;
                SkipSpace();
                const char c = Peek();
                ++at;
                if (c == ']') break;
                if (c != ',') return false;
            }
        }
        Close(node, base, 1);
        return true;
    }

    // Moves the children gathered since base into the items of node.
    void Close(uint32_t node, size_t base, uint32_t perEntry) {
        // Inner containers close first, so their items come before those of the outer one. For
        // [1,[2,3]] the nodes are 0 outer, 1 the 1, 2 inner, 3 the 2 and 4 the 3. Closing the
        // inner array stores items 3,4 (first 0, count 2); closing the outer one appends 1,2
        // (first 2, count 2).
        doc.nodes[node].first = static_cast<uint32_t>(doc.items.size());
        doc.nodes[node].count = static_cast<uint32_t>((stack.size() - base) / perEntry);
        doc.items.insert(doc.items.end(), stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end());
        stack.resize(base);
        // The closed container replaces its children on the stack as a single child of whatever
        // encloses it.
        stack.push_back(node);
    }

    // The string at the quote, its bytes unescaped onto the document's chars.
    bool String() {
        ++at;  // "
        // Start of the stretch not yet copied. Bytes that need no unescaping are appended in one
        // go, at the closing quote or before an escape.
        size_t run = at;
        for (;;) {
            if (at >= text.size()) return false;
            const auto c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                doc.chars.append(text.substr(run, at - run));
                ++at;
                return true;
            }
            // JSON allows control characters in a string only as escapes.
            if (c < 0x20) return false;
            if (c == '\\') {
                doc.chars.append(text.substr(run, at - run));
                if (at + 1 >= text.size()) return false;
                const char e = text[at + 1];
                char plain = 0;
                switch (e) {
                    case '"':
                        plain = '"';
                        break;
                    case '\\':
                        plain = '\\';
                        break;
                    case '/':
                        plain = '/';
                        break;
                    case 'b':
                        plain = '\b';
                        break;
                    case 'f':
                        plain = '\f';
                        break;
                    case 'n':
                        plain = '\n';
                        break;
                    case 'r':
                        plain = '\r';
                        break;
                    case 't':
                        plain = '\t';
                        break;
                    default:
                        return false;  // \u and faults: the slow way
                }
                doc.chars.push_back(plain);
                at += 2;
                // The next stretch starts after the escape, so its two source bytes are not copied
                // too.
                run = at;
                continue;
            }
            if (c < 0x80) {
                ++at;
                continue;
            }
            // Moves the cursor over the whole character, whose bytes stay in the current run and
            // are copied with it.
            if (!Utf8Sequence()) return false;
        }
    }

    // One multi-byte UTF-8 character at the cursor, by the ranges of RFC 3629.
    bool Utf8Sequence() {
        // Past the end a byte reads as 0, which lies in none of the continuation ranges, so a
        // character cut off by the end of the text is refused without a length check.
        auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
        auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
        const unsigned b0 = byte(0);
        const unsigned b1 = byte(1);
        size_t length = 0;
        if (in(b0, 0xC2, 0xDF)) {
            length = in(b1, 0x80, 0xBF) ? 2 : 0;
        } else if (b0 == 0xE0) {
            // The narrowed second byte shuts out overlong forms here and after F0, surrogates
            // after ED, and code points above U+10FFFF after F4.
            length = in(b1, 0xA0, 0xBF) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        } else if (in(b0, 0xE1, 0xEC) || in(b0, 0xEE, 0xEF)) {
            length = in(b1, 0x80, 0xBF) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        } else if (b0 == 0xED) {
            length = in(b1, 0x80, 0x9F) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        } else if (b0 == 0xF0) {
            length = in(b1, 0x90, 0xBF) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        } else if (in(b0, 0xF1, 0xF3)) {
            length = in(b1, 0x80, 0xBF) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        } else if (b0 == 0xF4) {
            length = in(b1, 0x80, 0x8F) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        // Zero when no branch matched, which leaves the cursor in place and reports failure.
        at += length;
        return length != 0;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; integers as signed when negative,
    // unsigned otherwise, and as floating when they do not fit.
    bool Number() {
        const size_t begin = at;
        bool integral = true;
        if (Peek() == '-') ++at;
        if (Peek() == '0') {
            // Nothing more is read after a leading zero, so in "01" the 1 is left over and the
            // caller refuses it.
            ++at;
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek())) ++at;
        } else {
            return false;
        }
        if (Peek() == '.') {
            integral = false;
            ++at;
            if (!IsDigit(Peek())) return false;
            while (IsDigit(Peek())) ++at;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++at;
            if (Peek() == '+' || Peek() == '-') ++at;
            if (!IsDigit(Peek())) return false;
            while (IsDigit(Peek())) ++at;
        }
        const char* first = text.data() + begin;
        const char* last = text.data() + at;
        if (integral) {
            if (*first == '-') {
                int64_t value = 0;
                const auto read = std::from_chars(first, last, value);
                // An integer too large for 64 bits fails this test and falls through to the double
                // below: 18446744073709551616, which is 2^64, becomes a Float.
                if (read.ec == std::errc() && read.ptr == last) {
                    const uint32_t node = doc.Add(Kind::Signed);
                    doc.nodes[node].number.signedValue = value;
                    stack.push_back(node);
                    return true;
                }
            } else {
                uint64_t value = 0;
                const auto read = std::from_chars(first, last, value);
                if (read.ec == std::errc() && read.ptr == last) {
                    const uint32_t node = doc.Add(Kind::Unsigned);
                    doc.nodes[node].number.unsignedValue = value;
                    stack.push_back(node);
                    return true;
                }
            }
        }
        double value = 0.0;
        const auto read = std::from_chars(first, last, value);
        // Beyond a double's range either way: nlohmann's parse decides.
        if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value)) return false;
        // A tiny number such as 1e-400 may be read as zero without an error; it is left to
        // nlohmann, while 0.0 and 0e5 are kept.
        if (value == 0.0 && !AllZeroDigits(first, last)) return false;
        const uint32_t node = doc.Add(Kind::Float);
        doc.nodes[node].number.floatValue = value;
        stack.push_back(node);
        return true;
    }

    // Whether the mantissa of a number is zero, so that a zero read from it is exact.
    static bool AllZeroDigits(const char* first, const char* last) {
        // Stops at the exponent, whose digits say nothing about zero: 0e5 is still zero.
        for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') return false;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // '\0' stands for the end of the text. A real zero byte looks the same, but no caller accepts
    // either one, so both end in failure.
    char Peek() const { return at < text.size() ? text[at] : '\0'; }
    void SkipSpace() {
        // An indented text is mostly runs of spaces: eight at a time first.
        constexpr uint64_t eightSpaces = 0x2020202020202020ull;
        for (;;) {
            while (at + 8 <= text.size()) {
                uint64_t word;
                // Copied out because the cursor need not be aligned for a 64-bit read. All eight
                // bytes of the pattern are equal, so byte order does not matter.
                std::memcpy(&word, text.data() + at, 8);
                if (word != eightSpaces) break;
                at += 8;
            }
            if (at >= text.size()) return;
            const char c = text[at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            // After one odd character, such as the newline before an indent, the loop tries whole
            // words again.
            ++at;
        }
    }

    JsonDocument& doc;
    std::string_view text;
    int limit;
    size_t at = 0;
    // Finished nodes whose container is still open; after a successful run just the root remains.
    std::vector<uint32_t> stack;
};

bool JsonDocument::ParseFast(std::string_view text, int maxDepth) {
    // Drops the former content, so Refs and string views taken from it must no longer be used. The
    // new root becomes node 0 again.
    nodes.clear();
    items.clear();
    chars.clear();
    // Offsets are 32 bits; a text that large (no save is) goes the slow way.
    if (text.size() >= (std::numeric_limits<uint32_t>::max() >> 1)) return false;
    // Roughly a node for every twelve bytes of an indented save.
    nodes.reserve(text.size() / 12 + 1);
    // Estimates only: a 1200-byte text reserves 101 nodes and 101 items, and a denser one makes
    // the arrays grow.
    items.reserve(text.size() / 12 + 1);
    chars.reserve(text.size() / 4 + 1);
    Parser parser(*this, text, maxDepth);
    if (parser.Run()) return true;
    // A failed run leaves half-built nodes and bytes behind. They are dropped, so the document is
    // empty and Root must not be read until it is filled again.
    nodes.clear();
    items.clear();
    chars.clear();
    return false;
}

// Copies the value and everything below it depth first and returns its node's index, recursing
// once per level of nesting.
uint32_t JsonDocument::AddValue(const nlohmann::ordered_json& value) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::boolean: {
            const uint32_t node = Add(Kind::Boolean);
            nodes[node].boolean = value.get<bool>();
            return node;
        }
        case Type::number_integer: {
            const uint32_t node = Add(Kind::Signed);
            nodes[node].number.signedValue = value.get<int64_t>();
            return node;
        }
        case Type::number_unsigned: {
            const uint32_t node = Add(Kind::Unsigned);
            nodes[node].number.unsignedValue = value.get<uint64_t>();
            return node;
        }
        case Type::number_float: {
            const uint32_t node = Add(Kind::Float);
            nodes[node].number.floatValue = value.get<double>();
            return node;
        }
        case Type::string:
            return AddString(value.get_ref<const std::string&>());
        case Type::array: {
            const uint32_t node = Add(Kind::Array);
            // Gathered apart from items, because the recursive calls append their own children
            // there and would break up this container's run.
            std::vector<uint32_t> children;
            children.reserve(value.size());
            for (const auto& item : value) children.push_back(AddValue(item));
            nodes[node].first = static_cast<uint32_t>(items.size());
            nodes[node].count = static_cast<uint32_t>(children.size());
            items.insert(items.end(), children.begin(), children.end());
            return node;
        }
        case Type::object: {
            const uint32_t node = Add(Kind::Object);
            std::vector<uint32_t> children;
            children.reserve(2 * value.size());
            for (auto it = value.begin(); it != value.end(); ++it) {
                children.push_back(AddString(it.key()));
                children.push_back(AddValue(it.value()));
            }
            nodes[node].first = static_cast<uint32_t>(items.size());
            // Counts members, not items: {"a":1,"b":2} has a count of 2 and four entries in items.
            nodes[node].count = static_cast<uint32_t>(value.size());
            items.insert(items.end(), children.begin(), children.end());
            return node;
        }
        default:
            return Add(Kind::Null);  // null, and kinds a parse never gives
    }
}

void JsonDocument::From(const nlohmann::ordered_json& value) {
    nodes.clear();
    items.clear();
    chars.clear();
    // The returned index can be ignored: with the arrays just cleared, the root is node 0.
    AddValue(value);
}

}  // namespace engine
