/*
 * Checks the building menu that a map cell carries and the city's use of it. The tests open a
 * cell's menu, or let the city open several, act through the pointer handlers of the buttons and
 * read the result back from the scene, the city's buildings, the player's materials and the notice
 * text. Two switches work together: the cell shows or hides the menu as a whole, while BUILDState
 * says whether its column of options is open. The table tests keep one city for all their rows, so
 * buildings, technologies and terrain left by one row are the starting point of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "cities/BuildingUnderConstruction.h"
#include "cities/MapBuildingCreator.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WorkerSlot.h"
#include "engine/PointerEvent.h"
#include "engine/SpriteRenderer.h"
#include "ui/MapBuildingMenue.h"
#include "ui/MapButtonHandler.h"
#include "ui/TilePanelFixture.h"

namespace {

using MB = CommonAssets::MapBuilding;

// Column looks up just these names, so an option added to the menu has to be added here too or the
// column checks will not see it.
const std::vector<std::string> OptionNames = {"CutTreeButtonSlow", "BuildAFarm", "BuildAGatherMats",
                                              "BuildAWatchTower"};

class MapBuildingMenuTest : public TilePanelFixture {
protected:
    // The cell keeps ownership. The result is null for a cell that was given no menu, which the
    // ring test uses as its proof for cells 24 and 19.
    MapBuildingMenue* Menu(int cell) { return Cell(cell).MapBuildingMenue.get(); }
    // Relies on the cell making its menu object in this call. That holds for water too, where the
    // object exists but its BuildingMenu stays null.
    MapBuildingMenue& Open(int cell) {
        Cell(cell).ShowAddBuildingOption(city, true);
        return *Menu(cell);
    }
    // Null means either that the menu has no scene object at all or that the path leads to no
    // child; Shown treats both as not shown.
    static engine::Object* Part(MapBuildingMenue& menu, const std::string& path) {
        engine::Object* root = menu.BuildingMenu.Get();
        return root ? root->FindChild(path) : nullptr;
    }
    // Looks at the whole chain of parents, so an option that is switched on inside a hidden menu
    // does not count as shown.
    static bool Shown(engine::Object* o) { return o && o->ActiveInHierarchy(); }
    static bool MenuShown(MapBuildingMenue& menu) { return Shown(menu.BuildingMenu.Get()); }
    // The options shown, in column order (top first).
    static std::vector<std::string> Column(MapBuildingMenue& menu) {
        // Height is stored negated so that the ascending sort puts the highest option first:
        // heights 0.5 and -0.7 become -0.5 and 0.7, in that order.
        std::vector<std::pair<float, std::string>> shown;
        for (const std::string& name : OptionNames)
            if (engine::Object* o = Part(menu, name); Shown(o)) shown.push_back({-o->LocalPosition().y, name});
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& [y, name] : shown) names.push_back(name);
        return names;
    }
    // Sends a pointer-down and nothing else, the one event the buttons act on. A missing part ends
    // this helper but not the test that called it, since ASSERT_NE only returns from the function
    // it stands in.
    static void Press(MapBuildingMenue& menu, const std::string& path) {
        engine::Object* o = Part(menu, path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<MapButtonHandler>()->OnPointerDown(engine::PointerEvent{});
    }
    float Materials() const { return Game::myPlayer->GetResource(CommonAssets::BuildingMaterials); }
    void SetMaterials(float v) { Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, v); }
};

// ---- What a cell offers ----

TEST_F(MapBuildingMenuTest, OptionsPerCellAndTechnology) {
    struct Row {
        const char* name;
        int cell;
        // Runs before the menu is opened, so the menu is built for the terrain, forest, building
        // or technology set here.
        std::function<void(int)> setUp;
        std::vector<std::string> offered;
    };
    // The order of the rows matters. Cell 32 gets its ruins in one row and is opened again once
    // scavenging is known, and cell 25 comes first without towers and last with them. WatchTowers
    // stays known from the mountain row on, so the second ruins row also proves that ruins offer
    // no tower.
    const std::vector<Row> rows = {
        {"bare grass: a farm", 25, [](int) {}, {"BuildAFarm"}},
        {"forested grass: the cutter, then the farm", 23,
         [](int c) { AddForest(c, 0.9f); }, {"CutTreeButtonSlow", "BuildAFarm"}},
        {"a farm already: nothing, so no icon", 17,
         [this](int c) { ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, c, MB::Farm)); },
         {}},
        {"a forest under a farm site: no cutter", 18,
         [this](int c) {
             // The forest has to be there before the site is started, and the materials are set so
             // that the price of the farm is covered.
             AddForest(c, 0.3f);
             SetMaterials(500.0f);
             ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, c, MB::Farm, false));
         },
         {}},
        {"ruins before scavenging is known: nothing", 32,
         [](int c) { Cell(c).hexTile.Get()->AddOtherObject(CommonAssets::MapFeatures::Ruins, nullptr); },
         {}},
        {"mountain with towers known: a tower", 31,
         [](int c) {
             // Both changes are needed: the terrain for this cell alone, the technology for the
             // whole game and so for the rows below.
             Cell(c).TerrainType = MapTileFactory::Mountain;
             Develop(Technology::WatchTowers);
         },
         {"BuildAWatchTower"}},
        {"ruins with scavenging known: the gatherer, no tower", 32,
         [](int) { Develop(Technology::OldRuinsScav); }, {"BuildAGatherMats"}},
        {"grass with towers known: farm then tower", 25, [](int) {},
         {"BuildAFarm", "BuildAWatchTower"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.setUp(row.cell);
        MapBuildingMenue& menu = Open(row.cell);
        EXPECT_TRUE(Column(menu).empty());  // the column starts closed
        EXPECT_EQ(MenuShown(menu), !row.offered.empty());
        EXPECT_EQ(Shown(menu.BuildIcon.Get()), !row.offered.empty());
        // The state is set directly instead of pressing the icon, so that cells which offer
        // nothing, and so show no icon, run through the same steps.
        menu.BUILDState = true;
        menu.Show(true);
        EXPECT_EQ(Column(menu), row.offered);
        // Closes the column again. Cell 25 is opened a second time by the last row, which would
        // otherwise fail the check that its column starts closed.
        menu.BUILDState = false;
        menu.Show(true);
    }
}

// The first option shown takes the place of StartPositionObj and the next hangs a fixed step below
// it, measured by the ring around the Build icon. Forested grass is used because it offers two
// options.
TEST_F(MapBuildingMenuTest, TheColumnStartsAtItsMarkAndStepsByTheRing) {
    AddForest(23, 0.9f);
    MapBuildingMenue& menu = Open(23);
    Press(menu, "Build");
    ASSERT_TRUE(menu.BUILDState);
    const engine::Vector3 start = menu.StartPositionObj.Get()->LocalPosition();
    engine::Object* ring = Part(menu, "Build/selected");
    // Half the ring's height is the unit of the step. A ring 1 unit tall gives h = 0.5, so the
    // farm lies 2.4 * 0.5 = 1.2 below the cutter.
    const float h = ring->GetComponent<engine::SpriteRenderer>()->GetSprite()->WorldSize().y * 0.5f;
    const engine::Vector3 cutter = Part(menu, "CutTreeButtonSlow")->LocalPosition();
    const engine::Vector3 farm = Part(menu, "BuildAFarm")->LocalPosition();
    EXPECT_FLOAT_EQ(cutter.x, start.x);
    EXPECT_FLOAT_EQ(cutter.y, start.y);
    EXPECT_FLOAT_EQ(farm.y, start.y - 2.4f * h);
    // The menu sits a quarter of the cell's height above its centre, in front of it.
    engine::Object* cell = Cell(23).hexGameObject.Get();
    // This is half the cell's height, so half of it again is the quarter: a cell 2 units tall
    // gives e = 1 and a menu at 0.5.
    const float e = cell->GetComponent<engine::SpriteRenderer>()->GetSprite()->WorldSize().y * 0.5f;
    EXPECT_FLOAT_EQ(menu.BuildingMenu.Get()->LocalPosition().y, 0.5f * e);
    EXPECT_LT(Part(menu, "BuildAFarm")->Position().z, cell->Position().z - 1.0f);  // before a building too
}

// The terrain must be changed before the first opening. The menu then builds no scene objects, and
// a later Show has to cope with the null root without building one.
TEST_F(MapBuildingMenuTest, WaterNeverShowsAMenu) {
    Cell(25).TerrainType = MapTileFactory::Water;
    MapBuildingMenue& menu = Open(25);
    EXPECT_EQ(menu.BuildingMenu.Get(), nullptr);
    menu.Show(false);
    EXPECT_EQ(menu.BuildingMenu.Get(), nullptr);
}

// Hiding the menu and closing its column are separate. A cell that is hidden and shown again comes
// back with the column open and needs no second press on Build.
TEST_F(MapBuildingMenuTest, HidingKeepsTheColumnState) {
    Develop(Technology::OldRuinsScav);
    Cell(32).hexTile.Get()->AddOtherObject(CommonAssets::MapFeatures::Ruins, nullptr);
    MapBuildingMenue& menu = Open(32);
    Press(menu, "Build");
    EXPECT_EQ(Column(menu), std::vector<std::string>{"BuildAGatherMats"});
    // Column would be empty here because its options sit in a hidden menu, so the kept state is
    // read from BUILDState itself.
    Cell(32).ShowAddBuildingOption(city, false);
    EXPECT_FALSE(MenuShown(menu));
    EXPECT_TRUE(menu.BUILDState);
    Cell(32).ShowAddBuildingOption(city, true);
    EXPECT_EQ(Column(menu), std::vector<std::string>{"BuildAGatherMats"});
    Press(menu, "Build");  // closing hides every option, the gatherer too
    EXPECT_TRUE(Column(menu).empty());
    EXPECT_TRUE(Shown(menu.BuildIcon.Get()));
}

// ---- Presses on the options ----

TEST_F(MapBuildingMenuTest, PressingAnOptionPlacesPaysOrRefuses) {
    struct Row {
        const char* name;
        int cell;
        float materials;
        std::string option;
        // Decides three checks at once: whether a building stands on the cell, whether the column
        // closed, and what it shows afterwards.
        bool placed;
        MB kind;  // what stands on the cell afterwards
        float materialsAfter;
        std::string notice;
    };
    // A refused row comes before the paid one on the same cell, since a placed building would take
    // the cell. The pairs pin the prices from both sides: a farm costs 100, refused at 99 and
    // leaving 50 of 150, and a tower costs 50, refused at 49 and leaving 0 of 50. The cutter
    // stands as itself at once, the paid ones as a GeneralBuild site.
    const std::vector<Row> rows = {
        {"a farm the city cannot pay", 25, 99.0f, "BuildAFarm", false, MB::No, 99.0f,
         "Not enough materials, cut off trees to gain more."},
        {"a paid farm site", 25, 150.0f, "BuildAFarm", true, MB::GeneralBuild, 50.0f, ""},
        {"a tree cutter, free and at once", 23, 10.0f, "CutTreeButtonSlow", true, MB::TreeCutOffSlow, 10.0f, ""},
        {"a tower the city cannot pay", 31, 49.0f, "BuildAWatchTower", false, MB::No, 49.0f,
         "Not enough materials, cut off trees to gain more."},
        {"a paid tower site", 31, 50.0f, "BuildAWatchTower", true, MB::GeneralBuild, 0.0f, ""},
    };
    AddForest(23, 0.9f);
    Cell(31).TerrainType = MapTileFactory::Mountain;
    Develop(Technology::WatchTowers);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetMaterials(row.materials);
        // The text is shared by the whole game, so the refusal of an earlier row would otherwise
        // show up in a row that expects no notice.
        NotificationText::currentText.clear();
        MapBuildingMenue& menu = Open(row.cell);
        // After a refusal the same cell's column is still open, and Build toggles: pressing it
        // again would close the column before the option is pressed.
        if (!menu.BUILDState) Press(menu, "Build");
        const std::vector<std::string> before = Column(menu);
        Press(menu, row.option);
        Building* standing = city->FindBuildingOnHex(row.cell);
        EXPECT_EQ(standing != nullptr, row.placed);
        if (standing) {
            EXPECT_EQ(standing->BuildingType, row.kind);
        }
        EXPECT_FLOAT_EQ(Materials(), row.materialsAfter);
        EXPECT_EQ(NotificationText::currentText, row.notice);
        // A refusal leaves the column open as it was; a placement closes it.
        EXPECT_EQ(menu.BUILDState, !row.placed);
        EXPECT_EQ(Column(menu), row.placed ? std::vector<std::string>{} : before);
    }
    // Reopened, the cutter's cell offers neither the cutter nor a farm any more.
    MapBuildingMenue& forest = Open(23);
    // The placement closed the column, so this press opens it. The tower remains because
    // WatchTowers was developed above.
    Press(forest, "Build");
    EXPECT_EQ(Column(forest), std::vector<std::string>{"BuildAWatchTower"});
}

TEST_F(MapBuildingMenuTest, HoverLightsTheRingAndOnlyPressesCount) {
    AddForest(23, 0.9f);
    MapBuildingMenue& menu = Open(23);
    Press(menu, "Build");
    // The ring child has a different name under each kind of button, so button and ring are listed
    // as pairs.
    for (const auto& [button, ring] : std::vector<std::pair<std::string, std::string>>{
             {"Build", "Build/selected"}, {"CutTreeButtonSlow", "CutTreeButtonSlow/OnMouseOver"},
             {"BuildAFarm", "BuildAFarm/select"}}) {
        SCOPED_TRACE(button);
        auto* handler = Part(menu, button)->GetComponent<MapButtonHandler>();
        // ActiveSelf reads the ring's own switch, which is what entering and leaving turn on and
        // off.
        EXPECT_FALSE(Part(menu, ring)->ActiveSelf());
        handler->OnPointerEnter(engine::PointerEvent{});
        EXPECT_TRUE(Part(menu, ring)->ActiveSelf());
        handler->OnPointerExit(engine::PointerEvent{});
        EXPECT_FALSE(Part(menu, ring)->ActiveSelf());
        // A release or a click on the button sends nothing.
        handler->OnPointerUp(engine::PointerEvent{});
        handler->OnPointerClick(engine::PointerEvent{});
        // Had the release or the click counted, Build would have closed the column and the cutter
        // or the farm would have been placed on the cell.
        EXPECT_TRUE(menu.BUILDState);
        EXPECT_EQ(city->FindBuildingOnHex(23), nullptr);
    }
}

TEST_F(MapBuildingMenuTest, AButtonOutlivingItsMenuCallsNobody) {
    MapBuildingMenue& menu = Open(25);
    // Icon and handler are kept as plain pointers because they belong to the scene object, which
    // is still there after the cell gives up its menu.
    engine::Object* icon = menu.BuildIcon.Get();
    auto* handler = icon->GetComponent<MapButtonHandler>();
    EXPECT_EQ(handler->mObject, &menu);
    EXPECT_EQ(handler->param1, -2);
    EXPECT_EQ(handler->param2, -1);
    // Ends the menu's life while its button lives on. The button's link must be cleared by this,
    // or the press below would go through a dangling pointer.
    Cell(25).MapBuildingMenue.reset();
    EXPECT_EQ(handler->mObject, nullptr);
    handler->OnPointerDown(engine::PointerEvent{});  // must not reach the gone menu
}

// ---- The city's menus and slots ----

TEST_F(MapBuildingMenuTest, TheCityShowsMenusOnItsRingAndBesideItsFarms) {
    // Cell 26 lies beside the farm on 25, outside the city, well known and 2 cells away.
    Cell(26).discoverPercentage = 0.9f;
    Cell(19).discoverPercentage = 0.5f;  // beside the farm too, but too little known
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    // Without an owner these two cells lie outside the city, so a menu can come to them only for
    // being beside the farm.
    for (int c : {19, 26}) Cell(c).CityOwner = nullptr;
    city->ShowOutsideCityBuildingsOptions(true);
    // Every ring cell gets its menu; the farm's own cell has nothing to offer.
    for (int ringCell : {17, 18, 23, 25, 31, 32}) {
        // Has to be an ASSERT, as the next line dereferences the menu. On the farm's own cell the
        // menu object exists but stays hidden.
        ASSERT_NE(Menu(ringCell), nullptr) << ringCell;
        EXPECT_EQ(MenuShown(*Menu(ringCell)), city->FindBuildingOnHex(ringCell) == nullptr) << ringCell;
    }
    EXPECT_EQ(Menu(24), nullptr);  // never on the centre
    ASSERT_NE(Menu(26), nullptr);
    EXPECT_TRUE(MenuShown(*Menu(26)));
    EXPECT_EQ(Menu(19), nullptr);
    Building* farm = city->FindBuildingOnHex(25);
    // The farm's worker markers are switched together with the menus, on here and off again below.
    EXPECT_TRUE(farm->WorkerBcg0.Get() && farm->WorkerBcg0.Get()->ActiveSelf());
    city->ShowOutsideCityBuildingsOptions(false);
    EXPECT_FALSE(MenuShown(*Menu(17)));
    EXPECT_FALSE(farm->WorkerBcg0.Get()->ActiveSelf());
}

// Each click on a marker toggles one slot of the farm, and a slot that is switched off must hold
// no workers.
TEST_F(MapBuildingMenuTest, ASlotMarkerSwitchesItsSlotOnTheMap) {
    ASSERT_TRUE(MapBuildingCreator::CreateBuilding(city, 25, MB::Farm));
    Building* farm = city->FindBuildingOnHex(25);
    ASSERT_NE(farm, nullptr);
    struct Step {
        int slot;
        std::vector<bool> enabled;
    };
    // The steps build on each other, starting with all three slots on: clicking 1 leaves 0 and 2,
    // clicking 2 leaves only 0, and clicking 1 again brings it back while 2 stays off.
    const std::vector<Step> steps = {
        {1, {true, false, true}},
        {2, {true, false, false}},
        {1, {true, true, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.slot);
        engine::Object* marker = farm->Owner()->FindChild(Building::SlotPath(step.slot));
        ASSERT_NE(marker, nullptr);
        marker->GetComponent<WorkerSlot>()->OnPointerClick(engine::PointerEvent{});
        EXPECT_EQ(farm->slotEnable, step.enabled);
        // Only the slots that are off are checked; how the city spreads its workers over the
        // others is not fixed by this test.
        for (size_t k = 0; k < step.enabled.size(); ++k)
            if (!step.enabled[k]) {
                EXPECT_EQ(farm->workersInSlots[k], 0);  // the city took the workers away
            }
    }
}

}  // namespace
