/*
 * Tests what the tile panel shows for cells, finished buildings and construction sites, and how it
 * follows changes to them. A typical test puts something on the map, shows it through HexPanel,
 * and compares title, body, selected building and visible parts. HexPanel keeps one shared
 * selection, so what was shown before affects what a later refresh does, and many tests depend on
 * that order. Clicks on slots, switches and buildings go through their own handlers, to check that
 * the panel is redrawn without a further call. The last test loads the real game scene instead of
 * the small map.
 */
#include <gtest/gtest.h>

#include "cities/WorkerSlot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cities/BuildingUnderConstruction.h"
#include "cities/CityTestSupport.h"
#include "cities/Farm.h"
#include "cities/GatherOldMaterials.h"
#include "cities/MapBuildingCreator.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WatchTower.h"
#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/PointerEvent.h"
#include "engine/ui/Toggle.h"
#include "ui/Localization.h"
#include "ui/CutTreeSelection.h"
#include "ui/TileDetailScript.h"
#include "ui/TilePanelFixture.h"
#include "units/MapEnemy.h"

namespace {

using MB = CommonAssets::MapBuilding;

class TilePanelTest : public TilePanelFixture {
protected:
    // Fills the three slots from the front with at most 50 each: 30 gives 30, 0, 0 and 120 gives
    // 50, 50, 20. Anything above 150 is dropped, so the sum matches total only up to there.
    static std::vector<int> Workers(int total) {
        std::vector<int> slots{0, 0, 0};
        for (int k = 0; k < 3 && total > 0; ++k) {
            slots[static_cast<size_t>(k)] = total < 50 ? total : 50;
            total -= slots[static_cast<size_t>(k)];
        }
        return slots;
    }
    // Looks below the first option only, and gives null when there is no option or no such name,
    // so a test can assert on the result before using it.
    static engine::ui::Toggle* SwitchToggle(const char* name) {
        engine::Object* place = HexPanel::AdditionalPlace.Get();
        if (!place || place->Children().empty()) return nullptr;
        engine::Object* o = place->Children().front()->FindChild(name);
        return o ? o->GetComponent<engine::ui::Toggle>() : nullptr;
    }
};

// ---- Cells ----

TEST_F(TilePanelTest, CellTextsByTerrainFeatureAndOwner) {
    auto opponentCamp = std::make_shared<StandInOpponent>();
    auto spiders = std::make_shared<StandInOpponent>();
    // Unlike the other two, this one is not stored in MapEnemy, so the panel has nothing to
    // recognise it by and falls back to its unknown title.
    auto stranger = std::make_shared<StandInOpponent>();
    MapEnemy::EnemyPlayer1 = opponentCamp;
    MapEnemy::EnemySpiders1 = spiders;
    // Sets both the owner and the centre flag, because the title for a centre depends on who owns
    // it.
    auto centreOf = [](int cell, PlayerBase* owner) {
        auto* camp = engine::CreateObject("Centre")->AddComponent<CityBase>();
        camp->SetPlayer(owner);
        Cell(cell).CityOwner = camp;
        Cell(cell).isCityCenter = true;
    };
    struct Row {
        const char* name;
        int cell;
        std::function<void(int)> setUp;
        std::string title;
        std::string body;
    };
    // The rows at 5% and 10% fix the limit for showing details somewhere above 0.05 and no higher
    // than 0.1. Percentages have two decimals, so 0.333 reads 33.30%.
    const std::vector<Row> rows = {
        {"grass with a forest at 45%", 0,
         [](int c) {
             Cell(c).discoverPercentage = 1.0f;
             AddForest(c, 0.45f);
         },
         "Grassland", "\nTrees 45.00%\n\nDiscovered in  100.00%"},
        {"5% discovered hides the trees", 1,
         [](int c) {
             Cell(c).discoverPercentage = 0.05f;
             // A dense forest on purpose: if the panel let the feature through on an undiscovered
             // cell, the body text would differ.
             AddForest(c, 0.9f);
         },
         "Undiscovered Tile", "Explore this tile to see its details."},
        {"mountain half known", 2,
         [](int c) {
             Cell(c).TerrainType = MapTileFactory::Mountain;
             Cell(c).discoverPercentage = 0.5f;
         },
         "Mountain", "\nDiscovered in  50.00%"},
        {"desert just known", 3,
         [](int c) {
             Cell(c).TerrainType = MapTileFactory::Desert;
             Cell(c).discoverPercentage = 0.1f;
         },
         "Desert", "\nDiscovered in  10.00%"},
        {"water", 4,
         [](int c) {
             Cell(c).TerrainType = MapTileFactory::Water;
             Cell(c).discoverPercentage = 0.333f;
         },
         "Water", "\nDiscovered in  33.30%"},
        {"the own city centre", 24, [](int) {}, "Town Center", "\nDiscovered in  100.00%"},
        {"a bandit camp", 5,
         [&](int c) {
             // Fully discovered, since a barely known cell would get the undiscovered title
             // whoever owns it.
             Cell(c).discoverPercentage = 1.0f;
             centreOf(c, opponentCamp.get());
         },
         "Bandits", "\nDiscovered in  100.00%"},
        {"a spider nest", 6,
         [&](int c) {
             Cell(c).discoverPercentage = 1.0f;
             centreOf(c, spiders.get());
         },
         "Spider Nest", "\nDiscovered in  100.00%"},
        {"a centre of nobody we know", 7,
         [&](int c) {
             Cell(c).discoverPercentage = 1.0f;
             centreOf(c, stranger.get());
         },
         "Unknown", "\nDiscovered in  100.00%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.setUp(row.cell);
        HexPanel::ShowTileDetails(row.cell, true);
        EXPECT_TRUE(PanelShown());
        // No cell here offers deconstruction, not even the player's own city centre.
        EXPECT_FALSE(DestroyShown());
        EXPECT_EQ(HexPanel::TitleText(), row.title);
        EXPECT_EQ(HexPanel::BodyText(), row.body);
    }
}

TEST_F(TilePanelTest, HidingAndCellsOffTheMap) {
    Cell(10).discoverPercentage = 1.0f;
    HexPanel::ShowTileDetails(10, true);
    ASSERT_TRUE(PanelShown());
    const std::string shown = HexPanel::BodyText();
    // The map has 7 * 7 = 49 cells, numbered 0 to 48, so 49 is the first index past the end.
    for (int bad : {-1, 49, 1000}) {
        SCOPED_TRACE(bad);
        HexPanel::ShowTileDetails(bad, true);
        // The number is recorded even for a bad cell; only the drawing is skipped, so HexID alone
        // does not prove that a cell exists.
        EXPECT_EQ(HexPanel::HexID, bad);
        EXPECT_EQ(HexPanel::BodyText(), shown);  // nothing drawn for a cell that does not exist
    }
    HexPanel::ShowTileDetails(10, false);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(HexPanel::isVisible);
    // Hiding a panel that is already hidden must change nothing.
    HexPanel::HideTileDetails();
    EXPECT_FALSE(PanelShown());
}

// ---- Buildings ----

TEST_F(TilePanelTest, BuildingTextsByKind) {
    // The multiplier accounts for the farm's line below: 30 workers times 2 gives +60 food.
    Game::GetFoodMultiplayer = 2.0f;
    Develop(Technology::WatchTowers);
    AddForest(17, 0.8f);
    Cell(23).hexTile.Get()->AddOtherObject(CommonAssets::MapFeatures::Ruins, nullptr);
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 23, MB::GatherOldMaterials));
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 17, MB::TreeCutOffSlow));
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 18, MB::WatchTower));
    Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 500.0f);
    ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, 32, MB::Farm, false));
    // The cast also proves that the cell holds a site and not yet the finished farm.
    auto* site = On<BuildingUnderConstruction>(32);
    ASSERT_NE(site, nullptr);

    struct Row {
        const char* name;
        Building* building;
        int workers;
        std::function<void()> setUp;
        std::string title;
        std::string body;
    };
    // For a site the second figure is what its workers add, one percent each here: 12 workers give
    // +(12%). Progress is rounded to whole percentages, so 0.456 reads 46%.
    const std::vector<Row> rows = {
        {"farm", On<Farm>(25), 30, [] {}, "Farm", "Farm gain +60 food.\n30 workers."},
        {"ruins scavengers", On<GatherOldMaterials>(23), 7, [] {}, "Ruins scavengers", "Random bonus \n7 workers."},
        {"watch tower", On<WatchTower>(18), 5, [] {}, "Watch tower", "5 workers."},
        {"construction site, whole percentages", site, 12, [&] { site->constructionProgress = 0.456f; },
         "Construction", "Progress 46% +(12%)\n12 workers."},
        {"construction site, a half goes up as in every number format", site, 5,
         [&] { site->constructionProgress = 0.125f; }, "Construction", "Progress 13% +(5%)\n5 workers."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.building, nullptr);
        // Writes the slots directly in place of the city's own distribution, so the figure is
        // exactly the row's. This has to come before the click, which draws the text.
        row.building->workersInSlots = Workers(row.workers);
        row.setUp();
        HexPanel::BuildingWasClicked(row.building);
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(DestroyShown());
        EXPECT_EQ(HexPanel::HexID, row.building->TileIndex);
        EXPECT_EQ(HexPanel::TitleText(), row.title);
        EXPECT_EQ(HexPanel::BodyText(), row.body);
    }

    // The cutter: its yield with two decimals, and its one switch.
    auto* cutter = On<TreeCutOffOnMap>(17);
    ASSERT_NE(cutter, nullptr);
    cutter->workersInSlots = Workers(100);
    HexPanel::BuildingWasClicked(cutter);
    // The amount is taken from the cutter itself, so this checks the wording and the two decimals
    // and not the yield formula. The 100 workers are split 50, 50, 0.
    EXPECT_EQ(HexPanel::BodyText(), "Cutting tree +" + engine::Format::Fixed(cutter->GetTreesProduction(), 2) +
                                        " building materials.\n100 workers.");
    EXPECT_EQ(OptionCount(), 1);
}

// A click on a worker slot of the building on show switches the slot and writes the
// panel's worker figure anew at once, off and on again.
TEST_F(TilePanelTest, SwitchingASlotRefreshesTheWorkerFigureAtOnce) {
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    auto* farm = On<Farm>(25);
    ASSERT_NE(farm, nullptr);
    HexPanel::BuildingWasClicked(farm);
    const int before = farm->GetAllWorkersInBuilding();
    // Without workers at the start, switching the slot off could not lower the figure and the test
    // would show nothing.
    ASSERT_GT(before, 0);
    // Takes the text after the last line break, which is where the worker figure stands. A body
    // without a line break is returned whole, because npos + 1 wraps round to 0.
    auto workersLine = [] {
        const std::string body = HexPanel::BodyText();
        return body.substr(body.rfind('\n') + 1);
    };
    ASSERT_EQ(workersLine(), std::to_string(before) + " workers.");
    engine::Object* slotObject = farm->WorkerBcg0.Get();
    ASSERT_NE(slotObject, nullptr);
    auto* slot = slotObject->GetComponent<WorkerSlot>();
    ASSERT_NE(slot, nullptr);
    // The slot starts enabled, so the first click must switch it off and the second on; the order
    // of the two values is part of the test.
    for (bool enabledAfter : {false, true}) {
        SCOPED_TRACE(enabledAfter ? "on again" : "off");
        slot->OnPointerClick(engine::PointerEvent{});
        EXPECT_EQ(farm->slotEnable[0], enabledAfter);
        if (!enabledAfter) {
            EXPECT_EQ(farm->workersInSlots[0], 0);
            EXPECT_LT(farm->GetAllWorkersInBuilding(), before);
        } else {
            // The workers come back in full, so off and on again leaves the building as it was.
            EXPECT_EQ(farm->GetAllWorkersInBuilding(), before);
        }
        EXPECT_EQ(workersLine(), std::to_string(farm->GetAllWorkersInBuilding()) + " workers.");
    }
}

TEST_F(TilePanelTest, ShowingABuildingShowsItsSlotsAndHidesThePreviousOnes) {
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 23, MB::Farm));
    Building* first = city->FindBuildingOnHex(25);
    Building* second = city->FindBuildingOnHex(23);
    // A marker that does not exist counts as not shown.
    auto slotShown = [](Building* b) { return b->WorkerBcg0.Get() && b->WorkerBcg0.Get()->ActiveSelf(); };
    first->UpdateLookAfterWorkersChange();
    second->UpdateLookAfterWorkersChange();
    HexPanel::BuildingWasClicked(first);
    EXPECT_TRUE(slotShown(first));
    // Nothing hides the first building's markers explicitly; showing the second has to do that by
    // way of the recorded selection.
    HexPanel::BuildingWasClicked(second);
    EXPECT_FALSE(slotShown(first));
    EXPECT_TRUE(slotShown(second));
    // A cell shown afterwards forgets the building; hiding it again keeps what it shows.
    HexPanel::ShowTileDetails(10, true);
    EXPECT_EQ(HexPanel::actualBuildingSelected.Get(), nullptr);
    EXPECT_FALSE(DestroyShown());
}

TEST_F(TilePanelTest, HidingACellKeepsTheBuildingForTheNextRefresh) {
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    Building* farm = city->FindBuildingOnHex(25);
    HexPanel::BuildingWasClicked(farm);
    // Passing false only hides the panel. The building stays recorded, which is why the next
    // redistribution brings the panel back; deconstructing, by contrast, clears the record.
    HexPanel::ShowTileDetails(25, false);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(HexPanel::actualBuildingSelected.Get(), farm);
    city->DistributeNewPopulationToAllBuildings();  // ends in UpadatePaneldata
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(HexPanel::TitleText(), "Farm");
}

TEST_F(TilePanelTest, TheSameCutterKeepsOneSwitchAnotherBuildingRemovesIt) {
    AddForest(17, 0.8f);
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 17, MB::TreeCutOffSlow));
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    Building* cutter = city->FindBuildingOnHex(17);
    HexPanel::BuildingWasClicked(cutter);
    // The second click on the same building must find the switch already there and not add
    // another.
    HexPanel::BuildingWasClicked(cutter);
    EXPECT_EQ(OptionCount(), 1);
    city->DistributeNewPopulationToAllBuildings();
    EXPECT_EQ(OptionCount(), 1);
    // A farm has no options of its own, so showing it has to take the cutter's switch away.
    HexPanel::BuildingWasClicked(city->FindBuildingOnHex(25));
    EXPECT_EQ(OptionCount(), 0);
    HexPanel::BuildingWasClicked(cutter);
    EXPECT_EQ(OptionCount(), 1);
    HexPanel::ShowTileDetails(10, true);
    EXPECT_EQ(OptionCount(), 0);
}

TEST_F(TilePanelTest, ATapOnABuildingIsOneClickAndShowsIt) {
    AddForest(17, 0.8f);
    Develop(Technology::WatchTowers);
    Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 500.0f);
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 17, MB::TreeCutOffSlow));
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 18, MB::WatchTower));
    ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, 32, MB::Farm, false));
    struct Row {
        int cell;
        bool throughTheCell;  // the press reached the cell, which passes it on
    };
    // Four buildings, a farm, a cutter, a tower and a site, each pressed by both routes.
    const std::vector<Row> rows = {{25, true}, {25, false}, {17, true}, {17, false},
                                   {18, true}, {18, false}, {32, true}, {32, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.cell) + (row.throughTheCell ? " through the cell" : " on the building"));
        Building* building = city->FindBuildingOnHex(row.cell);
        ASSERT_NE(building, nullptr);
        // Showing a plain cell clears the recorded building. Without this the second row for a
        // cell would pass on the selection left by the first.
        HexPanel::ShowTileDetails(10, true);
        const int clicks = Game::mHexClickCount;
        if (row.throughTheCell) {
            HexTile* tile = Cell(row.cell).hexTile.Get();
            engine::PointerEvent e;
            e.currentHit = tile->Owner();
            tile->OnPointerDown(e);
            tile->OnPointerUp(e);
        } else {
            // On this route the building gets press, release and click, yet the counter may rise
            // by one only: the three events together are a single click.
            engine::PointerEvent e;
            e.currentHit = building->Owner();
            building->OnPointerDown(e);
            building->OnPointerUp(e);
            building->OnPointerClick(e);
        }
        EXPECT_EQ(Game::mHexClickCount, clicks + 1);
        EXPECT_EQ(HexPanel::actualBuildingSelected.Get(), building);
        EXPECT_TRUE(DestroyShown());
    }
}

// ---- The cutter's mode switch ----

TEST_F(TilePanelTest, TheModeTogglesSwitchEachOther) {
    AddForest(17, 0.8f);
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 17, MB::TreeCutOffSlow));
    auto* cutter = On<TreeCutOffOnMap>(17);
    // Set before the panel is shown, because the switch takes its first state from the building.
    cutter->isSlowCutOff = false;
    HexPanel::BuildingWasClicked(cutter);
    // Both toggles are looked up once and used through all the steps, so a refresh has to keep
    // these objects and not rebuild them.
    engine::ui::Toggle* slow = SwitchToggle("SlowCut");
    engine::ui::Toggle* fast = SwitchToggle("FastCut");
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(fast, nullptr);
    EXPECT_FALSE(slow->IsOn());  // the switch shows the building's mode
    EXPECT_TRUE(fast->IsOn());

    struct Step {
        const char* name;
        engine::ui::Toggle* toggle;
        bool value;
        bool slowMode;
    };
    // The steps form a chain and cannot be reordered. Starting from fast, each one sets a toggle
    // to the opposite of what the step before left, so each is a real change.
    const std::vector<Step> steps = {
        {"fast off turns slow on", fast, false, true},
        {"slow off turns fast on", slow, false, false},
        {"slow on turns fast off", slow, true, true},
        {"fast on turns slow off", fast, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.toggle->SetIsOn(step.value);
        EXPECT_EQ(cutter->isSlowCutOff, step.slowMode);
        EXPECT_EQ(slow->IsOn(), step.slowMode);
        // Exactly one of the two is on after each step, though the test touches only one of them.
        EXPECT_EQ(fast->IsOn(), !step.slowMode);
        EXPECT_EQ(OptionCount(), 1);  // the refresh keeps the switch
    }
}

TEST_F(TilePanelTest, TheTitleFollowsTheModeWhenTheTableHasNoEntry) {
    AddForest(17, 0.8f);
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 17, MB::TreeCutOffSlow));
    auto* cutter = On<TreeCutOffOnMap>(17);
    cutter->isSlowCutOff = false;
    HexPanel::BuildingWasClicked(cutter);
    // The table's own entry names both modes; without it each mode has its fallback.
    const std::string tableText = Localization::Get("CutTreeBuildingName1", "-");
    // The dash is a default that marks a missing entry, so the test holds whether or not the
    // localization table has this text.
    const bool hasEntry = tableText != "-";
    SwitchToggle("FastCut")->SetIsOn(false);
    EXPECT_TRUE(cutter->isSlowCutOff);
    // The trailing blank belongs to the fallback text and has to match too.
    EXPECT_EQ(HexPanel::TitleText(), hasEntry ? tableText : std::string("Cut and plant trees "));
    SwitchToggle("FastCut")->SetIsOn(true);
    EXPECT_EQ(HexPanel::TitleText(), hasEntry ? tableText : std::string("Clear cut "));
}

TEST_F(TilePanelTest, ASwitchWithoutItsBuildingDoesNothing) {
    engine::Object* o = engine::CreateObject("Switch");
    auto* selection = o->AddComponent<CutTreeSelection>();
    // The selection was never given a building, so both modes must return without changing
    // anything.
    selection->ModeChanged(true);
    selection->ModeChanged(false);
    EXPECT_EQ(selection->puildingPointer.Get(), nullptr);
}

// ---- Deconstruction and finished sites ----

TEST_F(TilePanelTest, DeconstructingHidesThePanelAndForgetsTheBuilding) {
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    Building* farm = city->FindBuildingOnHex(25);
    HexPanel::BuildingWasClicked(farm);
    // Goes through the script on the panel's own deconstruct part, the way a press would.
    HexPanel::DeconstructOptions.Get()->GetComponent<TileDetailScript>()->DestroyBuildingClicked();
    EXPECT_EQ(city->FindBuildingOnHex(25), nullptr);
    EXPECT_EQ(HexPanel::actualBuildingSelected.Get(), nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(HexPanel::HexID, -1);
    // With nothing recorded a second press tears nothing down.
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 23, MB::Farm));
    // The farm on cell 23 was built but never shown, so nothing is recorded to tear down and it
    // has to survive.
    HexPanel::DeconstructBuilding();
    EXPECT_NE(city->FindBuildingOnHex(23), nullptr);
}

TEST_F(TilePanelTest, AFinishedSiteGivesWayToItsBuildingInThePanel) {
    Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 500.0f);
    struct Row {
        const char* name;
        bool shownBefore;
        std::string title;
    };
    const std::vector<Row> rows = {
        {"the site was shown: its farm is shown", true, "Farm"},
        {"another cell was shown: it stays", false, "Grassland"},
    };
    int cell = 25;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, cell, MB::Farm, false));
        auto* site = On<BuildingUnderConstruction>(cell);
        ASSERT_NE(site, nullptr);
        // Discovered so that the row showing this cell gets its terrain title and not the
        // undiscovered one.
        Cell(10).discoverPercentage = 1.0f;
        if (row.shownBefore)
            HexPanel::BuildingWasClicked(site);
        else
            HexPanel::ShowTileDetails(10, true);
        // At 1.0 the next turn completes the site and puts the farm in its place, so the site
        // pointer is not used after that.
        site->constructionProgress = 1.0f;
        site->NextTourUpdate();
        EXPECT_NE(On<Farm>(cell), nullptr);
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(HexPanel::TitleText(), row.title);
        // The selection moves from the site to its farm only if the site was on show; otherwise it
        // stays empty and the panel keeps the other cell.
        EXPECT_EQ(HexPanel::actualBuildingSelected.Get(), row.shownBefore ? On<Farm>(cell) : nullptr);
        // The first row's farm now stands on cell 25, so the second row needs a free one.
        cell = 23;
    }
}

TEST_F(TilePanelTest, ClearingOptionsTakesEveryChildOnce) {
    engine::Object* place = HexPanel::AdditionalPlace.Get();
    ASSERT_NE(place, nullptr);
    for (int k = 0; k < 4; ++k) engine::CreateObject("Option" + std::to_string(k), place);
    engine::Destroy(place->Children()[1]);  // one already gone
    // Must cope with the child destroyed just before and still remove the other three; the second
    // call then meets an empty place.
    HexPanel::ClearBuildingOptions();
    EXPECT_TRUE(place->Children().empty());
    HexPanel::ClearBuildingOptions();
    EXPECT_TRUE(place->Children().empty());
}

}  // namespace

namespace {

// The real game scene: the panel's parts are found where the game looks for them, ahead
// of any other panel's parts of the same name, and start hidden.
class TilePanelSceneTest : public EngineTest {};

TEST_F(TilePanelSceneTest, TheGameSceneFindsThePanelsOwnParts) {
    engine::Log::SetQuiet(true);
    // A fixed seed makes the random part of the new world the same on each run.
    engine::Random::Seed(3);
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);
    engine::Object* panel = HexPanel::WorldTileDescriptionPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "TileDetails");
    EXPECT_FALSE(panel->ActiveSelf());
    // Being a direct child of the panel is the real check: a part of the same name found under
    // another panel would have a different parent.
    for (const auto* part : {&HexPanel::WorldTileDescription1, &HexPanel::WorldTileDescription2,
                             &HexPanel::DeconstructOptions, &HexPanel::AdditionalPlace}) {
        ASSERT_NE(part->Get(), nullptr);
        EXPECT_EQ(part->Get()->Parent(), panel) << part->Get()->Name();
    }
    EXPECT_NE(HexPanel::DeconstructOptions.Get()->GetComponent<TileDetailScript>(), nullptr);
    EXPECT_EQ(CommonAssets::CutTreeOptions, "Prefabs/map/BuildingUIOptions/CutTreeOptions");
}

}  // namespace
