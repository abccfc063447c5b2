/*
 * Plays small events of a game through the same calls the game uses, then reads the static labels
 * and panels to see whether they followed. The fixture starts a new small world before each test
 * and keeps the player's first city, which two of the tests act on. Each test first asserts what
 * the panel shows, then triggers one change, and afterwards compares without calling a panel
 * update itself, so any refresh has to come from the change.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "NewGameScene.h"
#include "cities/CityBuildingBase.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "map/CommonAssets.h"
#include "ui/CityMenu.h"
#include "ui/MainBar.h"
#include "ui/UnitAdd.h"
#include "ui/UnitPanel.h"
#include "units/CreatedUnit.h"
#include "units/EnemyPlayerBase.h"
#include "units/EnemyPlayerOnMap.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

namespace {

// The real game scene: what the panels show right after the events that change it.
class PanelRefreshScenarioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        // A fatal failure inside the helper returns only from the helper; this wrapper stops SetUp
        // too, before the player is dereferenced.
        ASSERT_NO_FATAL_FAILURE(StartNewSmallGameScene(11, CommonAssets::DifficultyLevel::Medium, game));
        city = Game::myPlayer->GetPlayerCity(0);
        ASSERT_NE(city, nullptr);
    }
    void TearDown() override {
        // The quiet flag is set through a static call and outlives the fixture, so it is put back
        // here.
        engine::Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    // An empty handle gives a placeholder text, so a missing label fails a comparison readably
    // instead of crashing the test.
    static std::string Text(const engine::Handle<engine::ui::Label>& label) {
        return label.Get() ? label.Get()->Text() : std::string("(no label)");
    }
    Game* game = nullptr;
    PlayerCity* city = nullptr;
};

// An order the barracks' full queue refuses is paid back, and the main bar says so.
TEST_F(PanelRefreshScenarioTest, ARefusedOrderIsPaidBackOnTheMainBar) {
    city->AddBuilding(CityBuildingBase::ID_BARRACKS, true);
    CityBuildingBase* barracks = nullptr;
    for (auto& b : city->mCityBuildings)
        if (b->CreateUnicalID == CityBuildingBase::ID_BARRACKS) barracks = b.get();
    ASSERT_NE(barracks, nullptr);
    city->Population = 400;
    // Fills the queue exactly to its limit, each order being accepted, so the next one is the
    // first to be refused.
    for (int i = 0; i < CityBuildingBase::MaxOrdersInProduction; ++i) {
        CreatedUnit order;
        order.Initialize(UnitID::UNIT_LIGHT_WARRIOR, "Warriors", 5);
        order.HexId = city->HexId;
        ASSERT_TRUE(barracks->AddUnitToProduction(order));
    }
    // Gold is set after the queue is filled, so the balance to compare with is exactly 100.
    Game::myPlayer->SetResource(CommonAssets::Gold, 100.0f);
    MainBar::UpdateLabels();
    // rfind from position 0 can match only at the start: 0 means the label begins with "100.00",
    // whatever follows it.
    ASSERT_EQ(Text(MainBar::m_Gold).rfind("100.00", 0), 0u) << Text(MainBar::m_Gold);

    engine::Object* row = engine::CreateObject("Row");
    auto* add = row->AddComponent<UnitAdd>();
    add->Init(barracks, nullptr, UnitID::UNIT_LIGHT_WARRIOR, nullptr);
    add->unitCount = 30;
    add->OnClickAddUnit();
    EXPECT_EQ(barracks->unitsInProduction.size(), static_cast<size_t>(CityBuildingBase::MaxOrdersInProduction));
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::Gold), 100.0f);
    EXPECT_EQ(Text(MainBar::m_Gold).rfind("100.00", 0), 0u) << Text(MainBar::m_Gold);
    engine::Destroy(row);
}

// A unit disbanded into its open city is counted once: as townspeople, no longer as a
// unit that eats the city's food.
TEST_F(PanelRefreshScenarioTest, AUnitDisbandedIntoTheShownCityIsCountedOnce) {
    int scoutIndex = -1;
    for (size_t i = 0; i < Game::myPlayer->mUnits.size(); ++i)
        if (Game::myPlayer->mUnits[i]->UnitOnHex == city->HexId) scoutIndex = static_cast<int>(i);
    ASSERT_GE(scoutIndex, 0);
    const int men = Game::myPlayer->mUnits[static_cast<size_t>(scoutIndex)]->UnitCount;
    int others = 0;  // men of the other units that call the city home
    for (size_t i = 0; i < Game::myPlayer->mUnits.size(); ++i)
        if (static_cast<int>(i) != scoutIndex && Game::myPlayer->mUnits[i]->CityOwner.Get() == city)
            others += Game::myPlayer->mUnits[i]->UnitCount;
    const int before = city->Population;
    ASSERT_NE(CommonAssets::cityMenuPanel.Get(), nullptr);
    CommonAssets::cityMenuPanel.Get()->SetActive(true);
    CityMenu::UpdateData(city, false);
    // With 100 townspeople, 10 men here and 5 elsewhere the label reads 115. After disbanding it
    // is 110 + 0 + 5, again 115; a redraw while the men counted on both sides would give 125.
    ASSERT_EQ(Text(CityMenu::foodConsumeText), " -" + std::to_string(before + men + others));

    Game::DisbandUnitInTheCity(scoutIndex);
    EXPECT_EQ(city->Population, before + men);
    EXPECT_EQ(Text(CityMenu::foodConsumeText), " -" + std::to_string(before + men + others));
    CommonAssets::cityMenuPanel.Get()->SetActive(false);
}

// The opponents' panel does not go on telling of a unit that is gone.
TEST_F(PanelRefreshScenarioTest, TheOpponentsPanelClosesWithTheUnitItShows) {
    EnemyPlayerBase* bandits = MapEnemy::Bandits();
    ASSERT_NE(bandits, nullptr);
    Unit* bandit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, 0);
    ASSERT_NE(bandit, nullptr);
    UnitPanel::ShowEnemyUnitDetails(bandit, true);
    ASSERT_NE(UnitPanel::UnitEnemyPanel.Get(), nullptr);
    // The panel must be open first, or the check that it closed would prove nothing.
    ASSERT_TRUE(UnitPanel::UnitEnemyPanel.Get()->ActiveSelf());
    bandits->RemoveUnit(bandit, true, false);
    EXPECT_FALSE(UnitPanel::UnitEnemyPanel.Get()->ActiveSelf());
    EXPECT_EQ(UnitPanel::mShownEnemyUnit, nullptr);
}

}  // namespace
