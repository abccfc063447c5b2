/*
 * Follows a text lookup from the first call, through the table service, into the cache. A call
 * that the cache can't answer asks the service and returns the fallback, or the key if there is
 * none, until the table's text has arrived. A provider completed by hand makes the time before and
 * after that arrival visible, and its lookup count shows when the cache was used. The cache and
 * the selected locale are static, and a change of locale has to empty the cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/LocalisationManualProvider.h"
#include "engine/LocalisationService.h"
#include "engine/Log.h"
#include "ui/LanguageChange.h"
#include "ui/Localization.h"

namespace {

using engine::LocalisationService;

// Lookups stay open until the test completes them, as a slow table load would.
class LocalizationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The provider is a member built along with the fixture, and GoogleTest makes a new
        // fixture for each test, so the lookup count starts from zero.
        LocalisationService::SetProvider(service);
    }
    std::shared_ptr<engine::LocalisationManualProvider> service =
        std::make_shared<engine::LocalisationManualProvider>();
};

TEST_F(LocalizationTest, FallbackWhileTheLookupRunsThenTheTablesText) {
    // The fallback "Yes?" differs from the table's "Yes" on purpose, so the result tells which of
    // the two answered.
    EXPECT_EQ(Localization::Get("YES", "Yes?"), "Yes?");
    EXPECT_EQ(Localization::Get("YES", "Yes?"), "Yes?");  // still running: asked again
    service->CompleteAll();
    EXPECT_EQ(Localization::Get("YES", "Yes?"), "Yes");
    // Technology texts come from a table of their own, so this starts a new lookup and needs a
    // CompleteAll of its own.
    EXPECT_EQ(Localization::GetTech("Tech4Title", "Lib"), "Lib");
    service->CompleteAll();
    EXPECT_EQ(Localization::GetTech("Tech4Title", "Lib"), "Library");
    int lookups = service->LookupCount();
    EXPECT_EQ(Localization::Get("YES", "Yes?"), "Yes");
    EXPECT_EQ(service->LookupCount(), lookups);  // answered from the cache
}

TEST_F(LocalizationTest, WhatACallAnswersWithoutATableText) {
    struct Case {
        const char* name;
        std::string key;
        // No fallback is not the same as an empty one: with nullopt the key itself is the answer,
        // so "NO" gives "NO".
        std::optional<std::string_view> fallback;
        bool complete;  // let the lookup finish before asking again
        std::string expected;
        // The total for both calls. An empty key never reaches the service, hence 0.
        int lookups;
    };
    const std::vector<Case> cases{
        // Each call while the lookup runs asks the service again.
        {"no fallback while running", "NO", std::nullopt, false, "NO", 2},
        {"empty key", "", "Fallback", false, "Fallback", 0},
        {"empty key, no fallback", "", std::nullopt, false, "", 0},
        {"missing key", "NoSuchKey", "Fallback", true, "Fallback", 2},
        {"missing key, no fallback", "NoSuchKey", std::nullopt, true, "NoSuchKey", 2},
    };
    for (const auto& c : cases) {
        // Each case starts from a reset app and a provider of its own, so that neither cached
        // texts nor lookups of the case before are counted.
        engine::App::ResetForTests();
        auto fresh = std::make_shared<engine::LocalisationManualProvider>();
        LocalisationService::SetProvider(fresh);
        std::string first = Localization::Get(c.key, c.fallback);
        if (c.complete) fresh->CompleteAll();
        std::string second = Localization::Get(c.key, c.fallback);
        EXPECT_EQ(first, c.expected) << c.name;
        EXPECT_EQ(second, c.expected) << c.name;
        // A failed lookup is not cached, so the second call asks again.
        EXPECT_EQ(fresh->LookupCount(), c.lookups) << c.name;
    }
}

TEST_F(LocalizationTest, KeysDifferingOnlyInCaseShareOneCacheEntry) {
    // Gives the second spelling a text of its own. If the cache told the two spellings apart,
    // asking for "Yes" below would not return the text fetched for "YES".
    service->SetText("en", "LocTab", "Yes", "yes (lower-case key)");
    Localization::Get("YES", "Yes");
    service->CompleteAll();
    EXPECT_EQ(Localization::Get("YES", "x"), "Yes");
    EXPECT_EQ(Localization::Get("Yes", "x"), "Yes");  // the first fetched answers both
    EXPECT_EQ(Localization::s_cache.size(), 1u);
    // Table and locale are part of the cache key, so the same word in another table or language
    // has its own entry.
    EXPECT_EQ(Localization::s_cache.begin()->first, "LocTab|English (en)|YES");
}

TEST_F(LocalizationTest, ALookupFinishedAfterALanguageChangeIsDropped) {
    EXPECT_EQ(Localization::Get("YES", "Yes"), "Yes");
    Localization::SetLocaleByIndex(1);
    service->CompleteAll();  // the English answer arrives late
    // This is the line that proves the drop. The fallback and the English text are both "Yes", so
    // the result of the next call alone could not show that the late answer was thrown away.
    EXPECT_TRUE(Localization::s_cache.empty());
    EXPECT_EQ(Localization::Get("YES", "Yes"), "Yes");  // a new lookup, in Polish
    service->CompleteAll();
    EXPECT_EQ(Localization::Get("YES", "Yes"), "Tak");
}

TEST_F(LocalizationTest, ChangingTheLocaleThroughTheServiceEmptiesTheCache) {
    Localization::Get("NO", "No");
    service->CompleteAll();
    ASSERT_EQ(Localization::s_cache.size(), 1u);
    // The change goes to the service and not through Localization, yet the cache is emptied.
    // Localization must therefore notice locale changes made elsewhere.
    LocalisationService::SelectLocale("pl");
    EXPECT_TRUE(Localization::s_cache.empty());
    Localization::Get("NO", "No");
    service->CompleteAll();
    EXPECT_EQ(Localization::Get("NO", "No"), "Nie");
}

TEST_F(LocalizationTest, AnInvalidLocaleIndexWarnsOnceAndChangesNothing) {
    Localization::Get("NO", "No");
    service->CompleteAll();
    // The valid indices are 0 for English and 1 for Polish, so 2 is the first one past the end.
    // Each index gets its own log capture, so the count of one line holds for every call.
    for (int index : {-1, 2, 100}) {
        engine::LogCapture log;
        Localization::SetLocaleByIndex(index);
        EXPECT_EQ(log.Lines().size(), 1u) << index;
        EXPECT_TRUE(log.Contains("Localization: invalid locale index")) << index;
        EXPECT_EQ(LocalisationService::SelectedLocale()->code, "en") << index;
        EXPECT_EQ(Localization::s_cache.size(), 1u) << index;
    }
}

TEST_F(LocalizationTest, WithNoLocaleTheCacheKeySaysDefault) {
    LocalisationService::ClearSelectedLocale();
    EXPECT_EQ(Localization::CacheKey("LocTab", "YES"), "LocTab|default|YES");
    EXPECT_EQ(Localization::Get("YES", "Yes"), "Yes");
    // -1 stands for no selected language, as 0 is already English.
    EXPECT_EQ(LanguageChange::GetCurrentLanguage(), -1);
}

TEST_F(LocalizationTest, LanguageChangeLogsAndSelectsByIndex) {
    engine::LogCapture log;
    LanguageChange::ChangeLanguage(1);
    EXPECT_TRUE(log.Contains("Language changed to: 1"));
    EXPECT_EQ(LanguageChange::GetCurrentLanguage(), 1);
    LanguageChange::ChangeLanguage(0);
    EXPECT_EQ(LanguageChange::GetCurrentLanguage(), 0);
}

// In play the tables are read at once, so the first call already has the text.
class LocalizationInPlayTest : public EngineTest {};

TEST_F(LocalizationInPlayTest, TheTableFilesAnswerTheFirstCall) {
    Localization::SetLocaleByIndex(1);
    EXPECT_EQ(Localization::Get("Winter", "Winter"), "Zima");
    // The leading space belongs to the text, in the table as in the fallback, and must not be
    // trimmed.
    EXPECT_EQ(Localization::Get("FoodWord1", " food."), " żywności.");
    EXPECT_EQ(Localization::GetTech("Tech1Title", "Old Ruins Scavenging"), "Przeszukiwanie ruin");
}

}  // namespace
