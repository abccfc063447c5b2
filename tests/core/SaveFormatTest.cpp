#include <gtest/gtest.h>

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

std::vector<std::string> Keys(const engine::Json::Value& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

using Keys_t = std::vector<std::string>;

}  // namespace

class SaveFormatTest : public SaveFolderTest {};

// Other games' tools and older files rely on the member names and their order.
TEST_F(SaveFormatTest, EveryRecordWritesItsMembersInDeclarationOrder) {
    SaveData data = SmallRecord();
    data.mEnemyCities.push_back({5, 2, {EnemyUnitData{}}});
    const engine::Json::Value root = engine::Json::ToValue(data);
    struct Case {
        const char* what;
        engine::Json::Value value;
        Keys_t keys;
    };
    const std::vector<Case> cases = {
        {"SaveData", root,
         {"lastSaveTime", "Version", "CameraPosition", "MapWidth", "MapHeigth", "Difficulty", "IsWinter", "TourNumber",
          "MinorTourNumber", "GetFoodMultiplayer", "resources", "Hexes", "PlayerCities", "PlayerUnits", "mEnemyUnits",
          "mEnemyCities", "mEnemySpiderUnits", "mEnemySpiderCities", "mTechnologyData"}},
        {"CameraPosition", root["CameraPosition"], {"x", "y", "z"}},
        {"HexData", root["Hexes"][3], {"HexId", "HexType", "Visited", "Visible", "DiscoveryProgress", "AdditionalFeatures"}},
        {"HexAdditionalFeatureData", root["Hexes"][3]["AdditionalFeatures"][0], {"FeatureType", "FeatureLevel"}},
        {"PlayerCityData", root["PlayerCities"][0],
         {"HexId", "mCityTiles", "mBuildings", "mCityBuildings", "Population", "Happiness", "FoodStored", "CityName"}},
        {"MapBuildingData", root["PlayerCities"][0]["mBuildings"][0],
         {"mType", "mType2", "TileIndex", "progress", "MaxWorkerSlots", "slotEnable"}},
        {"CityBuildingData", root["PlayerCities"][0]["mCityBuildings"][0],
         {"cityBuildingType", "MaxSlotWorkers", "buildingEnabled", "BuildingProgress", "MaxConstructionWorkers",
          "mCreatingUnits"}},
        {"CreatingUnitData", root["PlayerCities"][0]["mCityBuildings"][0]["mCreatingUnits"][0],
         {"unitType", "progress", "unitSize"}},
        {"PlayerUnitData", root["PlayerUnits"][0],
         {"UnitType", "UnitOnHex", "ActionPoints", "UnitCount", "Wounded", "CityIndex", "FightsCount",
          "UnitOnTilePosition"}},
        {"EnemyCityData", root["mEnemyCities"][0], {"HexId", "counter", "enemyUnits"}},
        {"EnemyUnitData", root["mEnemyCities"][0]["enemyUnits"][0],
         {"UnitType", "UnitOnHex", "ActionPoints", "UnitCount", "Wounded", "CityIndex"}},
        {"TechnologyData", root["mTechnologyData"], {"techProgress", "currentSelectedTech"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Keys(c.value), c.keys) << c.what;
    // Enumerations go out as their numbers; empty opponent lists as empty arrays.
    EXPECT_EQ(root["Difficulty"], 2);
    EXPECT_EQ(root["PlayerCities"][0]["mBuildings"][0]["mType2"], -1);
    EXPECT_TRUE(root["mEnemySpiderUnits"].is_array());
    EXPECT_EQ(root["mTechnologyData"]["techProgress"].size(), 100u);
}

TEST_F(SaveFormatTest, AFreshRecordHoldsTheOldVersionAndNoResearch) {
    const SaveData fresh;
    EXPECT_EQ(fresh.Version, "0.2");
    EXPECT_EQ(fresh.mTechnologyData.currentSelectedTech, -1);
    EXPECT_EQ(fresh.mTechnologyData.techProgress.size(), 100u);
    const MapBuildingData building;
    EXPECT_EQ(building.MaxWorkerSlots, 3);
    EXPECT_EQ(building.slotEnable, (std::vector<bool>{true, true, true}));
}

// Food multipliers of every difficulty and season, and a few that are not exact in binary.
TEST_F(SaveFormatTest, FoodMultipliersComeBackBitForBit) {
    for (float multiplier : {1.7f, 1.0f, 2.0f, 0.85f, 1.1f, 0.1f, 1e-7f, 1.3f}) {
        SaveData data = SmallRecord();
        data.GetFoodMultiplayer = multiplier;
        SaveData back;
        std::string error;
        ASSERT_TRUE(SaveManager::ReadSaveText(engine::Json::Write(data), back, error)) << error;
        EXPECT_EQ(back.GetFoodMultiplayer, multiplier);
    }
}

// Files written before "0.3" lack the fights count: it reads as 0 and the version is
// brought up; a file that has the key keeps its counts.
TEST_F(SaveFormatTest, FilesWithoutFightsCountLoadWithNoFights) {
    SaveData data = SmallRecord();
    data.Version = "0.2";
    engine::Json::Value old = engine::Json::ToValue(data);
    for (auto& unit : old["PlayerUnits"]) unit.erase("FightsCount");
    WriteSave("data0", old.dump(4));
    WriteSave("data1", engine::Json::Write(data));

    ASSERT_TRUE(Game::SaveLoad.LoadGame("data0"));
    EXPECT_EQ(Game::SaveLoad.SData.Version, "0.3");
    for (const auto& unit : Game::SaveLoad.SData.PlayerUnits) EXPECT_EQ(unit.FightsCount, 0);

    ASSERT_TRUE(Game::SaveLoad.LoadGame("data1"));
    EXPECT_EQ(Game::SaveLoad.SData.Version, "0.2");
    EXPECT_EQ(Game::SaveLoad.SData.PlayerUnits[0].FightsCount, 4);
}

// A member the file lacks takes the fresh record's value, not what the previous game left.
TEST_F(SaveFormatTest, AMissingMemberDoesNotBringBackThePreviousGame) {
    SaveData first = SmallRecord();
    first.mEnemySpiderUnits.push_back({UnitID::ENEMY_SPIDER, 40, 2, 6, 0, 0});
    WriteSave("data0", engine::Json::Write(first));
    engine::Json::Value second = engine::Json::ToValue(SmallRecord());
    second.erase("mEnemySpiderUnits");
    second.erase("mTechnologyData");
    WriteSave("data1", second.dump(4));

    ASSERT_TRUE(Game::SaveLoad.LoadGame("data0"));
    ASSERT_EQ(Game::SaveLoad.SData.mEnemySpiderUnits.size(), 1u);
    ASSERT_TRUE(Game::SaveLoad.LoadGame("data1"));
    EXPECT_TRUE(Game::SaveLoad.SData.mEnemySpiderUnits.empty());
    EXPECT_EQ(Game::SaveLoad.SData.mTechnologyData.currentSelectedTech, -1);
}

// Damaged or hand-edited files: each is refused with a reason, and the record keeps the
// game loaded before.
TEST_F(SaveFormatTest, DamagedFilesAreRefusedAndTheRecordStaysAsItWas) {
    using Edit = std::function<void(engine::Json::Value&)>;
    struct Case {
        const char* what;
        Edit edit;
        std::string rawText;  // used instead of the edited record when not empty
    };
    const std::vector<Case> cases = {
        {"truncated text", {}, engine::Json::Write(SmallRecord()).substr(0, 500)},
        {"not an object", {}, "[1, 2, 3]"},
        {"wrong type", [](auto& v) { v["MapWidth"] = "thirty"; }, ""},
        {"wrong nested type", [](auto& v) { v["PlayerUnits"][0]["UnitCount"] = true; }, ""},
        {"zero width", [](auto& v) { v["MapWidth"] = 0; }, ""},
        {"negative height", [](auto& v) { v["MapHeigth"] = -45; }, ""},
        {"overflowing size", [](auto& v) { v["MapWidth"] = 2000000000; v["MapHeigth"] = 2000000000; }, ""},
        {"too few cells", [](auto& v) { v["Hexes"].erase(v["Hexes"].size() - 1); }, ""},
        {"unknown terrain", [](auto& v) { v["Hexes"][7]["HexType"] = 3; }, ""},
        {"unknown difficulty", [](auto& v) { v["Difficulty"] = 7; }, ""},
        {"minor turn out of range", [](auto& v) { v["MinorTourNumber"] = 8; }, ""},
        {"short resources", [](auto& v) { v["resources"] = engine::Json::Value::array({1, 2}); }, ""},
        {"city off the map", [](auto& v) { v["PlayerCities"][0]["HexId"] = 900; }, ""},
        {"city tile off the map", [](auto& v) { v["PlayerCities"][0]["mCityTiles"].push_back(-1); }, ""},
        {"building off the map", [](auto& v) { v["PlayerCities"][0]["mBuildings"][0]["TileIndex"] = 5000; }, ""},
        {"short slot switches", [](auto& v) { v["PlayerCities"][0]["mBuildings"][0]["slotEnable"] = engine::Json::Value::array({true}); }, ""},
        {"site of no kind", [](auto& v) { v["PlayerCities"][0]["mBuildings"][0]["mType"] = 5; v["PlayerCities"][0]["mBuildings"][0]["mType2"] = 4; }, ""},
        {"unknown city building", [](auto& v) { v["PlayerCities"][0]["mCityBuildings"][0]["cityBuildingType"] = 9; }, ""},
        {"unknown ordered unit", [](auto& v) { v["PlayerCities"][0]["mCityBuildings"][0]["mCreatingUnits"][0]["unitType"] = 5; }, ""},
        {"overlong queue", [](auto& v) { auto& q = v["PlayerCities"][0]["mCityBuildings"][0]["mCreatingUnits"]; for (int i = 0; i < 3; ++i) q.push_back(q[0]); }, ""},
        {"unit off the map", [](auto& v) { v["PlayerUnits"][0]["UnitOnHex"] = 900; }, ""},
        {"unit of no city", [](auto& v) { v["PlayerUnits"][0]["CityIndex"] = 1; }, ""},
        {"unknown unit type", [](auto& v) { v["PlayerUnits"][1]["UnitType"] = 42; }, ""},
        {"more wounded than men", [](auto& v) { v["PlayerUnits"][0]["Wounded"] = 16; }, ""},
        {"enemy unit off the map", [](auto& v) { v["mEnemyUnits"] = engine::Json::Value::array({engine::Json::ToValue(EnemyUnitData{UnitID::ENEMY_BANDIT, -3, 0, 5, 0, 0})}); }, ""},
        {"camp off the map", [](auto& v) { v["mEnemySpiderCities"] = engine::Json::Value::array({engine::Json::ToValue(EnemyCityData{901, 0, {}})}); }, ""},
        {"huge unit list", [](auto& v) { auto& units = v["PlayerUnits"]; while (units.size() <= 10000) units.push_back(units[1]); }, ""},
        {"integer out of range", [](auto& v) { v["TourNumber"] = 1e12; }, ""},
    };
    const SaveData before = SmallRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::SaveLoad.SData = before;
        std::string text = c.rawText;
        if (text.empty()) {
            engine::Json::Value value = engine::Json::ToValue(SmallRecord());
            c.edit(value);
            text = value.dump();
        }
        WriteSave("data3", text);
        engine::LogCapture log;
        EXPECT_FALSE(Game::SaveLoad.LoadGame("data3"));
        EXPECT_TRUE(log.Contains("Error Loading Game: "));
        EXPECT_EQ(engine::Json::Write(Game::SaveLoad.SData), engine::Json::Write(before));
    }
}

TEST_F(SaveFormatTest, AShortResearchArrayIsPaddedAndALongOneCut) {
    for (size_t length : {size_t{3}, size_t{250}}) {
        engine::Json::Value value = engine::Json::ToValue(SmallRecord());
        value["mTechnologyData"]["techProgress"] = engine::Json::Value::array();
        for (size_t i = 0; i < length; ++i) value["mTechnologyData"]["techProgress"].push_back(1.5);
        SaveData back;
        std::string error;
        ASSERT_TRUE(SaveManager::ReadSaveText(value.dump(), back, error)) << error;
        ASSERT_EQ(back.mTechnologyData.techProgress.size(), 100u);
        EXPECT_EQ(back.mTechnologyData.techProgress[2], 1.5f);
        EXPECT_EQ(back.mTechnologyData.techProgress[99], length > 99 ? 1.5f : 0.0f);
    }
}

TEST_F(SaveFormatTest, SaveNamesAndFolder) {
    struct Case {
        std::string name;
        std::string file;
    };
    for (const Case& c : std::vector<Case>{{"", "default_save.json"}, {"  \t", "default_save.json"},
                                           {Game::SaveName(2), "data2.json"}}) {
        EXPECT_EQ(SaveManager::GetSavePath(c.name), SavesFolder() + "/" + c.file) << "'" << c.name << "'";
        EXPECT_TRUE(engine::Files::DirectoryExists(SavesFolder()));
    }
}

TEST_F(SaveFormatTest, MissingFilesAreToldAndLeaveTheRecord) {
    Game::SaveLoad.SData = SmallRecord();
    engine::LogCapture log;
    EXPECT_FALSE(Game::SaveLoad.LoadGame("data1"));
    EXPECT_TRUE(log.Contains("Save file not found: " + SavesFolder() + "/data1.json"));
    EXPECT_EQ(Game::SaveLoad.GetSaveTimestamp("data1"), "");
    EXPECT_EQ(Game::SaveLoad.SData.TourNumber, 3);
}

// Labels of both menus: the time stamp read from each file, "(empty)" for no file or an
// unreadable one; reading them leaves the game's record alone.
TEST_F(SaveFormatTest, SlotLabelsShowTimeStampsOrEmpty) {
    SaveData saved = SmallRecord();
    WriteSave("data1", engine::Json::Write(saved));
    WriteSave("data3", "{ not json");
    Game::SaveLoad.SData.TourNumber = 77;
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i)
        labels.push_back(SaveSlotLabels::LabelText(i, Game::SaveLoad.GetSaveTimestamp(Game::SaveName(i))));
    EXPECT_EQ(labels, (std::vector<std::string>{"Save 1: (empty)", "Save 2: 2024 05 06, 07:08:09", "Save 3: (empty)",
                                                "Save 4: (empty)"}));
    EXPECT_EQ(Game::SaveLoad.SData.TourNumber, 77);
}

// A save that fails while writing must leave the slot's earlier file whole.
TEST_F(SaveFormatTest, AFailedWriteLeavesTheOldSlotWhole) {
    const std::string old = engine::Json::Write(SmallRecord());
    WriteSave("data2", old);
    SaveData record = SmallRecord();
    record.TourNumber = 9;
    engine::Files::SetWriteFailureForTests([] { return true; });
    std::string error;
    EXPECT_FALSE(engine::Files::WriteTextAtomic(SaveManager::GetSavePath("data2"), engine::Json::Write(record), error));
    engine::Files::SetWriteFailureForTests(nullptr);
    EXPECT_EQ(ReadSave("data2"), old);
    ASSERT_TRUE(Game::SaveLoad.LoadGame("data2"));
    EXPECT_EQ(Game::SaveLoad.SData.TourNumber, 3);
}

TEST_F(SaveFormatTest, SavingWithoutARunningGameWritesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(Game::SaveLoad.SaveGame("data0"));
    EXPECT_TRUE(log.Contains("Error Saving Game: "));
    EXPECT_FALSE(engine::Files::FileExists(SavesFolder() + "/data0.json"));
}
