/*
 * Gives a save test a private data directory, helpers that write and read save text in it, and a
 * sample record to work on. SetUp creates the directory and points TARNHOLLOW_DATA_DIR at it; the
 * helpers then address files as root/Saves/name.json. TearDown takes back the write-failure hook
 * and the variable before it deletes the tree, so the next test does not inherit them.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "EngineTest.h"
#include "core/SaveData.h"
#include "engine/Files.h"
#include "engine/Json.h"

// Tests that read and write saves: a fresh data directory each, removed afterwards.
class SaveFolderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/tarnhollow-saves-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("TARNHOLLOW_DATA_DIR", root.c_str(), 1);
    }
    void TearDown() override {
        engine::Files::SetWriteFailureForTests(nullptr);
        unsetenv("TARNHOLLOW_DATA_DIR");
        // With an error_code, a failed removal is reported through ec instead of being thrown out
        // of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        EngineTest::TearDown();
    }
    std::string SavesFolder() const { return root + "/Saves"; }
    void WriteSave(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(SavesFolder());
        std::string error;
        // ASSERT_TRUE returns from this helper only: after a failed write the failure is recorded,
        // but the calling test runs on.
        ASSERT_TRUE(engine::Files::WriteTextAtomic(SavesFolder() + "/" + name + ".json", text, error)) << error;
    }
    std::string ReadSave(const std::string& name) {
        std::string text;
        std::string error;
        engine::Files::ReadText(SavesFolder() + "/" + name + ".json", text, error);
        return text;
    }

    // A small, consistent record: a 30 x 30 map of grass with every tenth cell water
    // (9, 19, ...), one city with buildings, two units.
    static SaveData SmallRecord() {
        SaveData data;
        data.lastSaveTime = "2024 05 06, 07:08:09";
        data.Version = "0.3";
        data.CameraPosition = {1.5f, -2.25f, -10.0f};
        data.MapWidth = 30;
        data.MapHeigth = 30;
        data.Difficulty = CommonAssets::DifficultyLevel::Hard;
        data.IsWinter = true;
        data.TourNumber = 3;
        // Minor turn 6 is a winter one by TourCalendar::IsWinterMinorTour, so it has to agree with
        // IsWinter above.
        data.MinorTourNumber = 6;
        data.GetFoodMultiplayer = 1.7f;
        data.resources = {10, 2, 3, 4, -5, 0, 0, 0, 0, 0, 0, 0};
        data.Hexes.resize(900);
        for (int i = 0; i < 900; ++i) {
            data.Hexes[static_cast<size_t>(i)].HexId = i;
            data.Hexes[static_cast<size_t>(i)].HexType = i % 10 == 9 ? 0 : 1;
        }
        data.Hexes[3].AdditionalFeatures.push_back({CommonAssets::MapFeatures::Tree, 0.35f});
        PlayerCityData city;
        city.HexId = 30;
        // 30, 31 and 60 leave 0 or 1 when divided by 10, so none of them is water; the farm's
        // TileIndex 31 is one of them.
        city.mCityTiles = {30, 31, 60};
        MapBuildingData farm;
        farm.mType = CommonAssets::MapBuilding::Farm;
        farm.mType2 = CommonAssets::MapBuilding::No;
        farm.TileIndex = 31;
        farm.progress = 1.0f;
        city.mBuildings.push_back(farm);
        CityBuildingData centre;
        centre.BuildingProgress = 100.0f;
        centre.mCreatingUnits.push_back({UnitID::UNIT_SCOUT, 12.5f, 10});
        city.mCityBuildings.push_back(centre);
        city.Population = 250;
        city.Happiness = 80.5f;
        city.FoodStored = 120;
        city.CityName = "Gródek";
        data.PlayerCities.push_back(city);
        PlayerUnitData scout;
        scout.UnitOnHex = 30;
        scout.UnitCount = 15;
        scout.Wounded = 2;
        scout.CityIndex = 0;
        scout.FightsCount = 4;
        data.PlayerUnits.push_back(scout);
        // Keeps the scout's counts but has no home city (-1 instead of index 0), and stands on 61,
        // outside mCityTiles.
        PlayerUnitData homeless = scout;
        homeless.CityIndex = -1;
        homeless.UnitOnHex = 61;
        data.PlayerUnits.push_back(homeless);
        data.mTechnologyData.techProgress[2] = 33.0f;
        return data;
    }

    std::string root;
};
