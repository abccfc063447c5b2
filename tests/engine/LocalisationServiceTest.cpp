/*
 * Checks how the static LocalisationService selects a locale, reports changes of it and answers
 * text lookups. A lookup goes through the service to its current provider and comes back as an
 * object that is polled with IsDone or given a completion handler. When it finishes depends on the
 * provider: at once, on the next App::Step, or when the test says so. Locale and provider are
 * shared static state, so a test sets them before it asks for text; those that select no locale
 * count on starting in English.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/LocalisationFileProvider.h"
#include "engine/LocalisationManualProvider.h"
#include "engine/LocalisationService.h"
#include "engine/Log.h"

namespace {

using engine::LocalisationService;

class LocalisationServiceTest : public EngineTest {};

TEST_F(LocalisationServiceTest, EnglishAndPolishAreOfferedAndEnglishIsSelectedAtStart) {
    const auto& locales = LocalisationService::AvailableLocales();
    ASSERT_EQ(locales.size(), 2u);
    EXPECT_EQ(locales[0].code, "en");
    EXPECT_EQ(locales[1].code, "pl");
    EXPECT_NE(locales[0].IdentifierText(), locales[1].IdentifierText());
    ASSERT_NE(LocalisationService::SelectedLocale(), nullptr);
    EXPECT_EQ(LocalisationService::SelectedLocale()->code, "en");
}

TEST_F(LocalisationServiceTest, LocaleChangedEventRunsOnlyOnARealChange) {
    std::vector<std::string> seen;
    // The handler holds a reference to the local list, so it is unsubscribed before the test ends.
    // Of the calls below only two are recorded: "en" is already selected, the second "pl" changes
    // nothing, "xx" is not an offered locale, and the last "en" comes after Unsubscribe. Clearing
    // passes a null locale, noted as "none".
    int id = LocalisationService::SubscribeLocaleChanged(
        [&](const engine::Locale* locale) { seen.push_back(locale ? locale->code : "none"); });
    LocalisationService::SelectLocale("en");
    LocalisationService::SelectLocale("pl");
    LocalisationService::SelectLocale("pl");
    LocalisationService::SelectLocale("xx");
    LocalisationService::ClearSelectedLocale();
    LocalisationService::Unsubscribe(id);
    LocalisationService::SelectLocale("en");
    EXPECT_EQ(seen, (std::vector<std::string>{"pl", "none"}));
}

TEST_F(LocalisationServiceTest, TableFilesAnswerAtOnceAndKeepLeadingBlanks) {
    struct Case {
        const char* locale;
        const char* table;
        const char* key;
        bool succeeded;
        const char* text;
    };
    const std::vector<Case> cases{
        {"en", "LocTab", "YES", true, "Yes"},          {"pl", "LocTab", "YES", true, "Tak"},
        {"en", "LocTab", "FoodWord1", true, " food."}, {"pl", "TchTable", "Tech10Title", true, "Artyleria"},
        {"en", "LocTab", "NoSuchKey", false, ""},      {"en", "yes", "YES", false, ""},  // no such table
    };
    // Must exist before the loop, as the lookup in the missing table logs its message there.
    engine::LogCapture log;
    for (const auto& c : cases) {
        LocalisationService::SelectLocale(c.locale);
        auto lookup = LocalisationService::GetEntryAsync(c.table, c.key);
        // No frame is stepped here, so a failed lookup too must be finished on return, with empty
        // text.
        ASSERT_TRUE(lookup->IsDone()) << c.key;
        EXPECT_EQ(lookup->Succeeded(), c.succeeded) << c.key;
        EXPECT_EQ(lookup->Text(), c.text) << c.key;
    }
    EXPECT_TRUE(log.Contains("Localisation table not found"));
}

TEST_F(LocalisationServiceTest, WithNoLocaleSelectedALookupFailsAtOnce) {
    LocalisationService::ClearSelectedLocale();
    auto lookup = LocalisationService::GetEntryAsync("LocTab", "YES");
    EXPECT_TRUE(lookup->IsDone());
    EXPECT_FALSE(lookup->Succeeded());
}

TEST_F(LocalisationServiceTest, NextFrameCompletionArrivesAtTheStartOfTheNextFrame) {
    LocalisationService::SetProvider(
        std::make_shared<engine::LocalisationFileProvider>(engine::LocalisationFileProvider::Completion::NextFrame));
    auto lookup = LocalisationService::GetEntryAsync("LocTab", "NO");
    std::vector<std::string> done;
    lookup->OnCompleted([&](const engine::LocalisationLookup& l) { done.push_back(l.Text()); });
    EXPECT_FALSE(lookup->IsDone());
    engine::App::Step(0.016f);
    EXPECT_TRUE(lookup->Succeeded());
    EXPECT_EQ(done, (std::vector<std::string>{"No"}));
    // A handler given to a finished lookup runs at once.
    lookup->OnCompleted([&](const engine::LocalisationLookup& l) { done.push_back("again"); });
    // No second step was needed for the added entry.
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(LocalisationServiceTest, TheTestDoubleHoldsLookupsUntilTheTestCompletesThem) {
    auto manual = std::make_shared<engine::LocalisationManualProvider>();
    LocalisationService::SetProvider(manual);
    // The table file has "Yes" for this key, so "Aye" below shows that a text set by hand wins
    // over the file.
    manual->SetText("en", "LocTab", "YES", "Aye");
    auto first = LocalisationService::GetEntryAsync("LocTab", "YES");
    auto second = LocalisationService::GetEntryAsync("LocTab", "NO");
    auto third = LocalisationService::GetEntryAsync("LocTab", "Missing");
    // A passing frame completes nothing with this provider; even the missing key stays pending.
    engine::App::Step(0.016f);
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(manual->PendingCount(), 3u);
    // Completes the oldest lookup only: the first is done, the second still waits.
    EXPECT_TRUE(manual->CompleteNext());
    EXPECT_EQ(first->Text(), "Aye");
    EXPECT_FALSE(second->IsDone());
    manual->CompleteAll();
    EXPECT_EQ(second->Text(), "No");  // from the table file
    EXPECT_TRUE(third->IsDone());
    EXPECT_FALSE(third->Succeeded());
    // With nothing left pending it returns false.
    EXPECT_FALSE(manual->CompleteNext());
}

}  // namespace
