/*
 * Exercises the order queue of a city building from the placing of an order to its delivery,
 * cancelling, hurrying, saving and loading. The tests share a city with a staffed barracks. Orders
 * enter either through AddUnitToProduction, which applies the acceptance rules, or straight into
 * unitsInProduction, which skips them to set up an exact state. Results are read back from the
 * city's population and happiness, the player's units and stock, and the notice on show. The
 * expected figures are written out as numbers, so a change of price, speed or limit in the game
 * rules has to be matched here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cities/CityBuildingFixture.h"
#include "core/CityBuildingData.h"
#include "engine/Json.h"
#include "ui/BuildingManage.h"
#include "units/Unit.h"

namespace {

using Id = CityBuildingBase::BuildingUniqId;

// These texts are compared whole with the notice on show, so a changed word or full stop in the
// game's message fails the tests.
const char* const NoWorkers = "Building has no workers.";
const char* const NewUnit = "New unit created.";
const char* const SpeedUpPenalty = "Speeding up production, decreases population happiness.";

// The city with a finished barracks, fully staffed (200 people for 40 places).
class ProductionQueueTest : public CityBuildingFixture {
protected:
    // The base set-up has to run first, because the city used here comes from it. The new barracks
    // is taken from the end of the building list.
    void SetUp() override {
        CityBuildingFixture::SetUp();
        city->AddBuilding(Id::ID_BARRACKS, true);
        barracks = city->mCityBuildings.back().get();
        // A fatal failure here keeps the test body from running, so no test works on a wrong
        // building. The 20 workers matter as well: the progress of 35 per turn expected further
        // down holds for a full staff.
        ASSERT_EQ(barracks->CreateUnicalID, Id::ID_BARRACKS);
        ASSERT_EQ(barracks->CurrentWorkersCount, 20);
    }
    int Units() const { return static_cast<int>(Game::myPlayer->mUnits.size()); }

    // Not owned: the city's list holds the building, and the pointer is good for as long as the
    // building stays in that list.
    CityBuildingBase* barracks = nullptr;
};

// Three orders of 10 men block 3 x 10 = 30 workers, which shows that the whole queue counts and
// not just the order in front.
TEST_F(ProductionQueueTest, AtMostThreeOrdersAndNoneOnADisabledBuilding) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(barracks->AddUnitToProduction(Order(UnitID::UNIT_LIGHT_WARRIOR, 10)));
    EXPECT_EQ(barracks->GetBlockedWorkers(), 30);

    // The fourth is refused silently, and the buying row gives its price back in full.
    NoNotice();
    // Starting from an empty stock makes the refund readable as the final amount: 30 warriors at
    // 0.3 gold each give 9. The refusal itself pays nothing back; the caller does so through
    // TryRefound.
    SetStock(0, 0);
    const CreatedUnit fourth = Order(UnitID::UNIT_LIGHT_WARRIOR, 30);
    EXPECT_FALSE(barracks->AddUnitToProduction(fourth));
    fourth.TryRefound();
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(barracks->unitsInProduction.size(), 3u);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 9.0f);

    // A disabled building takes no order and says why.
    barracks->unitsInProduction.clear();
    // The queue was emptied first, so the refusal below can come from the disabled slot alone and
    // not from the limit of three.
    barracks->ToggleEnableSlot(0);
    EXPECT_FALSE(barracks->AddUnitToProduction(Order(UnitID::UNIT_LIGHT_WARRIOR, 10)));
    EXPECT_EQ(Notice(), NoWorkers);
    EXPECT_TRUE(barracks->unitsInProduction.empty());
}

// No turn passes and no redistribution is asked for here, so adding and cancelling must each bring
// the free people up to date themselves.
TEST_F(ProductionQueueTest, OrdersReserveTheirMenFromWorkAtOnce) {
    // 150 people: places for 40, so 30 reserved men still leave everyone staffed...
    city->AddPopulation(-50);
    ASSERT_TRUE(barracks->AddUnitToProduction(Order(UnitID::UNIT_LIGHT_WARRIOR, 30)));
    // 150 people less 40 at work and 30 reserved leaves 80 free.
    EXPECT_EQ(city->GetFreePopulation(), 150 - 40 - 30);
    // ...and 130 more leave only the remaining 20 to place.
    ASSERT_TRUE(barracks->AddUnitToProduction(Order(UnitID::UNIT_SETTLER, 100)));
    // Both orders together reserve 30 + 100 = 130 of the 150. The 20 people left all find a place
    // among the 40, so nobody is free. Cancelling the settlers at position 1 brings back the 80.
    EXPECT_EQ(city->GetFreePopulation(), 0);
    barracks->CancelUnitBuild(1);
    EXPECT_EQ(city->GetFreePopulation(), 150 - 40 - 30);
}

TEST_F(ProductionQueueTest, OrdersAdvanceByTheStaffingRatio) {
    struct Case {
        int workers;
        float perTurn;
        int completesInTurn;
    };
    // Progress per turn is 35 x workers / 20, and an order is done once it reaches 100. With 10
    // workers that is 17.5 a turn: 87.5 after five turns, 105 after six. A 0 in the last column
    // means that the order never completes.
    const std::vector<Case> cases{{20, 35.0f, 3}, {10, 17.5f, 6}, {5, 8.75f, 12}, {0, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.workers) + " workers");
        barracks->unitsInProduction.assign(1, Order(UnitID::UNIT_LIGHT_WARRIOR, 30));
        // Fifteen turns go past the slowest completing case, which needs 12.
        for (int turn = 1; turn <= 15; ++turn) {
            // The turn step uses the workers the building has; the test holds them fixed.
            barracks->CurrentWorkersCount = c.workers;
            // Progress is read before the turn because the order may be gone after it. For the
            // same reason the empty queue is checked before element 0 is used again.
            const float before = barracks->unitsInProduction[0].percentComplete;
            barracks->NextTour();
            if (barracks->unitsInProduction.empty()) {
                EXPECT_EQ(turn, c.completesInTurn);
                break;
            }
            EXPECT_FLOAT_EQ(barracks->unitsInProduction[0].percentComplete - before, c.perTurn);
            // Without this check an order that should have completed but never did would pass
            // unnoticed, as the completion turn is compared only when the queue empties.
            if (turn == 15) {
                EXPECT_EQ(c.completesInTurn, 0);
            }
        }
    }
}

// Only the barracks takes turns here, not the city, so no growth blurs the population figures. The
// warriors go 35, 70, 105 and the scouts, one turn behind, finish on the fourth turn.
TEST_F(ProductionQueueTest, TwoOrdersOneTurnApartCompleteOneTurnApart) {
    const int people = city->Population;
    const int unitsBefore = Units();
    ASSERT_TRUE(barracks->AddUnitToProduction(Order(UnitID::UNIT_LIGHT_WARRIOR, 30)));
    barracks->NextTour();
    ASSERT_TRUE(barracks->AddUnitToProduction(Order(UnitID::UNIT_SCOUT, 20)));
    barracks->NextTour();
    ASSERT_EQ(barracks->unitsInProduction.size(), 2u);
    EXPECT_FLOAT_EQ(barracks->unitsInProduction[0].percentComplete, 70.0f);
    EXPECT_FLOAT_EQ(barracks->unitsInProduction[1].percentComplete, 35.0f);

    NoNotice();
    barracks->NextTour();  // the first order's third turn
    ASSERT_EQ(barracks->unitsInProduction.size(), 1u);
    EXPECT_EQ(barracks->unitsInProduction[0].unitID, UnitID::UNIT_SCOUT);
    // Only the 30 delivered men have left the population. The 20 scouts still in the queue are
    // reserved but go on counting as inhabitants until their own delivery.
    EXPECT_EQ(city->Population, people - 30);
    EXPECT_EQ(Units(), unitsBefore + 1);
    EXPECT_EQ(Notice(), NewUnit);
    const Unit& warrior = *Game::myPlayer->mUnits.back();
    EXPECT_EQ(warrior.unitType, UnitID::UNIT_LIGHT_WARRIOR);
    EXPECT_EQ(warrior.UnitCount, 30);
    EXPECT_EQ(warrior.UnitOnHex, city->HexId);
    EXPECT_EQ(warrior.CityOwner.Get(), city);

    barracks->NextTour();
    EXPECT_TRUE(barracks->unitsInProduction.empty());
    EXPECT_EQ(city->Population, people - 50);
    EXPECT_EQ(Units(), unitsBefore + 2);
}

// The refund is the full price times the share not yet done. Thirty warriors cost 9 gold, so at 40
// percent 9 x 0.6 = 5.4 comes back; twenty artillery at 90 percent return a tenth of 10 gold and
// 100 alloys.
TEST_F(ProductionQueueTest, CancellingGivesBackTheUnspentShareOfGoldAndAlloys) {
    struct Case {
        UnitID type;
        int men;
        float percent;
        float gold;
        float alloys;
    };
    const std::vector<Case> cases{
        {UnitID::UNIT_LIGHT_WARRIOR, 30, 40.0f, 5.4f, 0.0f},
        {UnitID::UNIT_LIGHT_WARRIOR, 30, 0.0f, 9.0f, 0.0f},
        {UnitID::UNIT_SNIPER, 10, 50.0f, 1.75f, 1.0f},
        {UnitID::UNIT_ARTILERY, 20, 90.0f, 1.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.percent));
        SetStock(0, 0, 0);
        barracks->unitsInProduction.clear();
        // The scouts in front show that the position given is the one cancelled: they must
        // survive, and their price must not turn up in the refund.
        barracks->unitsInProduction.push_back(Order(UnitID::UNIT_SCOUT, 5));
        barracks->unitsInProduction.push_back(Order(c.type, c.men, c.percent));
        barracks->CancelUnitBuild(1);
        ASSERT_EQ(barracks->unitsInProduction.size(), 1u);
        EXPECT_EQ(barracks->unitsInProduction[0].unitID, UnitID::UNIT_SCOUT);
        EXPECT_NEAR(Stock(CommonAssets::Gold), c.gold, 1e-4f);
        EXPECT_NEAR(Stock(CommonAssets::Alloys), c.alloys, 1e-4f);
    }
    // Positions from a stale panel row do nothing.
    SetStock(0, 0, 0);
    // One order is left from the last case, so 1 lies just past the end, 3 well beyond it and -1
    // before the start. Neither cancelling nor hurrying may touch the remaining order.
    for (int bad : {-1, 1, 3}) {
        barracks->CancelUnitBuild(bad);
        barracks->OnSpeedUpClicked(bad);
    }
    EXPECT_EQ(barracks->unitsInProduction.size(), 1u);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 0.0f);
}

// Hurrying costs 0.2 happiness per man, scaled by the share still to do. For 30 men at 40 percent
// that is 6 x 0.6 = 3.6, so 90 falls to 86.4. In the last row 8 - 6 would be 2, but the result
// stops at 5.
TEST_F(ProductionQueueTest, HurryingDeliversAtOnceForHappiness) {
    struct Case {
        float happinessBefore;
        int men;
        float percent;
        float happinessAfter;
    };
    const std::vector<Case> cases{
        {90.0f, 30, 40.0f, 86.4f},
        {90.0f, 30, 0.0f, 84.0f},
        {90.0f, 30, 100.0f, 90.0f},
        {8.0f, 30, 0.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.men) + " men at " + std::to_string(c.percent));
        city->Happiness = c.happinessBefore;
        // Read anew for each case, since the men delivered in earlier cases are gone from the same
        // city.
        const int people = city->Population;
        const int unitsBefore = Units();
        SetStock(0, 50, 0);
        barracks->unitsInProduction.assign(1, Order(UnitID::UNIT_LIGHT_WARRIOR, c.men, c.percent));
        NoNotice();
        barracks->OnSpeedUpClicked(0);
        EXPECT_TRUE(barracks->unitsInProduction.empty());
        EXPECT_EQ(Units(), unitsBefore + 1);
        EXPECT_EQ(city->Population, people - c.men);
        EXPECT_NEAR(city->Happiness, c.happinessAfter, 1e-4f);
        // The notice is expected even at 100 percent, where no happiness is lost.
        EXPECT_EQ(Notice(), SpeedUpPenalty);
        // Hurrying costs no gold.
        EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 50.0f);
    }
}

TEST_F(ProductionQueueTest, SavedQueueLoadsBackTheSameAlsoWhileDisabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        barracks->unitsInProduction.clear();
        // Written straight into the queue because a disabled building refuses new orders. Both
        // orders are of one type but differ in men and progress, so a swap or a merge on loading
        // would show.
        barracks->unitsInProduction.push_back(Order(UnitID::UNIT_LIGHT_WARRIOR, 30, 35.0f));
        barracks->unitsInProduction.push_back(Order(UnitID::UNIT_LIGHT_WARRIOR, 12, 70.0f));
        barracks->buildingEnabled = enabled;

        CityBuildingData saved;
        barracks->Save(saved);
        EXPECT_EQ(saved.cityBuildingType, Id::ID_BARRACKS);
        EXPECT_EQ(saved.MaxSlotWorkers, 20);
        EXPECT_EQ(saved.buildingEnabled, enabled);
        // Through the file's text and back.
        CityBuildingData read;
        std::string error;
        ASSERT_TRUE(engine::Json::ReadOver(engine::Json::Write(saved), read, error)) << error;

        auto loaded = BuildingManage::CreateBuilding(read.cityBuildingType, city);
        // Loading must not go through the check that refuses orders on a disabled building: that
        // would drop the queue and raise a notice.
        NoNotice();
        loaded->Load(read);
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(loaded->buildingEnabled, enabled);
        EXPECT_EQ(loaded->MaxSlotWorkers, 20);
        ASSERT_EQ(loaded->unitsInProduction.size(), 2u);
        const struct {
            UnitID type;
            int men;
            float percent;
        } want[] = {{UnitID::UNIT_LIGHT_WARRIOR, 30, 35.0f}, {UnitID::UNIT_LIGHT_WARRIOR, 12, 70.0f}};
        for (size_t i = 0; i < 2; ++i) {
            const CreatedUnit& order = loaded->unitsInProduction[i];
            EXPECT_EQ(order.unitID, want[i].type);
            EXPECT_EQ(order.unitCount, want[i].men);
            EXPECT_FLOAT_EQ(order.percentComplete, want[i].percent);
            // Gain, cell and name have to be complete after loading too: the gain is the
            // full-staff 35, the cell is that of the city.
            EXPECT_FLOAT_EQ(order.productivityGain, 35.0f);
            EXPECT_EQ(order.HexId, city->HexId);
            EXPECT_EQ(order.unitName, UnitBase::GetUnitName(want[i].type));
        }
    }
}

// Men are brought into 1 up to the type's largest number and progress into 0 to 100. An order is
// dropped only when its type does not belong to the kind of building; a technology not yet known
// is no reason to drop it.
TEST_F(ProductionQueueTest, LoadedOrdersAreBroughtIntoRangeAndForeignTypesDropped) {
    // Each saved order alone in a record, loaded into a new building of the kind.
    struct Case {
        const char* name;
        Id kind;
        UnitID type;
        int savedMen;
        float savedProgress;
        bool kept;
        int men;
        float percent;
    };
    // Not-a-number compares false with everything, so a plain range check can let it through; it
    // has to end up as 0. The record is handed to Load directly, without passing through text.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases{
        {"sound order", Id::ID_BARRACKS, UnitID::UNIT_LIGHT_WARRIOR, 12, 70.0f, true, 12, 70.0f},
        {"too many men: the type's largest", Id::ID_BARRACKS, UnitID::UNIT_LIGHT_WARRIOR, 500, 10.0f, true, 30, 10.0f},
        {"no men: one", Id::ID_BARRACKS, UnitID::UNIT_LIGHT_WARRIOR, 0, 10.0f, true, 1, 10.0f},
        {"snipers at most 15", Id::ID_BARRACKS, UnitID::UNIT_SNIPER, 16, 0.0f, true, 15, 0.0f},
        {"artillery before its technology is loaded", Id::ID_BARRACKS, UnitID::UNIT_ARTILERY, 20, 35.0f, true, 20,
         35.0f},
        {"progress above 100", Id::ID_BARRACKS, UnitID::UNIT_LIGHT_WARRIOR, 5, 250.0f, true, 5, 100.0f},
        {"progress below 0", Id::ID_BARRACKS, UnitID::UNIT_LIGHT_WARRIOR, 5, -40.0f, true, 5, 0.0f},
        {"progress not a number", Id::ID_BARRACKS, UnitID::UNIT_LIGHT_WARRIOR, 5, nan, true, 5, 0.0f},
        {"scouts in a barracks", Id::ID_BARRACKS, UnitID::UNIT_SCOUT, 12, 35.0f, false, 0, 0.0f},
        {"bandits in a barracks", Id::ID_BARRACKS, UnitID::ENEMY_BANDIT, 12, 35.0f, false, 0, 0.0f},
        {"settlers in the town centre", Id::ID_TOWNCENTER, UnitID::UNIT_SETTLER, 30, 35.0f, true, 30, 35.0f},
        {"warriors in the town centre", Id::ID_TOWNCENTER, UnitID::UNIT_LIGHT_WARRIOR, 30, 35.0f, false, 0, 0.0f},
        {"anything in a library", Id::ID_LIBRARY, UnitID::UNIT_SCOUT, 10, 35.0f, false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CityBuildingData record;
        record.cityBuildingType = c.kind;
        record.MaxSlotWorkers = 20;
        record.buildingEnabled = true;
        record.BuildingProgress = 100.0f;
        // The saved order takes progress before men, the reverse of the Order helper's arguments.
        record.mCreatingUnits.push_back({c.type, c.savedProgress, c.savedMen});
        auto loaded = BuildingManage::CreateBuilding(c.kind, city);
        loaded->Load(record);
        // Fatal on purpose: the lines below read element 0, which must exist. For dropped orders
        // the men and percent columns are unused.
        ASSERT_EQ(loaded->unitsInProduction.size(), c.kept ? 1u : 0u);
        if (!c.kept) continue;
        EXPECT_EQ(loaded->unitsInProduction[0].unitID, c.type);
        EXPECT_EQ(loaded->unitsInProduction[0].unitCount, c.men);
        EXPECT_FLOAT_EQ(loaded->unitsInProduction[0].percentComplete, c.percent);
    }
}

}  // namespace
