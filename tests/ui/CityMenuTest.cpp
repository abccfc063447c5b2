/*
 * Drives the city panel through its controls and static calls, then checks the label texts, the
 * order of the list entries, the city's queues and the player's stock. SetUp builds the panel,
 * loads CityMenu and hides it, so a test has to call Show before the panel displays anything.
 * Clicks on the entries' buttons go through BuildingManage, UnitAdd and CreatedUnitControl into
 * the city, and the tests then read both sides to see that they agree. The panel, the selected
 * city and the stock are shared state, so the table-driven tests reset what they need before each
 * case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cities/CityBuildingFixture.h"
#include "cities/CityTestSupport.h"
#include "content/CityMenuScreen.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/BuildingManage.h"
#include "ui/CityBuildingUnderConstructionData.h"
#include "ui/CityMenu.h"
#include "ui/CreatedUnitControl.h"
#include "ui/UnitAdd.h"

namespace {

// A missing object or label yields a marker naming the path instead of an empty string. A wrong
// path therefore fails the comparison readably, and an expected "" still proves that the label
// exists.
std::string TextAt(engine::Object* root, const std::string& path) {
    engine::Object* o = root ? root->FindChild(path) : nullptr;
    auto* label = o ? o->GetComponent<engine::ui::Label>() : nullptr;
    return label ? label->Text() : "<missing " + path + ">";
}

// Exact float comparison is enough here, since the label is expected to carry one of CityMenu's
// colour constants unchanged.
bool SameColour(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// The game scene's city panel over the fixture's city (cell 24, 200 people).
class CityMenuTest : public CityBuildingFixture {
protected:
    void SetUp() override {
        CityBuildingFixture::SetUp();
        BuildCityMenu();
        // The lookup has to happen while the panel is active: engine::Find does not return it once
        // it is hidden. The tests keep using this pointer afterwards to read and reactivate the
        // hidden panel.
        panel = engine::Find("CityMenu");
        ASSERT_NE(panel, nullptr);
        CommonAssets::cityMenuPanel.Reset(panel);
        CityMenu::Load();
        panel->SetActive(false);  // as the game's start-up leaves it
    }

    // Activation comes first because UpdateData writes nothing into a hidden panel.
    void Show(PlayerCity* shown) {
        panel->SetActive(true);
        CityMenu::UpdateData(shown, false);
    }
    std::string Text(const std::string& path) { return TextAt(panel, path); }
    // The order of this object's children is the order of the entries in the panel, headers
    // included.
    engine::Object* List() { return panel->FindChild("Scroll View/Viewport/HereListOfBuildings"); }
    std::vector<std::string> ListNames() {
        std::vector<std::string> names;
        for (engine::Object* child : List()->Children()) names.push_back(child->Name());
        return names;
    }
    // A food yield that makes the city's food come out at food (the centre gives 25).
    void SetFood(int food) {
        // The building is added once per test and its yield overwritten afterwards. A second one
        // would add its own yield and break the sum with the centre's 25.
        if (!foodBuilding) foodBuilding = AddFoodBuilding(*city, 25, 0, 3);
        // The result may be negative: a wanted total of 12 sets the yield to 12 - 25 = -13.
        static_cast<FoodBuilding*>(foodBuilding)->food = food - 25;
    }
    // Returns the first finished building of that kind, or null if the city has none. The city
    // keeps ownership, so the pointer must not be used after the building is demolished.
    CityBuildingBase* Built(CityBuildingBase::BuildingUniqId id) {
        for (auto& b : city->mCityBuildings)
            if (b->CreateUnicalID == id) return b.get();
        return nullptr;
    }

    engine::Object* panel = nullptr;
    // Null until the first SetFood call in a test; the city owns the building.
    Building* foodBuilding = nullptr;
};

// The panel is shown once, and each case then changes the city and refreshes, so a label left over
// from the previous case would be caught.
TEST_F(CityMenuTest, LabelsFollowTheCityState) {
    struct Case {
        int food, population;
        float happiness;
        const char *production, *consumption, *change;
        engine::Color colour;
        const char* happinessText;
        int icon;  // 1..3
    };
    // Colour depends on the surplus relative to the population: at 30 people a surplus of 2 is
    // yellow and 3 is green, while at 10 people 2 is already green. Zero or less is red. Happiness
    // text drops the fraction, and the icon changes at exactly 30 and 80, judged on the unrounded
    // value: 29.9 shows "29" with icon 1, 79.99 shows "79" with icon 2.
    const std::vector<Case> cases{
        {12, 10, 50.0f, "+12", " -10", "+ (2)", CityMenu::Green, "Happiness 50", 2},
        {32, 30, 29.9f, "+32", " -30", "+ (2)", CityMenu::Yellow, "Happiness 29", 1},
        {33, 30, 30.0f, "+33", " -30", "+ (3)", CityMenu::Green, "Happiness 30", 2},
        {10, 10, 80.0f, "+10", " -10", " (0)", CityMenu::Red, "Happiness 80", 3},
        // Below ten people the yellow band is empty.
        {10, 9, 79.99f, "+10", " -9", "+ (1)", CityMenu::Green, "Happiness 79", 2},
        {0, 5, 0.0f, "0", " -5", " (-5)", CityMenu::Red, "Happiness 0", 1},
    };
    Show(city);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.food) + "/" + std::to_string(c.population));
        SetFood(c.food);
        city->Population = c.population;
        city->Happiness = c.happiness;
        CityMenu::UpdatCurrentData(false);
        EXPECT_EQ(Text("CityName"), "Alpha");
        EXPECT_EQ(Text("Population/PopulationText"), " " + std::to_string(c.population));
        // The expected number comes from the city itself, so this checks that the panel mirrors
        // it, not how free people are counted.
        EXPECT_EQ(Text("Population/FreePopulation"), " " + std::to_string(city->GetFreePopulation()));
        EXPECT_EQ(Text("Food/FoodProductionText"), c.production);
        EXPECT_EQ(Text("Food/FoodConsumption"), c.consumption);
        EXPECT_EQ(Text("Food/FoodProductionChange"), c.change);
        EXPECT_TRUE(SameColour(CityMenu::FoodProductionChange.Get()->GetColour(), c.colour));
        EXPECT_EQ(Text("Food/FoodStorage"),
                  " (" + std::to_string(city->FoodStored) + " / " + std::to_string(city->FoodMaxCapacity) + ")");
        EXPECT_EQ(Text("Happines/HappinessText"), c.happinessText);
        const engine::Object* icons[] = {CityMenu::Happiness1.Get(), CityMenu::Happiness2.Get(),
                                         CityMenu::Happiness3.Get()};
        // Exactly one icon may be active; i counts from 0 and c.icon from 1, hence the + 1.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(icons[i]->ActiveSelf(), i + 1 == c.icon) << "icon " << i + 1;
        // No units call the city home: no upkeep.
        const std::string gold = Text("Gold/GoldProduction");
        // Only the upkeep part is matched, which leaves the rest of the gold text free to vary.
        EXPECT_NE(gold.find(" Units Upkeep 0.00"), std::string::npos) << gold;
    }
}

// Follows the panel through hidden, shown, closed by its control, and closed because its city goes
// away. Hiding keeps the selected city, whereas CloseIfForCity also clears it.
TEST_F(CityMenuTest, RefreshesOnlyWhileThePanelIsShown) {
    city->Population = 10;
    CityMenu::UpdateData(city, false);  // panel still hidden
    EXPECT_EQ(Text("Population/PopulationText"), "");
    EXPECT_TRUE(List()->Children().empty());

    Show(city);
    EXPECT_EQ(Text("Population/PopulationText"), " 10");
    // The close control hides the panel and keeps the city; refreshes then do nothing.
    Game::CloseCityMenuClicked();
    // A null result means hidden, not destroyed: the texts are still read through panel below.
    EXPECT_EQ(engine::Find("CityMenu"), nullptr);
    city->Population = 12;
    CityMenu::UpdatCurrentData(true);
    // The old 10 stays although the city now has 12 people, which shows that the refresh was
    // skipped.
    EXPECT_EQ(Text("Population/PopulationText"), " 10");
    EXPECT_EQ(CityMenu::currentTownId.Get(), city);

    // The city going away closes the panel and forgets it.
    panel->SetActive(true);
    CityMenu::CloseIfForCity(city);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(CityMenu::currentTownId.Get(), nullptr);
    CityMenu::UpdatCurrentData(true);  // nothing shown: no crash, nothing written
}

// Walks the list through its three groups, each under a header that appears only when the group
// has entries. The steps build on one another, so their order matters.
TEST_F(CityMenuTest, ListsBuiltThenUnderConstructionThenBuildable) {
    Develop(Technology::BasicWeapons);
    Develop(Technology::Librarys);
    // Turns the developed technologies into offers; the indices 0 and 1 used below depend on it.
    city->UpdateUnlockedThings();
    SetStock(1000.0f, 1000.0f);
    Show(city);
    ASSERT_EQ(city->mCityBuildings.size(), 1u);
    // Names are copied as strings now because the lists change during the test. A finished
    // building's entry is named with its position appended, so the centre at position 0 ends in
    // "0".
    const std::string centre = city->mCityBuildings[0]->BuildingName;
    const std::string barracks = city->mCityAvailableBuildings[0]->BuildingName;
    const std::string library = city->mCityAvailableBuildings[1]->BuildingName;
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"BuildingStart", centre + "0", "BuildingAvailableStart",
                                                     barracks, library}));

    // Buying the barracks moves it from the offers to the constructions.
    engine::Object* offer = city->mCityAvailableBuildings[0]->CitybuildingObjEntry.Get();
    offer->FindChild("Canvas/Canvas/create")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_EQ(city->mCityBuildingsUnderConstruction.size(), 1u);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"BuildingStart", centre + "0", "BuildingConstStart",
                                                     "BuildingConstruction", "BuildingAvailableStart", library}));
    EXPECT_FALSE(offer->ActiveSelf());
    engine::Object* site = city->mCityBuildingsUnderConstruction[0]->CitybuildingObjEntry.Get();
    EXPECT_EQ(TextAt(site, "BuildingStatus"), "Progress: 0.0%");

    // A second construction; cancelling the first leaves the second's control at position 0.
    offer = city->mCityAvailableBuildings[1]->CitybuildingObjEntry.Get();
    offer->FindChild("Canvas/Canvas/create")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_EQ(city->mCityBuildingsUnderConstruction.size(), 2u);
    EXPECT_EQ(ListNames().back(), "BuildingConstruction");  // no offer left: no buildable header
    site->FindChild("Cancel")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_EQ(city->mCityBuildingsUnderConstruction.size(), 1u);
    EXPECT_EQ(city->mCityBuildingsUnderConstruction[0]->CreateUnicalID, CityBuildingBase::ID_LIBRARY);
    auto* data = city->mCityBuildingsUnderConstruction[0]->CitybuildingObjEntry.Get()
                     ->GetComponent<CityBuildingUnderConstructionData>();
    // The library's site was at position 1 and has moved to 0. The control's stored index has to
    // follow, or its next click would address a position that no longer exists.
    EXPECT_EQ(data->buildingID, 0);
    // The cancelled barracks is on offer again, with its earlier entry.
    EXPECT_EQ(ListNames().back(), barracks);

    // A finished library can be demolished from its entry; the town centre cannot.
    city->AddBuilding(CityBuildingBase::ID_LIBRARY, true);
    // With the library added as finished, its site at position 0 is dropped as well, so the list
    // has no construction group at the end.
    city->RemoveConstructedBuilding(0);
    engine::Object* centreEntry = city->mCityBuildings[0]->CitybuildingObjEntry.Get();
    EXPECT_FALSE(centreEntry->FindChild("Canvas/Canvas/Destroy")->ActiveSelf());
    engine::Object* libraryEntry = Built(CityBuildingBase::ID_LIBRARY)->CitybuildingObjEntry.Get();
    ASSERT_NE(libraryEntry, nullptr);
    auto* destroy = libraryEntry->FindChild("Canvas/Canvas/Destroy")->GetComponent<BuildingManage>();
    // The index is the position among the finished buildings: the centre is 0 and the library 1.
    EXPECT_EQ(destroy->buildingID, 1);
    libraryEntry->FindChild("Canvas/Canvas/Destroy")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(Built(CityBuildingBase::ID_LIBRARY), nullptr);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"BuildingStart", centre + "0", "BuildingAvailableStart",
                                                     barracks, library}));
}

// Entries belong to their buildings, so showing another city has to take the previous city's
// entries out of the shared list as well as add the new ones.
TEST_F(CityMenuTest, SwitchingCitiesShowsOnlyTheNewCitysEntries) {
    PlayerCity* other = player().FoundNewCity(4, "Beta", 50);
    ASSERT_NE(other, nullptr);
    Show(city);
    engine::Object* alphaCentre = city->mCityBuildings[0]->CitybuildingObjEntry.Get();
    ASSERT_NE(alphaCentre, nullptr);
    Show(other);
    EXPECT_EQ(Text("CityName"), "Beta");
    EXPECT_FALSE(alphaCentre->ActiveSelf());
    for (engine::Object* child : List()->Children()) EXPECT_NE(child, alphaCentre);
    // Child 0 is the "BuildingStart" header, so the first building entry is child 1.
    EXPECT_EQ(List()->Children()[1], other->mCityBuildings[0]->CitybuildingObjEntry.Get());
}

// Each typed text goes through SetUnitWantedSize, which sets the count, rewrites the field and
// reprices the row. Rejected input gives the unit's largest size, not zero or the previous value.
TEST_F(CityMenuTest, WantedSizeFallsBackToTheLargestForAnythingButASmallerWholeNumber) {
    struct Case {
        UnitID type;
        const char* typed;
        int men;
        const char *field, *gold, *alloys;
    };
    // Prices are men times the unit's price: 12 light warriors at 0.30 give 3.60, and 30 give
    // 9.00. "7x" must not be read as 7, and the fourteen-digit number must not wrap into a small
    // size. The alloys text stays empty for units that cost none.
    const std::vector<Case> cases{
        {UnitID::UNIT_LIGHT_WARRIOR, "12", 12, "12", "3.60", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "30", 30, "30", "9.00", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "45", 30, "30", "9.00", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "0", 30, "30", "9.00", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "-3", 30, "30", "9.00", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "abc", 30, "30", "9.00", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "", 30, "30", "9.00", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "99999999999999", 30, "30", "9.00", ""},
        {UnitID::UNIT_LIGHT_WARRIOR, "7x", 30, "30", "9.00", ""},
        {UnitID::UNIT_SNIPER, "10", 10, "10", "3.50", "2.00"},
        {UnitID::UNIT_SCOUT, "5", 5, "5", "0.50", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        engine::Object* row = engine::Resources::Instantiate(CommonAssets::UnitsAvailable);
        ASSERT_NE(row, nullptr);
        auto* add = row->GetComponent<UnitAdd>();
        auto* field = row->FindChild("Canvas/UnitsCount")->GetComponent<engine::ui::InputField>();
        auto* gold = row->FindChild("Canvas/Canvas/cost")->GetComponent<engine::ui::Label>();
        auto* alloys = row->FindChild("Canvas/Canvas/costAll")->GetComponent<engine::ui::Label>();
        // The first argument can be null here because no order is placed; only the size and the
        // prices are examined.
        add->Init(nullptr, gold, c.type, field);
        EXPECT_EQ(field->Text(), std::to_string(CreatedUnit::UnitMaxSize(c.type)));
        // Sets the text without raising the change event, so the explicit call on the next line is
        // the one that applies the size.
        field->SetTextWithoutNotify(c.typed);
        add->SetUnitWantedSize(c.typed);
        EXPECT_EQ(add->unitCount, c.men);
        EXPECT_EQ(field->Text(), c.field);
        EXPECT_EQ(gold->Text(), c.gold);
        EXPECT_EQ(alloys->Text(), c.alloys);
        engine::Destroy(row);
    }
    // Typing in the field applies the size through its change event.
    engine::Object* row = engine::Resources::Instantiate(CommonAssets::UnitsAvailable);
    auto* add = row->GetComponent<UnitAdd>();
    auto* field = row->FindChild("Canvas/UnitsCount")->GetComponent<engine::ui::InputField>();
    // The gold label is null too, so a size change has to work without a label to write the price
    // into.
    add->Init(nullptr, nullptr, UnitID::UNIT_LIGHT_WARRIOR, field);
    field->SetText("12");
    EXPECT_EQ(add->unitCount, 12);
}

// Goes from the offer row through the production queue to the delivered unit, checking that stock,
// queue and queue rows change together.
TEST_F(CityMenuTest, BarracksRowsPlaceOrdersAndQueueRowsCancelAndSpeedUp) {
    city->AddBuilding(CityBuildingBase::ID_BARRACKS, true);
    CityBuildingBase* barracks = Built(CityBuildingBase::ID_BARRACKS);
    ASSERT_NE(barracks, nullptr);
    // Shown after the barracks is added, so that its entry and unit rows exist when they are
    // looked up below.
    Show(city);
    engine::Object* entry = barracks->CitybuildingObjEntry.Get();
    ASSERT_NE(entry, nullptr);
    engine::Object* row = entry->FindChild("UnitsAvailable0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextAt(row, "Canvas/Canvas/cost"), "9.00");
    EXPECT_FALSE(row->FindChild("Canvas/Canvas/alloys")->ActiveSelf());
    auto* add = row->GetComponent<UnitAdd>();
    auto* addButton = row->FindChild("Canvas/Add")->GetComponent<engine::ui::Button>();

    struct Case {
        const char* name;
        int population;
        float gold;
        size_t ordersAfter;
        int menOrdered;
        float goldAfter;
        bool notice;
    };
    // Each case starts from an empty queue.
    const std::vector<Case> cases{
        {"small city orders its people only", 7, 100.0f, 1, 7, 97.9f, false},
        {"no people: refused before any price", 0, 0.0f, 0, 0, 0.0f, true},
        {"short of gold: refused", 200, 1.0f, 0, 0, 1.0f, true},
        {"a full order", 200, 100.0f, 1, 30, 91.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the queue directly refunds nothing, so the stock is set afresh below.
        barracks->unitsInProduction.clear();
        city->Population = c.population;
        SetStock(0.0f, c.gold);
        // Clears a notice left by an earlier case, which would otherwise be taken for this one's.
        NoNotice();
        add->SetUnitWantedSize("30");
        addButton->Click();
        // Has to stop the test on a mismatch, because the first order is indexed below.
        ASSERT_EQ(barracks->unitsInProduction.size(), c.ordersAfter);
        EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), c.goldAfter);
        EXPECT_EQ(NoticeShown(), c.notice);
        if (c.ordersAfter) {
            EXPECT_EQ(barracks->unitsInProduction[0].unitCount, c.menOrdered);
            engine::Object* orderRow = entry->FindChild("UnitsInProduction0");
            ASSERT_NE(orderRow, nullptr);
            EXPECT_EQ(TextAt(orderRow, "Canvas/text1"),
                      UnitBase::GetUnitName(UnitID::UNIT_LIGHT_WARRIOR) + " [" + std::to_string(c.menOrdered) + "]");
            // rfind with start 0 tests for a prefix: progress must begin at 0%, while the rate
            // after "(+" is left open.
            EXPECT_EQ(TextAt(orderRow, "Canvas/text2").rfind(" 0% (+", 0), 0u);
        }
    }

    // Two orders; cancelling the first refunds it and leaves one row for the second.
    barracks->unitsInProduction.clear();
    city->Population = 200;
    SetStock(0.0f, 100.0f);
    add->SetUnitWantedSize("10");
    addButton->Click();
    add->SetUnitWantedSize("20");
    addButton->Click();
    ASSERT_EQ(barracks->unitsInProduction.size(), 2u);
    ASSERT_NE(entry->FindChild("UnitsInProduction1"), nullptr);
    // 10 + 20 men at 0.3 cost 9 of the 100 gold. Cancelling the 10 returns 3, which gives the 94
    // below.
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 91.0f);
    entry->FindChild("UnitsInProduction0/Canvas/Cancel")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_EQ(barracks->unitsInProduction.size(), 1u);
    EXPECT_EQ(barracks->unitsInProduction[0].unitCount, 20);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 94.0f);
    EXPECT_EQ(entry->FindChild("UnitsInProduction1"), nullptr);
    // The remaining row must carry index 0, since its buttons act on the order at that index.
    EXPECT_EQ(entry->FindChild("UnitsInProduction0/Canvas/Cancel")->GetComponent<CreatedUnitControl>()->UnitIndex, 0);

    // Speeding up delivers the remaining order as a unit and empties the queue rows.
    const int unitsBefore = static_cast<int>(player().mUnits.size());
    entry->FindChild("UnitsInProduction0/Canvas/SpeedUp")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(barracks->unitsInProduction.empty());
    EXPECT_EQ(static_cast<int>(player().mUnits.size()), unitsBefore + 1);
    EXPECT_EQ(entry->FindChild("UnitsInProduction0"), nullptr);
}

// Ordering does not lower the city's population; queued men only count as blocked until delivery.
// A new order may therefore take only the population minus the men already queued.
TEST_F(CityMenuTest, PeopleHeldByEarlierOrdersCannotBeOrderedAgain) {
    city->AddBuilding(CityBuildingBase::ID_BARRACKS, true);
    CityBuildingBase* barracks = Built(CityBuildingBase::ID_BARRACKS);
    ASSERT_NE(barracks, nullptr);
    Show(city);
    engine::Object* row = barracks->CitybuildingObjEntry.Get()->FindChild("UnitsAvailable0");
    ASSERT_NE(row, nullptr);
    auto* add = row->GetComponent<UnitAdd>();
    auto* addButton = row->FindChild("Canvas/Add")->GetComponent<engine::ui::Button>();

    // Orders of 7 light warriors (0.3 gold a man) placed one after another.
    struct Case {
        const char* name;
        int population;
        std::vector<int> menOrdered;  // per click; 0: refused with the notice
    };
    // With 10 people and a wanted size of 7, the first click takes 7, the second the remaining 3
    // and the third finds nobody. Gold goes from 100 to 97.9 and then 97.0, and the refused click
    // costs nothing.
    const std::vector<Case> cases{
        {"a city of 7: the second order is refused", 7, {7, 0}},
        {"a city of 10: the second gets the 3 left", 10, {7, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barracks->unitsInProduction.clear();
        city->Population = c.population;
        SetStock(0.0f, 100.0f);
        float gold = 100.0f;
        // Set once for all clicks of the case, so an order cut down to 3 comes from the shortage
        // of people and not from a smaller wish.
        add->SetUnitWantedSize("7");
        for (size_t k = 0; k < c.menOrdered.size(); ++k) {
            SCOPED_TRACE(k);
            NoNotice();
            addButton->Click();
            const int men = c.menOrdered[k];
            gold -= 0.3f * static_cast<float>(men);
            EXPECT_EQ(NoticeShown(), men == 0);
            // A tolerance is needed because repeated float subtraction collects rounding errors.
            EXPECT_NEAR(Stock(CommonAssets::Gold), gold, 1e-4f);
            if (men > 0) {
                ASSERT_EQ(barracks->unitsInProduction.size(), k + 1);
                EXPECT_EQ(barracks->unitsInProduction[k].unitCount, men);
            }
        }
        EXPECT_EQ(barracks->GetBlockedWorkers(), c.population);
        // Hurrying every order delivers exactly the city's people.
        while (!barracks->unitsInProduction.empty()) barracks->OnSpeedUpClicked(0);
        EXPECT_EQ(city->Population, 0);
    }

    // People lost while an order waits: hurrying it leaves an empty city, never a negative one.
    barracks->unitsInProduction.clear();
    city->Population = 7;
    SetStock(0.0f, 100.0f);
    // The wanted size is still 7 from the last case, so this order takes the whole city.
    addButton->Click();
    ASSERT_EQ(barracks->unitsInProduction.size(), 1u);
    // Delivering 7 men from 3 people would give -4, so the population has to stop at 0.
    city->Population = 3;
    barracks->OnSpeedUpClicked(0);
    EXPECT_EQ(city->Population, 0);
}

// A purchase of a kind the city is already building or already has must be refused without
// charging anything.
TEST_F(CityMenuTest, ASecondClickOnAnOfferPaysNothing) {
    Develop(Technology::Librarys);
    city->UpdateUnlockedThings();
    Show(city);
    ASSERT_EQ(city->mCityAvailableBuildings.size(), 1u);
    engine::Object* entry = city->mCityAvailableBuildings[0]->CitybuildingObjEntry.Get();
    ASSERT_NE(entry, nullptr);
    auto* create = entry->FindChild("Canvas/Canvas/create")->GetComponent<BuildingManage>();
    ASSERT_NE(create, nullptr);
    // The library costs 100 materials and 100 gold on Medium: enough for two.
    SetStock(300.0f, 300.0f);
    // Calls the handler directly, so the second call arrives even though the first purchase has
    // hidden the entry and its button.
    create->AddBuildingClicked();
    create->AddBuildingClicked();  // a double click, or the offer shown a moment too long
    EXPECT_EQ(city->mCityBuildingsUnderConstruction.size(), 1u);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 200.0f);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 200.0f);

    // Finished, the library still refuses a purchase of its kind through a stale offer.
    city->mCityBuildingsUnderConstruction.clear();
    city->AddBuilding(CityBuildingBase::ID_LIBRARY, true);
    NoNotice();
    EXPECT_FALSE(city->TryBuyCityBuilding(city->mCityAvailableBuildings[0].get()));
    // The refusal is silent, unlike the one for a shortage of gold or people. The 200 of each
    // resource left would have covered the price of 100.
    EXPECT_FALSE(NoticeShown());
    EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 200.0f);
    EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), 200.0f);
}

// Walls neither employ people nor train units, so their entry blanks the worker text, hides the
// two images and creates no unit rows.
TEST_F(CityMenuTest, WallsShowNoWorkersAndNoUnitRows) {
    city->AddBuilding(CityBuildingBase::ID_WALLS, true);
    Show(city);
    engine::Object* entry = Built(CityBuildingBase::ID_WALLS)->CitybuildingObjEntry.Get();
    ASSERT_NE(entry, nullptr);
    // An empty result means the label is there but blank; a missing one would return the marker
    // text.
    EXPECT_EQ(TextAt(entry, "Canvas/Canvas/BuildingWorkers"), "");
    EXPECT_FALSE(entry->FindChild("Canvas/Canvas/Image")->ActiveSelf());
    EXPECT_FALSE(entry->FindChild("Canvas/Canvas/Background")->ActiveSelf());
    EXPECT_EQ(entry->FindChild("UnitsAvailable0"), nullptr);
}
