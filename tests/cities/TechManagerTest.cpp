/*
 * Runs TechManager's research rules against a small scene: a panel with one entry per technology
 * and the city the base fixture provides. TechManager keeps its records, entry list and selection
 * in static state, so the fixture builds the panel first, then calls Init and a new-game reset
 * before each test. Points reach a record either directly through InvestInTechnology or through
 * NextTour, which invests the city's production in the selected technology. Completion is followed
 * through to its effects: the log line, the notice, the cleared selection, the offered building
 * and the food capacity. The later tests cover prerequisites, saving and loading, and values
 * outside the table.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cities/CityBuildingFixture.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "ui/BuildingManage.h"
#include "ui/TechnologyEntry.h"

namespace {

using T = Technology;
using Id = CityBuildingBase::BuildingUniqId;

// The order matters: record i of currentTechDevelop must belong to AllTen[i]. Tests that write
// records or saved progress by number rely on it, for example 1 for BasicWeapons, 5 for
// WatchTowers and 9 for Artillery.
const std::vector<T> AllTen{T::OldRuinsScav, T::BasicWeapons,    T::CityWalls, T::Librarys,  T::FarmUpdates,
                            T::WatchTowers,  T::FoodCoservation, T::Alloys,    T::Chemicals, T::Artillery};

// The city of the fixture and a technology panel "Canvas/TechnologyPanel" with one entry
// per technology at "ScrollView/Viewport/Content/Tech<n>/TechButton" (n = the value).
class TechManagerTest : public CityBuildingFixture {
protected:
    // The panel tree has to stand before Init runs, since TechnologyList is expected to hold its
    // ten entries right afterwards. The reset comes last and gives every test records without
    // progress.
    void SetUp() override {
        CityBuildingFixture::SetUp();
        engine::Object* canvas = engine::CreateObject("Canvas");
        panel = engine::CreateObject("TechnologyPanel", canvas);
        // The calls nest from the inside out, so each parent exists before the child that is
        // attached to it.
        engine::Object* content = engine::CreateObject(
            "Content", engine::CreateObject("Viewport", engine::CreateObject("ScrollView", panel)));
        for (T id : AllTen) {
            const int n = static_cast<int>(id);
            engine::Object* slot = engine::CreateObject("Tech" + std::to_string(n), content);
            auto* entry = engine::CreateObject("TechButton", slot)->AddComponent<TechnologyEntry>();
            entry->techID = id;
            // The highlight is a sibling of the button, and the entry only refers to it.
            // Highlight() reads its colour through that reference.
            engine::Object* highlight = engine::CreateObject("Selected", slot);
            highlight->AddComponent<engine::ui::Image>();
            entry->selectGraphicsImage = highlight;
        }
        TechManager::Init();
        TechManager::ResetTechnologyProgressWhenNewGame();
    }

    // Gives nullptr when no live entry carries the id, as for None or Unknown. Highlight() and the
    // button tests use the result unchecked, so they may only ask for one of the ten technologies
    // on the panel.
    static TechnologyEntry* Entry(T id) {
        for (const auto& handle : TechManager::TechnologyList)
            if (TechnologyEntry* entry = handle.Get(); entry && entry->techID == id) return entry;
        return nullptr;
    }
    // Sets the selection on the manager directly instead of through the entry's button, which has
    // a test of its own.
    static void Select(T id) { TechManager::SetSelectWorkingOn(Entry(id), id); }
    static engine::Color Highlight(T id) {
        return Entry(id)->selectGraphicsImage.Get()->GetComponent<engine::ui::Image>()->GetColour();
    }
    // The city's research per turn becomes 20 (town centre) + extra (a library's workers).
    void SetProduction(int extra) {
        while (city->mCityBuildings.size() > 1) city->mCityBuildings.pop_back();
        // The loop before this has cut the list down to its first building, the town centre, so
        // repeated calls do not pile up libraries. SetProduction(0) followed by SetProduction(30)
        // gives 20 + 30 = 50 a turn.
        city->mCityBuildings.push_back(BuildingManage::CreateBuilding(Id::ID_LIBRARY, city));
        city->mCityBuildings.back()->CurrentWorkersCount = extra;
    }
    // A notice on show before the research completes; the new-technology notice has no
    // text of its own and ends it (its dialog tells the news).
    static void OtherNotice() { NotificationText::InformUser(NotificationType::INFO_NO_GOLD, UnitID::INVALID); }
    // Only tells something after OtherNotice() has put a notice on show; with no notice before it,
    // an empty one proves nothing.
    static bool DevelopedNoticeEndedTheOther() { return !NoticeShown() && Notice().empty(); }

    engine::Object* panel = nullptr;
};

TEST_F(TechManagerTest, InitKeepsOneRecordPerTechnologyAndFindsThePanelEntries) {
    // Ten technologies plus one record for Unknown. The size is asserted because the lines below
    // index up to 10.
    ASSERT_EQ(TechManager::currentTechDevelop.size(), 11u);
    for (size_t i = 0; i < AllTen.size(); ++i) {
        EXPECT_EQ(TechManager::currentTechDevelop[i].techId, AllTen[i]);
        EXPECT_FLOAT_EQ(TechManager::currentTechDevelop[i].max, TechManager::GetTechCost(AllTen[i]));
    }
    EXPECT_EQ(TechManager::currentTechDevelop[10].techId, T::Unknown);
    EXPECT_FLOAT_EQ(TechManager::currentTechDevelop[10].max, 9999.0f);
    EXPECT_EQ(TechManager::TechnologyList.size(), 10u);
    EXPECT_FALSE(panel->ActiveSelf());

    // Without the panel research still has its records.
    engine::Destroy(panel);
    // The handle is emptied as well as the object destroyed, so Init has nothing left of the old
    // panel to work with.
    TechManager::TechPanel.Reset();
    engine::LogCapture log;
    TechManager::Init();
    EXPECT_TRUE(log.Contains("TechPanel not found in the scene!"));
    EXPECT_EQ(TechManager::currentTechDevelop.size(), 11u);
}

// Pays each technology in two steps, all but one point and then the last one, so that completion
// is seen to happen at the cost and not before. OldRuinsScav gets 49 and then 1.
TEST_F(TechManagerTest, EveryTechnologyCompletesAtItsCostAndUnlocksItsEffect) {
    struct Case {
        T id;
        float cost;
        // Developed one after the other, with the technology still locked before each of them.
        // With two entries this also shows that the first alone does not open it.
        std::vector<T> needs;
        // Without a value the city must be offered nothing. Chemicals needs BasicWeapons, which
        // offers barracks when paid for, and still expects an empty list, so the case relies on
        // Develop() not adding offers.
        std::optional<Id> offer;
        // The expected capacity after completion, starting from 800. FoodCoservation is the one
        // case that raises it, by 200.
        int foodCapacity;
    };
    const std::vector<Case> cases{
        {T::OldRuinsScav, 50, {}, std::nullopt, 800},
        {T::BasicWeapons, 600, {}, Id::ID_BARRACKS, 800},
        {T::CityWalls, 1000, {T::WatchTowers}, Id::ID_WALLS, 800},
        {T::Librarys, 240, {}, Id::ID_LIBRARY, 800},
        {T::FarmUpdates, 500, {}, std::nullopt, 800},
        {T::WatchTowers, 200, {}, std::nullopt, 800},
        {T::FoodCoservation, 250, {T::FarmUpdates}, std::nullopt, 1000},
        {T::Alloys, 600, {T::OldRuinsScav}, std::nullopt, 800},
        {T::Chemicals, 400, {T::OldRuinsScav, T::BasicWeapons}, std::nullopt, 800},
        {T::Artillery, 700, {T::Chemicals, T::Alloys}, std::nullopt, 800},
    };
    for (const Case& c : cases) {
        const std::string name = TechManager::TechnologyName(c.id);
        SCOPED_TRACE(name);
        TechManager::ResetTechnologyProgressWhenNewGame();
        // The city's offers and food capacity are put back by hand, so that the effect of one
        // round cannot be counted in the next.
        city->mCityAvailableBuildings.clear();
        city->FoodMaxCapacity = 800;
        EXPECT_FLOAT_EQ(TechManager::GetTechCost(c.id), c.cost);
        for (T need : c.needs) {
            EXPECT_TRUE(TechManager::IsTechLocked(c.id));
            Develop(need);
        }
        EXPECT_FALSE(TechManager::IsTechLocked(c.id));

        OtherNotice();
        // The return value is the part of the points that was not used. Nothing is left over here,
        // and the earlier notice must still be on show because the technology is one point short.
        EXPECT_FLOAT_EQ(TechManager::InvestInTechnology(c.id, c.cost - 1.0f), 0.0f);
        EXPECT_FALSE(TechManager::IsTechnologyDeveloped(c.id));
        EXPECT_EQ(Notice(), "Not enough gold.");
        // Capturing starts after the first payment, so the message found below comes from the last
        // point.
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(TechManager::InvestInTechnology(c.id, 1.0f), 0.0f);
        EXPECT_TRUE(TechManager::IsTechnologyDeveloped(c.id));
        EXPECT_FLOAT_EQ(TechManager::GetTechProgress(c.id), c.cost);
        EXPECT_TRUE(log.Contains("Tech " + name + " is developed!"));
        EXPECT_TRUE(DevelopedNoticeEndedTheOther());

        if (c.offer) {
            ASSERT_EQ(city->mCityAvailableBuildings.size(), 1u);
            EXPECT_EQ(city->mCityAvailableBuildings[0]->CreateUnicalID, *c.offer);
        } else {
            EXPECT_TRUE(city->mCityAvailableBuildings.empty());
        }
        EXPECT_EQ(city->FoodMaxCapacity, c.foodCapacity);
    }
    // Artillery's units reach barracks at their next refresh.
    auto barracks = BuildingManage::CreateBuilding(Id::ID_BARRACKS, city);
    // Counts on Artillery being the last case of the table: every round begins with a reset, and
    // no reset follows the final one.
    EXPECT_EQ(barracks->unitsAvailable.size(), 3u);
}

// Follows one selection over several turns at 20 points each: OldRuinsScav stands at 20, then 40,
// and the third turn would make 60 but stops at its cost of 50.
TEST_F(TechManagerTest, TurnsInvestTheCitiesProductionUntilTheSelectionCompletes) {
    SetProduction(0);
    Select(T::OldRuinsScav);
    EXPECT_EQ(Highlight(T::OldRuinsScav), engine::Color::White());
    EXPECT_EQ(Highlight(T::Librarys), engine::Color::Black());
    EXPECT_FALSE(TechManager::PlayerShouldChooseTechnology());

    // A stock far above the cost of 50. Had it been invested, the first turn would have completed
    // the technology instead of leaving it at 20.
    player().SetResource(CommonAssets::TechPoints, 500.0f);
    TechManager::NextTour();
    // The stock itself is never invested.
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::OldRuinsScav), 20.0f);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::TechPoints), 0.0f);
    TechManager::NextTour();
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::OldRuinsScav), 40.0f);
    OtherNotice();
    TechManager::NextTour();
    EXPECT_TRUE(TechManager::IsTechnologyDeveloped(T::OldRuinsScav));
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::OldRuinsScav), 50.0f);
    EXPECT_TRUE(DevelopedNoticeEndedTheOther());
    // Completion takes the selection away, which turns the highlight black again and makes a new
    // choice due.
    EXPECT_EQ(TechManager::SelectedTechnology(), T::None);
    EXPECT_EQ(Highlight(T::OldRuinsScav), engine::Color::Black());
    EXPECT_TRUE(TechManager::PlayerShouldChooseTechnology());

    // 50 a turn develop it in one turn; the excess of a turn goes nowhere.
    TechManager::ResetTechnologyProgressWhenNewGame();
    SetProduction(30);
    Select(T::OldRuinsScav);
    TechManager::NextTour();
    EXPECT_TRUE(TechManager::IsTechnologyDeveloped(T::OldRuinsScav));
    // Looks at the other nine records, since points carried over from the finished technology
    // would show up in one of them.
    for (T other : AllTen) {
        if (other != T::OldRuinsScav) {
            EXPECT_FLOAT_EQ(TechManager::GetTechProgress(other), 0.0f);
        }
    }
}

// Reaches the same turn step through the player's own update instead of calling NextTour directly.
// The fixture's city yields 20.
TEST_F(TechManagerTest, TheHumanPlayersTurnRunsTheResearch) {
    Select(T::WatchTowers);
    player().NextTourUpdate();
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::WatchTowers), 20.0f);
}

// The 25 points of the idle turn must be gone and not saved up: after the second turn Librarys has
// 25, not 50.
TEST_F(TechManagerTest, ATurnWithNothingSelectedKeepsNoPoints) {
    SetProduction(5);
    ASSERT_TRUE(TechManager::PlayerShouldChooseTechnology());
    TechManager::NextTour();
    // Goes over all eleven records, so points put on Unknown would be noticed too.
    for (const auto& record : TechManager::currentTechDevelop) EXPECT_FLOAT_EQ(record.progressState, 0.0f);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::TechPoints), 0.0f);
    Select(T::Librarys);
    TechManager::NextTour();
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::Librarys), 25.0f);
}

// With 650 of 700 already paid, an investment of 700 uses 50 and hands 650 back.
TEST_F(TechManagerTest, PointsBeyondTheCostAreLost) {
    // Both prerequisites are developed first, so Artillery is open when the points arrive.
    Develop(T::Chemicals);
    Develop(T::Alloys);
    TechManager::currentTechDevelop[9].progressState = 650.0f;
    EXPECT_FLOAT_EQ(TechManager::InvestInTechnology(T::Artillery, 700.0f), 650.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::Artillery), 700.0f);
}

TEST_F(TechManagerTest, ASliverBelowTheCostCountsAsDevelopedWithItsDevelopedHandling) {
    // Within 0.001 of the cost is developed, and so it unlocks, tells and clears the choice
    // like a full investment; just outside it is still being researched.
    struct Case {
        // How far the progress ends below the cost of 600 once the turn's 20 points are in.
        float shortBy;
        bool developed;
    };
    // With 0.0005 the record starts at 579.9995 and ends at 599.9995, inside the 0.001 margin.
    // With 0.01 it ends at 599.99 and stays open. A float near 600 has steps of about 0.00006,
    // fine enough to keep these apart.
    for (const Case& c : std::vector<Case>{{0.0005f, true}, {0.0f, true}, {0.01f, false}}) {
        SCOPED_TRACE(c.shortBy);
        TechManager::ResetTechnologyProgressWhenNewGame();
        city->mCityAvailableBuildings.clear();
        SetProduction(0);  // 20 a turn
        // BasicWeapons, one turn from its cost.
        TechManager::currentTechDevelop[1].progressState = 600.0f - 20.0f - c.shortBy;
        Select(T::BasicWeapons);
        OtherNotice();
        engine::LogCapture log;
        TechManager::NextTour();
        EXPECT_EQ(TechManager::IsTechnologyDeveloped(T::BasicWeapons), c.developed);
        EXPECT_EQ(log.Contains("Tech BasicWeapons is developed!"), c.developed);
        if (c.developed) {
            EXPECT_TRUE(DevelopedNoticeEndedTheOther());
        } else {
            EXPECT_EQ(Notice(), "Not enough gold.");
        }
        // The unfinished case must keep its selection, so that the next turn goes on with it.
        EXPECT_EQ(TechManager::SelectedTechnology(), c.developed ? T::None : T::BasicWeapons);
        ASSERT_EQ(city->mCityAvailableBuildings.size(), c.developed ? 1u : 0u);
        if (c.developed) {
            // Asks for the full cost and not just for something near it: EXPECT_FLOAT_EQ allows
            // about 0.00024 at 600, so a record left at 599.9995 would fail.
            EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::BasicWeapons), 600.0f);
            EXPECT_EQ(city->mCityAvailableBuildings[0]->CreateUnicalID, Id::ID_BARRACKS);
        }
    }
}

TEST_F(TechManagerTest, LocksFollowThePrerequisites) {
    struct Case {
        T id;
        std::vector<T> developed;
        bool locked;
    };
    // None counts as open and Unknown stays locked even with all ten developed. The technologies
    // with two prerequisites are tried with each one alone as well as with both.
    const std::vector<Case> cases{
        {T::OldRuinsScav, {}, false},
        {T::None, {}, false},
        {T::CityWalls, {}, true},
        {T::CityWalls, {T::WatchTowers}, false},
        {T::FoodCoservation, {T::FarmUpdates}, false},
        {T::Alloys, {}, true},
        {T::Chemicals, {T::OldRuinsScav}, true},
        {T::Chemicals, {T::BasicWeapons}, true},
        {T::Chemicals, {T::OldRuinsScav, T::BasicWeapons}, false},
        {T::Artillery, {T::Chemicals}, true},
        {T::Artillery, {T::Alloys}, true},
        {T::Artillery, {T::Chemicals, T::Alloys}, false},
        {T::Unknown, AllTen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TechManager::TechnologyName(c.id) + " with " + std::to_string(c.developed.size()));
        TechManager::ResetTechnologyProgressWhenNewGame();
        // Prerequisites are completed without their own, as with Chemicals and Alloys for
        // Artillery. The lock therefore looks one step back and does not follow the whole chain.
        for (T id : c.developed) Develop(id);
        EXPECT_EQ(TechManager::IsTechLocked(c.id), c.locked);
    }
}

TEST_F(TechManagerTest, ALockedOrDevelopedEntryIgnoresItsButton) {
    Entry(T::Artillery)->SelectTechnology();
    EXPECT_EQ(TechManager::SelectedTechnology(), T::None);
    Develop(T::Librarys);
    Entry(T::Librarys)->SelectTechnology();
    EXPECT_EQ(TechManager::SelectedTechnology(), T::None);
    // An open technology as the counterpart: without it the test would also pass if the button did
    // nothing at all.
    Entry(T::FarmUpdates)->SelectTechnology();
    EXPECT_EQ(TechManager::SelectedTechnology(), T::FarmUpdates);
}

// The eleventh record, Unknown, is still without progress at this point and must not make a choice
// due.
TEST_F(TechManagerTest, NoChoiceIsDueOnceAllTenAreDeveloped) {
    for (T id : AllTen) Develop(id);
    EXPECT_FALSE(TechManager::PlayerShouldChooseTechnology());
}

TEST_F(TechManagerTest, SaveAndLoadKeepProgressAndSelection) {
    TechManager::currentTechDevelop[0].progressState = 12.5f;
    TechManager::currentTechDevelop[9].progressState = 300.0f;
    Select(T::FarmUpdates);
    SaveData data;
    // Slot 50 belongs to no record. Save has to leave its value alone and keep the array at 100
    // entries.
    data.mTechnologyData.techProgress[50] = 7.0f;
    TechManager::Save(data);
    EXPECT_EQ(data.mTechnologyData.techProgress.size(), 100u);
    EXPECT_FLOAT_EQ(data.mTechnologyData.techProgress[0], 12.5f);
    EXPECT_FLOAT_EQ(data.mTechnologyData.techProgress[9], 300.0f);
    EXPECT_FLOAT_EQ(data.mTechnologyData.techProgress[50], 7.0f);
    EXPECT_EQ(data.mTechnologyData.currentSelectedTech, 5);

    // Clears the live state, so the values checked below can only come from the saved data.
    TechManager::ResetTechnologyProgressWhenNewGame();
    TechManager::Load(data);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::OldRuinsScav), 12.5f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::Artillery), 300.0f);
    EXPECT_EQ(TechManager::SelectedTechnology(), T::FarmUpdates);

    // Nothing selected is written as 0.
    TechManager::SetSelectWorkingOn(nullptr, T::None);
    TechManager::Save(data);
    EXPECT_EQ(data.mTechnologyData.currentSelectedTech, 0);
}

// A saved -1 or 0 means no selection and is accepted silently, while 42 matches no entry and is
// logged as an error. All three end with None.
TEST_F(TechManagerTest, LoadingASavedSelectionThatIsNoneOrUnknown) {
    struct Case {
        int saved;
        bool error;
    };
    for (const Case& c : std::vector<Case>{{-1, false}, {0, false}, {42, true}}) {
        SCOPED_TRACE(c.saved);
        // Selects something first, so that None afterwards shows that Load cleared it.
        Select(T::Librarys);
        SaveData data;
        data.mTechnologyData.currentSelectedTech = c.saved;
        engine::LogCapture log;
        TechManager::Load(data);
        EXPECT_EQ(TechManager::SelectedTechnology(), T::None);
        EXPECT_EQ(log.Contains("Saved selected technology not found in TechnologyList! ID: 42"), c.error);
    }
}

TEST_F(TechManagerTest, AShortProgressArrayIsPaddedNotReadPastItsEnd) {
    SaveData data;
    data.mTechnologyData.techProgress = {50.0f, 100.0f, 3.0f};
    // WatchTowers lies beyond the three saved values. Its old 99 must become 0 on loading and not
    // stay behind.
    TechManager::currentTechDevelop[5].progressState = 99.0f;
    TechManager::Load(data);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::OldRuinsScav), 50.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::CityWalls), 3.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::WatchTowers), 0.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::Unknown), 0.0f);

    // Saving into the same shortened data must bring the array back to its full 100 entries.
    TechManager::Save(data);
    ASSERT_EQ(data.mTechnologyData.techProgress.size(), 100u);
    EXPECT_FLOAT_EQ(data.mTechnologyData.techProgress[0], 50.0f);
    EXPECT_FLOAT_EQ(data.mTechnologyData.techProgress[10], 0.0f);
}

// Loads damaged progress first, then checks which saved selections survive.
TEST_F(TechManagerTest, LoadingBringsProgressIntoItsRangeAndDropsAClosedSelection) {
    // Progress outside 0..cost (a damaged or edited file) is clamped, not a number is none.
    SaveData data;
    std::vector<float>& progress = data.mTechnologyData.techProgress;
    progress[0] = 75.0f;                                    // OldRuinsScav costs 50
    progress[1] = -30.0f;                                   // BasicWeapons
    // Comparisons with NaN are false, so a plain clamp to 0..cost may let it through; it needs
    // handling of its own.
    progress[3] = std::numeric_limits<float>::quiet_NaN();  // Librarys
    progress[4] = 120.0f;                                   // FarmUpdates: sound, kept
    progress[10] = 1.0e9f;                                  // Unknown costs 9999
    TechManager::Load(data);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::OldRuinsScav), 50.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::BasicWeapons), 0.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::Librarys), 0.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::FarmUpdates), 120.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(T::Unknown), 9999.0f);

    // A saved selection is kept only while it can still be researched.
    struct Case {
        const char* name;
        T saved;
        std::vector<float> progress;  // entries 0.. of the saved array
        T selected;
    };
    // The selection can only be judged once all progress is loaded: CityWalls is kept because
    // entry 5 gives WatchTowers its full 200. In the Artillery case entry 7 completes Alloys, but
    // Chemicals is still at 0.
    const std::vector<Case> cases{
        {"open: kept", T::FarmUpdates, {0, 0, 0, 0, 120.0f}, T::FarmUpdates},
        {"developed: dropped", T::FarmUpdates, {0, 0, 0, 0, 500.0f}, T::None},
        {"a sliver below the cost is developed: dropped", T::FarmUpdates, {0, 0, 0, 0, 499.9995f}, T::None},
        {"locked (no WatchTowers): dropped", T::CityWalls, {0, 0, 10.0f}, T::None},
        {"unlocked by its saved prerequisite: kept", T::CityWalls, {0, 0, 10.0f, 0, 0, 200.0f}, T::CityWalls},
        {"Artillery with one of two prerequisites: dropped", T::Artillery, {50, 0, 0, 0, 0, 0, 0, 600.0f}, T::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData saved;
        for (size_t i = 0; i < c.progress.size(); ++i) saved.mTechnologyData.techProgress[i] = c.progress[i];
        saved.mTechnologyData.currentSelectedTech = static_cast<int>(c.saved);
        // Librarys is the expected result of no case, so a selection left over from before the
        // load would be noticed.
        Select(T::Librarys);
        TechManager::Load(saved);
        EXPECT_EQ(TechManager::SelectedTechnology(), c.selected);
    }
}

TEST_F(TechManagerTest, TextsCostsAndValuesOutsideTheTable) {
    EXPECT_EQ(TechManager::GetTechName(T::Artillery), "Artillery");
    // The returned text need not match the enumerator, so the two must not be used in place of
    // each other.
    EXPECT_EQ(TechManager::GetTechName(T::Chemicals), "Fertilizers");
    EXPECT_EQ(TechManager::GetTechName(T::None), "None");
    EXPECT_EQ(TechManager::GetTechDescription(T::None), "None");
    EXPECT_EQ(TechManager::GetTechName(T::Unknown), "Unknown Technology");
    EXPECT_EQ(TechManager::GetTechBonus(T::Unknown), "Unknown Technology");
    EXPECT_FLOAT_EQ(TechManager::GetTechCost(T::None), 0.0f);
    EXPECT_FLOAT_EQ(TechManager::GetTechCost(T::Unknown), 9999.0f);

    // A value with no enumerator and no record. Lookups fall back to the Unknown texts and cost,
    // and an investment hands back all 5 points because there is nothing to put them on.
    const auto odd = static_cast<T>(42);
    engine::LogCapture log;
    EXPECT_EQ(TechManager::GetTechName(odd), "Unknown Technology");
    EXPECT_FLOAT_EQ(TechManager::GetTechCost(odd), 9999.0f);
    EXPECT_TRUE(TechManager::IsTechLocked(odd));
    EXPECT_TRUE(log.Contains("Unknown technology: 42"));
    EXPECT_FALSE(TechManager::IsTechnologyDeveloped(odd));
    EXPECT_FLOAT_EQ(TechManager::GetTechProgress(odd), 0.0f);
    EXPECT_FLOAT_EQ(TechManager::InvestInTechnology(odd, 5.0f), 5.0f);
    EXPECT_TRUE(log.Contains("Tech not found in currentTechDevelop list!"));
    // Unknown has a record but can never be completed by a turn's points.
    EXPECT_FALSE(TechManager::IsTechnologyDeveloped(T::Unknown));
}

}  // namespace
