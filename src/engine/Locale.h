#pragma once

#include <string>

namespace engine {

// A language the texts are offered in: a code ("en", "pl") that names its table files,
// and the language's own name.
struct Locale {
    std::string code;
    std::string name;

    // The identifier's text form, e.g. "English (en)": differs between locales and stays
    // the same for one.
    std::string IdentifierText() const { return name + " (" + code + ")"; }
    bool operator==(const Locale& other) const { return code == other.code; }
};

}  // namespace engine
