/*
 * Checks the translation tables on disk against the game's sources and against each other, without
 * starting the game. A regular expression collects the lookups written with literal keys, the
 * lists in LocalizationKeys add further keys, and each table is read as one flat JSON object of
 * texts. The tests then compare keys, placeholders and English fallbacks. The sources are read
 * while the tests run, from the src folder beside the asset folder, so the source tree has to be
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/LocalisationService.h"
#include "ui/Localization.h"
#include "ui/LocalizationKeys.h"

namespace {

namespace fs = std::filesystem;

const std::string AssetDir = TARNHOLLOW_ASSET_DIR;

// A file that can't be opened is reported and gives an empty table, so callers go on and also
// report its keys as missing. Broken JSON or a value that is not a string throws, which ends the
// test as failed.
std::map<std::string, std::string> ReadTable(const std::string& table, const std::string& locale) {
    std::ifstream in(AssetDir + "/localization/" + table + "." + locale + ".json");
    EXPECT_TRUE(in) << table << "." << locale;
    std::map<std::string, std::string> entries;
    if (!in) return entries;
    nlohmann::json json = nlohmann::json::parse(in);
    for (auto& [key, value] : json.items()) entries[key] = value.get<std::string>();
    return entries;
}

struct Use {
    std::string key;
    std::string fallback;  // empty when not a plain literal
    std::string where;
};

// Every Localization::Get("KEY", ...) and GetTech("KEY", ...) written with a literal key
// in the game's sources, with its fallback when that is a plain literal too.
std::map<std::string, std::vector<Use>> LiteralUses() {
    std::map<std::string, std::vector<Use>> uses{{"LocTab", {}}, {"TchTable", {}}};
    // Group 1 is the function, 2 the key, 3 a literal fallback together with the closing bracket,
    // and 4 the text between its quotes. Get("YES", "Yes?") gives YES and Yes?. In Get("YES", "a"
    // + b) no bracket follows the literal, so group 3 stays unmatched and only the key is kept.
    // Escapes in group 4 remain as typed in the source.
    const std::regex call(R"re(Localization::(Get|GetTech)\(\s*"([^"]+)"\s*,\s*("((?:[^"\\]|\\.)*)"\s*\))?)re");
    for (const auto& entry : fs::recursive_directory_iterator(AssetDir + "/../src")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loop. Holding the whole file also lets a call that is broken over several lines match.
        std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
            const auto& m = *it;
            std::string table = m[1] == "Get" ? "LocTab" : "TchTable";
            uses[table].push_back(
                {m[2], m[3].matched ? std::string(m[4]) : std::string(), entry.path().filename().string()});
        }
    }
    return uses;
}

// A set, so order and repeats don't count: "{1} of {0}, {0}" gives {0} and {1}. Translations may
// therefore move placeholders about. Only plain numbers in braces are recognised.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    const std::regex placeholder(R"(\{\d+\})");
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
    return found;
}

TEST(LocalisationDataTest, EveryKeyTheGameUsesIsInEveryTableOfEveryLocale) {
    auto literal = LiteralUses();
    ASSERT_FALSE(literal["LocTab"].empty()) << "the source scan found no lookups";
    std::map<std::string, std::set<std::string>> needed;
    for (auto key : LocalizationKeys::LocTab()) needed["LocTab"].insert(std::string(key));
    for (const auto& key : LocalizationKeys::TchTable()) needed["TchTable"].insert(key);
    for (const auto& [table, list] : literal)
        for (const auto& use : list) needed[table].insert(use.key);
    // Counts the listed and the literal keys together, each once. A new technology text, or a
    // GetTech key that is not in the list, changes the number, which then has to be updated here.
    EXPECT_EQ(needed["TchTable"].size(), 30u);

    for (const auto& locale : engine::LocalisationService::AvailableLocales())
        for (const auto& [table, keys] : needed) {
            auto entries = ReadTable(table, locale.code);
            for (const auto& key : keys) {
                auto it = entries.find(key);
                EXPECT_NE(it, entries.end()) << key << " missing from " << table << "." << locale.code;
                // Empty texts are refused in the general table only; a technology text may be
                // empty.
                if (it != entries.end() && table == "LocTab") {
                    EXPECT_FALSE(it->second.empty()) << key << " is empty in " << table << "." << locale.code;
                }
            }
        }
}

TEST(LocalisationDataTest, EveryLocaleHasTheSameKeysAndPlaceholders) {
    for (const char* table : {"LocTab", "TchTable"}) {
        auto english = ReadTable(table, "en");
        for (const auto& locale : engine::LocalisationService::AvailableLocales()) {
            auto other = ReadTable(table, locale.code);
            for (const auto& [key, text] : english) {
                auto it = other.find(key);
                if (it == other.end()) {
                    ADD_FAILURE() << key << " missing from " << table << "." << locale.code;
                    // Goes on to the next key, since there is no entry whose placeholders could be
                    // read.
                    continue;
                }
                auto wanted = Placeholders(text);
                auto have = Placeholders(it->second);
                for (const auto& p : wanted)
                    EXPECT_TRUE(have.count(p)) << p << " of " << key << " missing in " << locale.code;
            }
            // The loop above finds keys that a locale lacks; this one finds those it has beyond
            // the English table.
            for (const auto& [key, text] : other)
                EXPECT_TRUE(english.count(key)) << key << " only in " << table << "." << locale.code;
        }
    }
}

// The general English table is what the code's fallbacks say, so English reads the same
// whether or not the table has loaded. (The technology texts have only placeholder
// fallbacks; their table holds the real descriptions.)
TEST(LocalisationDataTest, EnglishTextsAreTheFallbacksInTheCode) {
    auto literal = LiteralUses();
    {
        const auto& list = literal["LocTab"];
        auto english = ReadTable("LocTab", "en");
        for (const auto& use : list) {
            // A fallback with a backslash can't be compared directly: a line break is two
            // characters in the source text but one in the parsed table. Lookups without a
            // captured fallback have nothing to compare.
            if (use.fallback.empty() || use.fallback.find('\\') != std::string::npos) continue;
            auto it = english.find(use.key);
            if (it == english.end()) continue;  // reported by the test above
            EXPECT_EQ(it->second, use.fallback) << use.key << " in " << use.where;
        }
    }
}

}  // namespace
