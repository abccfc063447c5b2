#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "core/SaveTestSupport.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "ui/SaveSlotLabels.h"

namespace {

using Value = engine::Json::Value;

// The small record with both opponents placed as a game places them: a camp at 100 with
// a bandit beside it, a nest at 200 with a spider, a camp-less bandit at 300.
SaveData WithOpponents(SaveData data) {
    data.mEnemyCities.push_back({100, 4, {{UnitID::ENEMY_BANDIT, 101, 3, 20, 1, 0}}});
    data.mEnemySpiderCities.push_back({200, 2, {{UnitID::ENEMY_SPIDER2, 201, 1, 20, 0, 0}}});
    data.mEnemyUnits.push_back({UnitID::ENEMY_BANDIT, 300, 3, 15, 0, 0});
    return data;
}

Value Opponent(UnitID type, int hex, int men = 10) {
    return engine::Json::ToValue(EnemyUnitData{type, hex, 2, men, 0, 0});
}
Value Place(int hex, const std::vector<Value>& units = {}) {
    Value place = engine::Json::ToValue(EnemyCityData{hex, 0, {}});
    for (const Value& unit : units) place["enemyUnits"].push_back(unit);
    return place;
}
Value City(int hex, std::vector<int> tiles) {
    PlayerCityData city;
    city.HexId = hex;
    city.mCityTiles = std::move(tiles);
    city.Population = 100;
    return engine::Json::ToValue(city);
}

}  // namespace

class SaveRefusalTest : public SaveFolderTest {
protected:
    // Loads the text from slot 3; the refusal must leave the loaded game alone and blank
    // the slot's label.
    void ExpectRefused(const std::string& text, const std::string& reason) {
        const SaveData before = SmallRecord();
        Game::SaveLoad.SData = before;
        WriteSave("data3", text);
        engine::LogCapture log;
        EXPECT_FALSE(Game::SaveLoad.LoadGame("data3"));
        EXPECT_TRUE(log.Contains("Error Loading Game: " + reason))
            << (log.Lines().empty() ? "" : log.Lines().back().text);
        EXPECT_EQ(engine::Json::Write(Game::SaveLoad.SData), engine::Json::Write(before));
        EXPECT_EQ(SaveSlotLabels::LabelText(3, Game::SaveLoad.GetSaveTimestamp("data3")), "Save 4: (empty)");
        EXPECT_TRUE(log.Contains("Error Retrieving Save Timestamp: " + reason));
    }
};

// A game that could have been played loads, opponents and the older version included.
TEST_F(SaveRefusalTest, ConsistentRecordsLoad) {
    Value old = engine::Json::ToValue(WithOpponents(SmallRecord()));
    old["Version"] = "0.2";
    for (auto& unit : old["PlayerUnits"]) unit.erase("FightsCount");
    for (const std::string& text : {engine::Json::Write(WithOpponents(SmallRecord())), old.dump(4)}) {
        WriteSave("data0", text);
        ASSERT_TRUE(Game::SaveLoad.LoadGame("data0"));
        EXPECT_EQ(Game::SaveLoad.SData.mEnemySpiderCities.at(0).enemyUnits.at(0).UnitOnHex, 201);
        EXPECT_EQ(Game::SaveLoad.GetSaveTimestamp("data0"), "2024 05 06, 07:08:09");
    }
}

// Each kind of damage with the reason the log gives for it.
TEST_F(SaveRefusalTest, RecordsNoGameCouldHaveMadeAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::function<void(Value&)> edit;
        std::string reason;
    };
    auto unit0 = [](Value& v) -> Value& { return v["PlayerUnits"][0]; };
    auto city0 = [](Value& v) -> Value& { return v["PlayerCities"][0]; };
    auto order0 = [](Value& v) -> Value& { return v["PlayerCities"][0]["mCityBuildings"][0]["mCreatingUnits"][0]; };
    // One case a line or two reads as the table it is.
    // clang-format off
    const std::vector<Case> cases = {
        // The map
        {"a size the game does not make",
         [](Value& v) {
             v["MapWidth"] = 40;
             v["MapHeigth"] = 35;
             while (v["Hexes"].size() < 1400) v["Hexes"].push_back(v["Hexes"][0]);
             for (size_t i = 0; i < 1400; ++i) v["Hexes"][i]["HexId"] = i;
         },
         "map size 40 x 35 is not allowed"},
        {"a cell too many", [](Value& v) { v["Hexes"].push_back(v["Hexes"][0]); }, "Hexes: 901 cells for a map of 900"},
        {"cells out of order", [](Value& v) { v["Hexes"][5]["HexId"] = 6; }, "Hexes[5]: the cell names itself 6"},
        {"negative discovery", [](Value& v) { v["Hexes"][5]["DiscoveryProgress"] = -0.5; },
         "Hexes[5].DiscoveryProgress: -0.500000 is not 0 to 1"},
        {"discovery past whole", [](Value& v) { v["Hexes"][899]["DiscoveryProgress"] = 1.5; },
         "Hexes[899].DiscoveryProgress: 1.500000 is not 0 to 1"},
        {"an unknown terrain", [](Value& v) { v["Hexes"][7]["HexType"] = 99; }, "Hexes[7]: unknown terrain 99"},
        {"nine features on a cell",
         [](Value& v) { for (int k = 0; k < 9; ++k) v["Hexes"][2]["AdditionalFeatures"].push_back({{"FeatureType", 1}, {"FeatureLevel", 0.5}}); },
         "Hexes[2].AdditionalFeatures: 9 entries, at most 8 allowed"},
        // Standing on water
        {"a city centre on water", [](Value& v) { v["PlayerCities"].push_back(City(39, {39})); },
         "PlayerCities[1]: cell 39 is water"},
        {"a player unit on water", [&](Value& v) { v["PlayerUnits"][1]["UnitOnHex"] = 19; },
         "PlayerUnits[1]: cell 19 is water"},
        {"a bandit on water", [](Value& v) { v["mEnemyUnits"] = Value::array({Opponent(UnitID::ENEMY_BANDIT, 49)}); },
         "mEnemyUnits[0]: cell 49 is water"},
        {"a camp on water", [](Value& v) { v["mEnemyCities"] = Value::array({Place(59)}); },
         "mEnemyCities[0]: cell 59 is water"},
        {"a nest's spider on water",
         [](Value& v) { v["mEnemySpiderCities"] = Value::array({Place(100, {Opponent(UnitID::ENEMY_SPIDER, 109)})}); },
         "mEnemySpiderCities[0].enemyUnits[0]: cell 109 is water"},
        {"a farm on water", [&](Value& v) { city0(v)["mBuildings"][0]["TileIndex"] = 29; },
         "PlayerCities[0].mBuildings[0]: cell 29 is water"},
        // Shared centres and cells
        {"two cities on one centre", [](Value& v) { v["PlayerCities"].push_back(City(30, {30})); },
         "PlayerCities[1]: cell 30 is already the centre of PlayerCities[0]"},
        {"a camp on a city", [](Value& v) { v["mEnemyCities"] = Value::array({Place(30)}); },
         "mEnemyCities[0]: cell 30 is already the centre of PlayerCities[0]"},
        {"a nest on a camp",
         [](Value& v) {
             v["mEnemyCities"] = Value::array({Place(100)});
             v["mEnemySpiderCities"] = Value::array({Place(100)});
         },
         "mEnemySpiderCities[0]: cell 100 is already the centre of mEnemyCities[0]"},
        {"two camps on one cell", [](Value& v) { v["mEnemyCities"] = Value::array({Place(100), Place(100)}); },
         "mEnemyCities[1]: cell 100 is already the centre of mEnemyCities[0]"},
        {"a centre outside its city", [&](Value& v) { city0(v)["mCityTiles"] = Value::array({31, 60}); },
         "PlayerCities[0]: the centre 30 is not among the city's cells"},
        {"a cell of two cities", [](Value& v) { v["PlayerCities"].push_back(City(200, {200, 31})); },
         "PlayerCities[1].mCityTiles: cell 31 is listed by PlayerCities[0]"},
        // Sides
        {"a bandit among the player's units", [&](Value& v) { unit0(v)["UnitType"] = 10; },
         "PlayerUnits[0]: unit type 10 belongs to an opponent"},
        {"spiders in production", [&](Value& v) { order0(v)["unitType"] = 11; },
         "PlayerCities[0].mCityBuildings[0].mCreatingUnits[0]: unit type 11 belongs to an opponent"},
        {"a scout among the bandits", [](Value& v) { v["mEnemyUnits"] = Value::array({Opponent(UnitID::UNIT_SCOUT, 300)}); },
         "mEnemyUnits[0]: unit type 0 belongs to the player"},
        // Men
        {"a unit of no men", [&](Value& v) { unit0(v)["UnitCount"] = 0; unit0(v)["Wounded"] = 0; },
         "PlayerUnits[0]: 0 men, 1 to 25 allowed"},
        {"a scout above its most", [&](Value& v) { unit0(v)["UnitCount"] = 26; }, "PlayerUnits[0]: 26 men, 1 to 25 allowed"},
        {"a unit near the int limit", [&](Value& v) { unit0(v)["UnitCount"] = 2147483000; },
         "PlayerUnits[0]: 2147483000 men, 1 to 25 allowed"},
        {"a spider above its most",
         [](Value& v) { v["mEnemySpiderCities"] = Value::array({Place(100, {Opponent(UnitID::ENEMY_SPIDER, 101, 21)})}); },
         "mEnemySpiderCities[0].enemyUnits[0]: 21 men, 1 to 20 allowed"},
        {"negative wounded", [&](Value& v) { unit0(v)["Wounded"] = -1; }, "PlayerUnits[0]: 15 men with -1 wounded"},
        {"a third place on a cell", [&](Value& v) { unit0(v)["UnitOnTilePosition"] = 2; },
         "PlayerUnits[0].UnitOnTilePosition: 2 is not 0 to 1"},
        {"an order of no men", [&](Value& v) { order0(v)["unitSize"] = 0; },
         "PlayerCities[0].mCityBuildings[0].mCreatingUnits[0]: 0 men ordered"},
        {"an order above the type's most", [&](Value& v) { order0(v)["unitSize"] = 26; },
         "PlayerCities[0].mCityBuildings[0].mCreatingUnits[0]: 26 men ordered"},
        // Counts, stores and progress the game never makes negative (or huge)
        {"negative action points", [&](Value& v) { unit0(v)["ActionPoints"] = -1; },
         "PlayerUnits[0].ActionPoints: -1 is not 0 to 64"},
        {"negative fights", [&](Value& v) { unit0(v)["FightsCount"] = -3; },
         "PlayerUnits[0].FightsCount: -3 is not 0 to 100000000"},
        {"negative food", [&](Value& v) { city0(v)["FoodStored"] = -1; },
         "PlayerCities[0].FoodStored: -1 is not 0 to 100000000"},
        {"a population near the int limit", [&](Value& v) { city0(v)["Population"] = 2147483000; },
         "PlayerCities[0].Population: 2147483000 is not 0 to 100000"},
        {"negative happiness", [&](Value& v) { city0(v)["Happiness"] = -2; },
         "PlayerCities[0].Happiness: -2.000000 is negative"},
        {"negative site progress", [&](Value& v) { city0(v)["mBuildings"][0]["progress"] = -0.5; },
         "PlayerCities[0].mBuildings[0].progress: -0.500000 is negative"},
        {"negative building progress", [&](Value& v) { city0(v)["mCityBuildings"][0]["BuildingProgress"] = -5; },
         "PlayerCities[0].mCityBuildings[0].BuildingProgress: -5.000000 is negative"},
        {"negative worker slots", [&](Value& v) { city0(v)["mCityBuildings"][0]["MaxSlotWorkers"] = -1; },
         "PlayerCities[0].mCityBuildings[0].MaxSlotWorkers: -1 is not 0 to 10000"},
        {"negative order progress", [&](Value& v) { order0(v)["progress"] = -1; },
         "PlayerCities[0].mCityBuildings[0].mCreatingUnits[0].progress: -1.000000 is negative"},
        {"a negative camp counter", [](Value& v) { v["mEnemyCities"] = Value::array({Place(100)}); v["mEnemyCities"][0]["counter"] = -4; },
         "mEnemyCities[0].counter: -4 is not 0 to 100000000"},
        {"a camp counter near the int limit",
         [](Value& v) { v["mEnemyCities"] = Value::array({Place(100)}); v["mEnemyCities"][0]["counter"] = 2147483647; },
         "mEnemyCities[0].counter: 2147483647 is not 0 to 100000000"},
        {"a food multiplier no season gives", [](Value& v) { v["GetFoodMultiplayer"] = 1000; },
         "food multiplier 1000.000000 is out of range"},
        {"negative research", [](Value& v) { v["mTechnologyData"]["techProgress"][4] = -1; },
         "mTechnologyData.techProgress[4]: -1.000000 is negative"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value value = engine::Json::ToValue(SmallRecord());
        c.edit(value);
        ExpectRefused(value.dump(), c.reason);
    }
}

// A slot file of a few hundred kilobytes of brackets: every read of it is refused
// before the parse could overflow the stack.
TEST_F(SaveRefusalTest, DeeplyNestedFilesAreRefusedByEveryRead) {
    const std::string text = "{\"lastSaveTime\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    ExpectRefused(text, "not valid JSON: nested deeper than 64 levels");
    ExpectRefused(std::string(200000, '{'), "not valid JSON: nested deeper than 64 levels");
}

// Only letters, digits and underscores, at most 32, can name a save: nothing is read or
// written outside the Saves folder.
TEST_F(SaveRefusalTest, SaveNamesOutsideTheRuleAreRefused) {
    // A file beside the Saves folder that a name with ".." would reach.
    WriteSave("data0", engine::Json::Write(SmallRecord()));
    std::filesystem::copy_file(SavesFolder() + "/data0.json", root + "/outside.json");
    const std::string longest(32, 'a');
    for (const std::string& name : {std::string("data0"), std::string("Slot_9"), longest, std::string("")})
        EXPECT_TRUE(SaveManager::IsValidSaveName(name)) << name;
    const std::vector<std::string> refused = {"../outside", "..",   "a/b",         "/tmp/x",  "data0.json",
                                              "data 0",     "dåta", longest + "a", "data\\0", std::string("da\0ta", 5),
                                              "data0\n"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveManager::IsValidSaveName(name));
        engine::LogCapture log;
        EXPECT_FALSE(Game::SaveLoad.LoadGame(name));
        EXPECT_TRUE(log.Contains("Error Loading Game: the save name"));
        EXPECT_EQ(Game::SaveLoad.GetSaveTimestamp(name), "");
        EXPECT_TRUE(log.Contains("Error Retrieving Save Timestamp: the save name"));
        EXPECT_FALSE(Game::SaveLoad.SaveGame(name));
        EXPECT_TRUE(log.Contains("Error Saving Game: the save name"));
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        files.push_back(entry.path().lexically_relative(root).string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Saves", "Saves/data0.json", "outside.json"}));
}

// Temporaries of a save killed before its rename go; other files stay.
TEST_F(SaveRefusalTest, LeftoverTemporariesAreRemoved) {
    struct Case {
        const char* name;
        bool temporary;
    };
    const std::vector<Case> cases = {
        {"data1.json.tmp4242-0", true}, {"data2.json.tmp17-305", true}, {"default_save.json.tmp1-1", true},
        {"data1.json", false},          {"notes.tmp", false},           {"data1.json.tmp", false},
        {"data1.json.tmp12-", false},   {"data1.json.tmpab-1", false},  {".tmp1-1", false},
    };
    std::filesystem::create_directories(SavesFolder() + "/sub.tmp1-1");
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Files::IsTemporaryName(c.name), c.temporary) << c.name;
        std::string error;
        ASSERT_TRUE(engine::Files::WriteTextAtomic(SavesFolder() + "/" + c.name, "x", error)) << error;
    }
    EXPECT_EQ(SaveManager::RemoveLeftoverTemporaries(), 3);
    for (const Case& c : cases)
        EXPECT_EQ(engine::Files::FileExists(SavesFolder() + "/" + c.name), !c.temporary) << c.name;
    EXPECT_TRUE(engine::Files::DirectoryExists(SavesFolder() + "/sub.tmp1-1"));
}

// A loaded camera position lands inside the map's camera bounds; an axis that is not a
// number takes the middle.
TEST(CameraPositionTest, LoadedPositionsAreClampedIntoTheBounds) {
    const Game::CameraBounds bounds{-2, 1, 40, 30};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Vector3 in;
        engine::Vector3 out;
    };
    const std::vector<Case> cases = {
        {{5.5f, 7.25f, -10.0f}, {5.5f, 7.25f, -10.0f}}, {{-1e30f, 3e38f, -10.0f}, {-2.0f, 30.0f, -10.0f}},
        {{41.0f, 0.5f, 3.0f}, {40.0f, 1.0f, 3.0f}},     {{inf, -inf, -10.0f}, {19.0f, 15.5f, -10.0f}},
        {{nan, 2.0f, -10.0f}, {19.0f, 2.0f, -10.0f}},
    };
    for (const Case& c : cases) {
        const engine::Vector3 out = Game::ClampCameraPosition(c.in, bounds);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.z, c.out.z);
    }
    // Bounds of a map whose rows run downwards keep the same rule.
    EXPECT_EQ(Game::ClampCameraPosition({0.0f, 50.0f, 0.0f}, {0, 30, 40, -5}).y, 30.0f);
}
