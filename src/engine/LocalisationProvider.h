#pragma once

#include <memory>
#include <string>

#include "engine/Locale.h"
#include "engine/LocalisationLookup.h"

namespace engine {

// Where the localisation service gets its texts: the table files in play, a test double
// that holds lookups open in tests.
class LocalisationProvider {
public:
    virtual ~LocalisationProvider() = default;
    virtual std::shared_ptr<LocalisationLookup> Lookup(const Locale& locale, const std::string& table,
                                                       const std::string& key) = 0;
};

}  // namespace engine
