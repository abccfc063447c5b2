/*
 * Follows a city's buildings from price and purchase through construction to refund, demolition
 * and yield. Sites wait in mCityBuildingsUnderConstruction until a turn finishes them and they
 * join mCityBuildings, where the town centre holds position 0 and the first building added stands
 * at 1. Offers to buy are kept apart in mCityAvailableBuildings. The tests go through the city's
 * own calls, but set stock, progress and worker counts directly to reach the case they need.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "cities/Barracks.h"
#include "cities/CityBuildingFixture.h"
#include "cities/Library.h"
#include "cities/TownCenter.h"
#include "cities/Walls.h"
#include "engine/Object.h"
#include "ui/BuildingManage.h"

namespace {

using Id = CityBuildingBase::BuildingUniqId;
using Difficulty = CommonAssets::DifficultyLevel;

// Compared in full with the notice shown, so a change of wording in the game has to be made here
// too.
const char* const NoMaterials = "Not enough materials, cut off trees to gain more.";
const char* const NoGold = "Not enough gold.";

class CityBuildingTest : public CityBuildingFixture {};

TEST_F(CityBuildingTest, EachKindHasItsPricesWorkersEffortAndTexts) {
    struct Case {
        Id id;
        Difficulty difficulty;
        int materials;
        int gold;
        int workers;
        float effort;
        bool destroyable;
        std::string name;
        std::string bonus;
        std::vector<UnitID> units;
    };
    // The library is the kind tried at three difficulties: 90, 100 and 130 of both materials and
    // gold. The other rows use Medium. Walls stand out with an effort of 0.2 and no worker slots.
    const std::vector<Case> cases{
        {Id::ID_TOWNCENTER,
         Difficulty::Medium,
         0,
         0,
         20,
         1.0f,
         false,
         "Town Center",
         "",
         {UnitID::UNIT_SCOUT, UnitID::UNIT_SETTLER}},
        {Id::ID_BARRACKS,
         Difficulty::Medium,
         100,
         150,
         20,
         1.0f,
         true,
         "Barracks",
         "Unlocks new units.",
         {UnitID::UNIT_LIGHT_WARRIOR}},
        {Id::ID_WALLS, Difficulty::Medium, 400, 300, 0, 0.2f, true, "City walls", "Add defense bonus.", {}},
        {Id::ID_LIBRARY, Difficulty::Easy, 90, 90, 10, 1.0f, true, "Library", "Add tech bonus.", {}},
        {Id::ID_LIBRARY, Difficulty::Medium, 100, 100, 10, 1.0f, true, "Library", "Add tech bonus.", {}},
        {Id::ID_LIBRARY, Difficulty::Hard, 130, 130, 10, 1.0f, true, "Library", "Add tech bonus.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " difficulty " + std::to_string(static_cast<int>(c.difficulty)));
        // The difficulty is global state, so it must be in place before the record is made and its
        // price asked.
        CommonAssets::Difficulty = c.difficulty;
        auto building = BuildingManage::CreateBuilding(c.id, city);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->CreateUnicalID, c.id);
        EXPECT_EQ(building->OwnerCity, city);
        EXPECT_TRUE(building->buildingEnabled);
        EXPECT_EQ(building->GetBuildPrice(CommonAssets::BuildingMaterials), c.materials);
        EXPECT_EQ(building->GetBuildPrice(CommonAssets::Gold), c.gold);
        for (auto other : {CommonAssets::TechPoints, CommonAssets::CulturePoints, CommonAssets::Alloys})
            EXPECT_EQ(building->GetBuildPrice(other), 0);
        EXPECT_EQ(building->MaxSlotWorkers, c.workers);
        EXPECT_FLOAT_EQ(building->BuildingConstructionEffort, c.effort);
        EXPECT_EQ(building->MaxConstructionWorkers, 10);
        EXPECT_EQ(building->CanBeDestroyed, c.destroyable);
        EXPECT_EQ(building->BuildingName, c.name);
        EXPECT_EQ(building->GetBonusInfo(), c.bonus);
        EXPECT_EQ(building->unitsAvailable, c.units);
    }
}

TEST_F(CityBuildingTest, FactoriesMakeOnlyTheKindsThatExist) {
    // An id outside the known kinds gives null, not some default building, so a caller has to
    // check the result.
    EXPECT_EQ(BuildingManage::CreateBuilding(static_cast<Id>(4), city), nullptr);
    EXPECT_EQ(BuildingManage::CreateBuilding(static_cast<Id>(-1), city), nullptr);
    // A town centre is never built.
    EXPECT_EQ(BuildingManage::StartBuilding(Id::ID_TOWNCENTER, city), nullptr);
    for (Id id : {Id::ID_BARRACKS, Id::ID_WALLS, Id::ID_LIBRARY}) {
        auto construction = BuildingManage::StartBuilding(id, city);
        ASSERT_NE(construction, nullptr);
        EXPECT_EQ(construction->CreateUnicalID, id);
    }

    // A kind no building has (as a damaged save may bring) adds nothing to the city.
    const size_t before = city->mCityBuildings.size();
    city->AddBuilding(static_cast<Id>(7), true);
    EXPECT_EQ(city->mCityBuildings.size(), before);
    // A known kind goes to the back of the list, also with the second argument false.
    city->AddBuilding(Id::ID_LIBRARY, false);
    EXPECT_EQ(city->mCityBuildings.back()->CreateUnicalID, Id::ID_LIBRARY);
}

TEST_F(CityBuildingTest, BarracksArtilleryAndSnipersFollowTheTechnology) {
    Barracks barracks(city);
    EXPECT_EQ(barracks.unitsAvailable, std::vector<UnitID>{UnitID::UNIT_LIGHT_WARRIOR});
    Develop(Technology::Artillery);
    // Developing the technology does not change a barracks that already exists; its list is
    // rebuilt by this call.
    barracks.reloadAvailableUnits();
    const std::vector<UnitID> all{UnitID::UNIT_LIGHT_WARRIOR, UnitID::UNIT_ARTILERY, UnitID::UNIT_SNIPER};
    EXPECT_EQ(barracks.unitsAvailable, all);
    // A second reload must give the same three units. One that added without looking would list
    // artillery and snipers twice.
    barracks.reloadAvailableUnits();
    EXPECT_EQ(barracks.unitsAvailable, all);
}

TEST_F(CityBuildingTest, PurchaseChecksMaterialsThenGoldAndPaysOnlyWhenBoth) {
    struct Case {
        std::string name;
        float materials;
        float gold;
        bool bought;
        const char* notice;
    };
    // The cases lie around the barracks price of 100 materials and 150 gold. 99 and 149 each fail
    // by one, the exact price passes and leaves 0 of both, and 250 with 400 leaves 150 and 250.
    // With both short, the materials notice shows, as materials are checked first.
    const std::vector<Case> cases{
        {"one material short", 99, 500, false, NoMaterials},
        {"one gold short", 100, 149, false, NoGold},
        {"both short: materials told", 10, 10, false, NoMaterials},
        {"exactly enough", 100, 150, true, nullptr},
        {"plenty", 250, 400, true, nullptr},
    };
    Barracks pattern(city);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStock(c.materials, c.gold);
        // Without this, the notice of the case before could pass for this one's.
        NoNotice();
        EXPECT_EQ(city->TryBuyCityBuilding(&pattern), c.bought);
        if (c.bought) {
            EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), c.materials - 100);
            EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), c.gold - 150);
        } else {
            // A refused purchase takes neither resource: with gold one short, the 100 materials
            // must still be there.
            EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), c.materials);
            EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), c.gold);
            EXPECT_EQ(Notice(), c.notice);
        }
    }
    // No pattern means no purchase, and the answer is false.
    EXPECT_FALSE(city->TryBuyCityBuilding(nullptr));
}

TEST_F(CityBuildingTest, CreateControlStartsAConstructionOnlyAfterAPurchase) {
    engine::Object* control = engine::CreateObject("create");
    auto* manage = control->AddComponent<BuildingManage>();
    Library pattern(city);
    manage->OwnerCity = city;
    manage->MyBuildingPattern = &pattern;
    manage->createId = Id::ID_LIBRARY;

    // The library costs 100 of each at Medium, so 50 materials fail however much gold there is,
    // and no site may appear.
    SetStock(50, 500);
    manage->AddBuildingClicked();
    EXPECT_TRUE(city->mCityBuildingsUnderConstruction.empty());

    SetStock(100, 100);
    manage->AddBuildingClicked();
    ASSERT_EQ(city->mCityBuildingsUnderConstruction.size(), 1u);
    EXPECT_EQ(city->mCityBuildingsUnderConstruction[0]->CreateUnicalID, Id::ID_LIBRARY);
    // The new construction is staffed at once.
    EXPECT_EQ(city->mCityBuildingsUnderConstruction[0]->WorkersBuilding, 10);
    // A site counts as having the kind: a second library is barred before the first is finished,
    // while other kinds stay open.
    EXPECT_FALSE(city->CanBuildCityBuilding(Id::ID_LIBRARY));
    EXPECT_TRUE(city->CanBuildCityBuilding(Id::ID_BARRACKS));
}

TEST_F(CityBuildingTest, ConstructionGainsFiveTimesWorkersTimesEffortAndStopsAtOneHundred) {
    struct Case {
        std::string name;
        Id id;
        int workers;
        float perTurn;
        int finishTurn;
    };
    // Each turn adds 5 x workers x effort. Three workers on walls give 5 x 3 x 0.2 = 3, so 33
    // turns reach 99 and the 34th finishes. Three on a library give 15: six turns reach 90, the
    // seventh finishes.
    const std::vector<Case> cases{
        {"barracks, 10 workers", Id::ID_BARRACKS, 10, 50.0f, 2},
        {"library, 3 workers", Id::ID_LIBRARY, 3, 15.0f, 7},
        {"walls, 10 workers", Id::ID_WALLS, 10, 10.0f, 10},
        {"walls, 3 workers", Id::ID_WALLS, 3, 3.0f, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto construction = BuildingManage::StartBuilding(c.id, city);
        construction->WorkersBuilding = c.workers;
        int turn = 0;
        bool finished = false;
        // The limit of 100 turns makes a site that never finishes fail on its turn count instead
        // of looping forever.
        while (!finished && turn < 100) {
            ++turn;
            const float before = construction->BuildingProgress;
            finished = construction->UpdateConstruction();
            // The last turn is left out because its gain is cut at 100: the library with three
            // workers goes from 90 to 100, which is 10 and not 15.
            if (!finished) {
                EXPECT_NEAR(construction->BuildingProgress - before, c.perTurn, 1e-3f) << "turn " << turn;
            }
        }
        EXPECT_EQ(turn, c.finishTurn);
        EXPECT_FLOAT_EQ(construction->BuildingProgress, 100.0f);
    }
    // Nobody on the site: nothing moves.
    auto idle = BuildingManage::StartBuilding(Id::ID_LIBRARY, city);
    // StartBuilding alone leaves the site unstaffed, and 5 x 0 workers is no progress.
    EXPECT_FALSE(idle->UpdateConstruction());
    EXPECT_FLOAT_EQ(idle->BuildingProgress, 0.0f);
}

TEST_F(CityBuildingTest, FinishedConstructionsJoinTheCityEnabledAndInReverseOrder) {
    // The positions used below follow from this order: library 0, barracks 1, walls 2.
    city->StartBuildingConstruction(Id::ID_LIBRARY);
    city->StartBuildingConstruction(Id::ID_BARRACKS);
    city->StartBuildingConstruction(Id::ID_WALLS);
    ASSERT_EQ(city->mCityBuildingsUnderConstruction.size(), 3u);
    // The barracks site is switched off: it gets no workers and does not advance.
    city->mCityBuildingsUnderConstruction[1]->ToggleEnableSlot(0);
    EXPECT_EQ(city->mCityBuildingsUnderConstruction[1]->WorkersBuilding, 0);
    // Both are set to finish within one turn: with 10 workers the library gains 50 on its 60, and
    // the walls gain 10 on their 95.
    city->mCityBuildingsUnderConstruction[0]->BuildingProgress = 60.0f;
    city->mCityBuildingsUnderConstruction[2]->BuildingProgress = 95.0f;

    city->NextTour();

    // Walls (last in the list) finish first, then the library; the barracks stays.
    ASSERT_EQ(city->mCityBuildings.size(), 3u);
    EXPECT_EQ(city->mCityBuildings[1]->CreateUnicalID, Id::ID_WALLS);
    EXPECT_EQ(city->mCityBuildings[2]->CreateUnicalID, Id::ID_LIBRARY);
    ASSERT_EQ(city->mCityBuildingsUnderConstruction.size(), 1u);
    EXPECT_EQ(city->mCityBuildingsUnderConstruction[0]->CreateUnicalID, Id::ID_BARRACKS);
    EXPECT_FLOAT_EQ(city->mCityBuildingsUnderConstruction[0]->BuildingProgress, 0.0f);
    EXPECT_TRUE(city->HasCityBuilding(Id::ID_WALLS));

    // A finished building starts enabled, whatever its site was.
    city->mCityBuildingsUnderConstruction[0]->BuildingProgress = 99.0f;
    // The second toggle switches the site back on, so that it is staffed again and this turn takes
    // it past 99.
    city->mCityBuildingsUnderConstruction[0]->ToggleEnableSlot(0);
    city->NextTour();
    ASSERT_EQ(city->mCityBuildings.size(), 4u);
    EXPECT_EQ(city->mCityBuildings[3]->CreateUnicalID, Id::ID_BARRACKS);
    EXPECT_TRUE(city->mCityBuildings[3]->buildingEnabled);
    // Progress belongs to the site: the finished building reads 0, not 100.
    EXPECT_FLOAT_EQ(city->mCityBuildings[3]->BuildingProgress, 0.0f);
    EXPECT_TRUE(city->mCityBuildingsUnderConstruction.empty());
}

TEST_F(CityBuildingTest, CancellingAConstructionGivesBackItsUnbuiltShare) {
    struct Case {
        Id id;
        float progress;
        float materials;
        float gold;
    };
    // The refund is the price times the part not yet built. Barracks at 40 give back 60% of 100
    // and 150, which is 60 and 90; walls at 75 give back 25% of 400 and 300, which is 100 and 75.
    const std::vector<Case> cases{
        {Id::ID_BARRACKS, 40.0f, 60.0f, 90.0f},
        {Id::ID_BARRACKS, 0.0f, 100.0f, 150.0f},
        {Id::ID_WALLS, 75.0f, 100.0f, 75.0f},
        {Id::ID_LIBRARY, 50.0f, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.id)) + " at " + std::to_string(c.progress));
        // StartBuildingConstruction takes no payment itself, so from an empty stock whatever is
        // there after the cancel is the refund alone.
        SetStock(0, 0);
        city->StartBuildingConstruction(c.id);
        city->mCityBuildingsUnderConstruction.back()->BuildingProgress = c.progress;
        city->RemoveConstructedBuilding(static_cast<int>(city->mCityBuildingsUnderConstruction.size()) - 1);
        EXPECT_TRUE(city->mCityBuildingsUnderConstruction.empty());
        EXPECT_NEAR(Stock(CommonAssets::BuildingMaterials), c.materials, 1e-3f);
        EXPECT_NEAR(Stock(CommonAssets::Gold), c.gold, 1e-3f);
        EXPECT_FLOAT_EQ(Stock(CommonAssets::TechPoints), 0.0f);
    }

    // Cancelled while the turn left gold in debt: the refund lowers the debt.
    SetStock(0, -30);
    // At 90 progress a tenth comes back: 15 gold raises -30 to -15, and 10 materials are added to
    // 0.
    city->StartBuildingConstruction(Id::ID_BARRACKS);
    city->mCityBuildingsUnderConstruction.back()->BuildingProgress = 90.0f;
    city->RemoveConstructedBuilding(static_cast<int>(city->mCityBuildingsUnderConstruction.size()) - 1);
    EXPECT_NEAR(Stock(CommonAssets::Gold), -15.0f, 1e-3f);
    EXPECT_NEAR(Stock(CommonAssets::BuildingMaterials), 10.0f, 1e-3f);

    // A finished site gives nothing back; positions outside the list do nothing.
    auto done = BuildingManage::StartBuilding(Id::ID_BARRACKS, city);
    done->BuildingProgress = 100.0f;
    SetStock(0, 0);
    // Called directly on a site that is in no city list, as the refund depends on the site's own
    // price and progress.
    done->TryRefound();
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 0.0f);
    city->StartBuildingConstruction(Id::ID_LIBRARY);
    // With one site in the list 0 is the valid position, so 1 is the first one past the end.
    for (int bad : {-1, 1, 5}) city->RemoveConstructedBuilding(bad);
    EXPECT_EQ(city->mCityBuildingsUnderConstruction.size(), 1u);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 0.0f);
}

// A construction's price icons go with it, whether it is cancelled or finished: a long
// game would otherwise gather hidden icons of every site it ever had.
TEST_F(CityBuildingTest, AConstructionTakesItsPriceIconsWithIt) {
    // Returns a copy, because the record's own list goes away with the record and the handles are
    // still needed to see whether the icons died.
    auto iconsOf = [](const CityBuildingBase& record) { return record.BuildingCostIcons; };
    auto alive = [](const std::vector<engine::Handle<engine::Object>>& icons) {
        return std::count_if(icons.begin(), icons.end(), [](const auto& h) { return static_cast<bool>(h); });
    };
    SetStock(1000, 1000);
    // Taken before the first site, so that anything a round leaves behind, icon or not, shows up
    // in the count after five rounds.
    const size_t before = engine::LiveObjectCount();
    for (int round = 0; round < 5; ++round) {
        city->StartBuildingConstruction(Id::ID_LIBRARY);
        ASSERT_EQ(city->mCityBuildingsUnderConstruction.size(), 1u);
        const auto icons = iconsOf(*city->mCityBuildingsUnderConstruction.back());
        // A library has two prices, materials and gold.
        ASSERT_EQ(alive(icons), 2) << "one icon per price";
        city->RemoveConstructedBuilding(0);
        EXPECT_EQ(alive(icons), 0) << "cancelled, round " << round;
    }
    EXPECT_EQ(engine::LiveObjectCount(), before);

    city->StartBuildingConstruction(Id::ID_LIBRARY);
    const auto icons = iconsOf(*city->mCityBuildingsUnderConstruction.back());
    ASSERT_EQ(alive(icons), 2);
    // One staffed turn is enough from 99, which tests the other way a site can end.
    city->mCityBuildingsUnderConstruction.back()->BuildingProgress = 99.0f;
    city->NextTour();
    EXPECT_TRUE(city->mCityBuildingsUnderConstruction.empty());
    EXPECT_TRUE(city->HasCityBuilding(Id::ID_LIBRARY));
    EXPECT_EQ(alive(icons), 0) << "finished";
}

TEST_F(CityBuildingTest, DestroyingABuildingRefundsNothingAndOffersItAgain) {
    Develop(Technology::BasicWeapons);
    // Puts the barracks on offer, now that its technology is developed; the offer is checked again
    // after the demolition.
    city->UpdateUnlockedThings();
    city->AddBuilding(Id::ID_BARRACKS, true);
    ASSERT_EQ(city->mCityBuildings.size(), 2u);
    EXPECT_FALSE(city->CanBuildCityBuilding(Id::ID_BARRACKS));
    // From an empty stock, any refund would show.
    SetStock(0, 0);

    engine::Object* control = engine::CreateObject("Destroy");
    auto* destroy = control->AddComponent<BuildingManage>();
    destroy->OwnerCity = city;
    // The barracks stands at position 1, behind the town centre at 0.
    destroy->buildingID = 1;
    destroy->DestroyBuildingClicked();

    ASSERT_EQ(city->mCityBuildings.size(), 1u);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 0.0f);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 0.0f);
    EXPECT_TRUE(city->CanBuildCityBuilding(Id::ID_BARRACKS));
    // The offer is still there to buy from.
    ASSERT_EQ(city->mCityAvailableBuildings.size(), 1u);
    // Exactly the barracks price, which shows that the offer left in the list still works as a
    // pattern for a purchase.
    SetStock(100, 150);
    EXPECT_TRUE(city->TryBuyCityBuilding(city->mCityAvailableBuildings[0].get()));

    // Positions outside the list, and the town centre, stay.
    for (int bad : {-1, 1, 3}) city->RemoveBuilding(bad);
    // Position 0 is valid, but the town centre there cannot be destroyed, so the call changes
    // nothing.
    city->RemoveBuilding(0);
    ASSERT_EQ(city->mCityBuildings.size(), 1u);
    EXPECT_EQ(city->mCityBuildings[0]->CreateUnicalID, Id::ID_TOWNCENTER);
}

TEST_F(CityBuildingTest, DestroyingABarracksDropsItsOrdersWithoutRefund) {
    city->AddBuilding(Id::ID_BARRACKS, true);
    // Refers to the record inside the city's list, so it must not be used once RemoveBuilding has
    // run.
    CityBuildingBase& barracks = *city->mCityBuildings.back();
    ASSERT_TRUE(barracks.AddUnitToProduction(Order(UnitID::UNIT_LIGHT_WARRIOR, 30, 40.0f)));
    // The 30 men of the order count as blocked from the moment it is queued, whatever its
    // progress.
    ASSERT_EQ(city->GetBlockedWorkers(), 30);
    SetStock(0, 0);
    const int units = static_cast<int>(player().mUnits.size());
    city->RemoveBuilding(1);
    ASSERT_EQ(city->mCityBuildings.size(), 1u);
    // The order is gone with nothing back, no unit made; its men are free people again.
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 0.0f);
    EXPECT_EQ(static_cast<int>(player().mUnits.size()), units);
    EXPECT_EQ(city->Population, 200);
    EXPECT_EQ(city->GetBlockedWorkers(), 0);
}

TEST_F(CityBuildingTest, UnlockingAddsOneOfferPerDevelopedKind) {
    city->UpdateUnlockedThings();
    EXPECT_TRUE(city->mCityAvailableBuildings.empty());
    EXPECT_EQ(city->FoodMaxCapacity, 800);

    Develop(Technology::Librarys);
    Develop(Technology::FoodCoservation);
    city->UpdateUnlockedThings();
    // The repeated call must change nothing: still one library offer, and the food capacity rises
    // from 800 to 1000 once.
    city->UpdateUnlockedThings();
    ASSERT_EQ(city->mCityAvailableBuildings.size(), 1u);
    EXPECT_EQ(city->mCityAvailableBuildings[0]->CreateUnicalID, Id::ID_LIBRARY);
    EXPECT_EQ(city->FoodMaxCapacity, 1000);

    Develop(Technology::CityWalls);
    Develop(Technology::BasicWeapons);
    city->UpdateUnlockedThings();
    ASSERT_EQ(city->mCityAvailableBuildings.size(), 3u);
    // Walls were developed first, yet barracks come before them: new offers follow the order of
    // the update, not of the research. The library offered earlier keeps position 0.
    EXPECT_EQ(city->mCityAvailableBuildings[1]->CreateUnicalID, Id::ID_BARRACKS);
    EXPECT_EQ(city->mCityAvailableBuildings[2]->CreateUnicalID, Id::ID_WALLS);
}

TEST_F(CityBuildingTest, TownCentreAndLibraryYieldTechAndCulture) {
    struct Case {
        std::string name;
        int libraryWorkers;  // -1: no library
        bool townCentreStaffed;
        float tech;
        float culture;
    };
    // The town centre yields 20 tech and 20 culture with or without workers. A library adds one
    // tech per worker and no culture, so 7 workers make 20 + 7 = 27.
    const std::vector<Case> cases{
        {"town centre alone, no workers", -1, false, 20.0f, 20.0f},
        {"town centre alone, staffed", -1, true, 20.0f, 20.0f},
        {"library with 7 workers", 7, false, 27.0f, 20.0f},
        {"library with none", 0, true, 20.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (city->mCityBuildings.size() > 1) city->mCityBuildings.pop_back();
        city->mCityBuildings[0]->CurrentWorkersCount = c.townCentreStaffed ? 20 : 0;
        if (c.libraryWorkers >= 0) {
            // Pushed straight into the list, so that the worker count is the one set on the next
            // line.
            city->mCityBuildings.push_back(BuildingManage::CreateBuilding(Id::ID_LIBRARY, city));
            city->mCityBuildings.back()->CurrentWorkersCount = c.libraryWorkers;
        }
        EXPECT_FLOAT_EQ(city->GetResourceProduction(CommonAssets::TechPoints), c.tech);
        EXPECT_FLOAT_EQ(city->GetResourceProduction(CommonAssets::CulturePoints), c.culture);
        EXPECT_FLOAT_EQ(city->GetResourceProduction(CommonAssets::BuildingMaterials), 0.0f);
    }
}

TEST_F(CityBuildingTest, WallsDoubleTheCityDefence) {
    // Measured before the walls rather than written as a number, so the test holds if the plain
    // defence is retuned.
    const int plain = city->CalculateCityDeffence();
    city->AddBuilding(Id::ID_WALLS, true);
    EXPECT_EQ(city->CalculateCityDeffence(), 2 * plain);
}

TEST_F(CityBuildingTest, WorkersLabelAndWorkerAccessors) {
    Barracks barracks(city);
    engine::Color colour;
    barracks.CurrentWorkersCount = 12;
    EXPECT_EQ(barracks.GetWorkersInfo(colour), "12 / 20");
    // The label is yellow while places are empty and white once the building is full.
    EXPECT_EQ(colour, engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    barracks.SetMaximumWorkersInBuilding();
    EXPECT_EQ(barracks.GetWorkersInfo(colour), "20 / 20");
    EXPECT_EQ(colour, engine::Color::White());

    barracks.SetWorkersToSlot(15);
    // 15 + 6 would be 21 of 20 places. The call is refused as a whole and does not fill up the
    // five that are free.
    EXPECT_FALSE(barracks.AddWorkersToBuilding(6));
    EXPECT_EQ(barracks.CurrentWorkersCount, 15);
    EXPECT_TRUE(barracks.AddWorkersToBuilding(5));
    EXPECT_EQ(barracks.CurrentWorkersCount, 20);

    barracks.unitsInProduction.push_back(Order(UnitID::UNIT_LIGHT_WARRIOR, 30));
    EXPECT_EQ(barracks.GetBlockedWorkers(), 30);
    // 20 workers and the 30 men of the order. Those men are not limited by the 20 places.
    EXPECT_EQ(barracks.GetAllWorkersInBuilding(), 50);
    EXPECT_EQ(barracks.GetMaximumWorkersInBuilding(), 20);
    barracks.buildingEnabled = false;
    // Switched off, the building no longer counts its 20 workers or offers places, but the 30 men
    // in the order stay bound.
    EXPECT_EQ(barracks.GetAllWorkersInBuilding(), 30);
    EXPECT_EQ(barracks.GetMaximumWorkersInBuilding(), 0);
}

}  // namespace
