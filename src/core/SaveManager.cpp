/*
 * Carries a game between the running objects and a JSON text file by way of one record, SData.
 * Saving copies the game's globals, map, units, cities and research into that record, turns it
 * into text and writes the file in a single step. Loading goes only as far as the record: LoadGame
 * fills SData and builds no map, unit or city, so the game has to be rebuilt from SData
 * afterwards. Time stamp queries run the same reading and checks on a record of their own.
 * Failures come back as false or an empty string, with the reason in the log.
 */
#include "core/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "cities/Building.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/SaveDataCheck.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

SaveManager Game::SaveLoad;

// When the registered reset runs, a default-constructed manager replaces the old one, so SData
// from an earlier game does not survive it.
static const engine::StaticReset saveLoadReset([] { Game::SaveLoad = SaveManager(); });

namespace {

// An empty name counts as blank too, because all_of is true for an empty range. The lambda takes
// unsigned char because isspace is undefined for the negative values a plain char can hold for
// non-ASCII bytes.
bool IsBlank(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Reads a save file whole; false with a message when it is missing, too large or unreadable.
bool ReadSaveFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing. The size is asked
    // for before reading, so an oversized file never gets into memory; one of exactly 16777216
    // bytes still passes.
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (bytes > static_cast<std::uintmax_t>(SaveManager::MaxFileBytes)) {
        error = "the file holds " + std::to_string(bytes) + " bytes, more than a save can";
        return false;
    }
    return engine::Files::ReadText(path, text, error);
}

}  // namespace

// ---- Folder and path ----

bool SaveManager::IsValidSaveName(const std::string& saveName) {
    // Blank names are accepted before the length test, so even 40 spaces are valid: GetSavePath
    // puts the default name in their place and the spaces never reach the file system.
    if (IsBlank(saveName)) return true;
    if (saveName.size() > MaxSaveNameLength) return false;
    // The ranges are spelled out because isalnum depends on the locale. Dots, slashes and
    // non-ASCII bytes all fail here.
    return std::all_of(saveName.begin(), saveName.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

int SaveManager::RemoveLeftoverTemporaries() {
    std::string error;
    const int removed = engine::Files::RemoveTemporaryFiles(GetSaveDirectory(), error);
    if (!error.empty()) engine::Log::Warning("Could not remove leftover save files: " + error);
    if (removed > 0) engine::Log::Info("Removed " + std::to_string(removed) + " leftover temporary save files");
    return removed;
}

std::string SaveManager::GetSaveDirectory() {
    std::string root;
    std::string error;
    // Without a data directory the result is the bare relative folder name, which resolves against
    // the working directory and is not created here.
    if (!engine::Files::DataDirectory(root, error)) {
        engine::Log::Error("Failed to create save directory: " + error);
        return std::string(SavesFolderName);
    }
    const std::string folder = engine::Files::Join(root, SavesFolderName);
    // A failed creation is only logged. The path is returned all the same, so callers learn of the
    // trouble when they use it.
    if (!engine::Files::DirectoryExists(folder) && !engine::Files::CreateDirectory(folder, error))
        engine::Log::Error("Failed to create save directory: " + error);
    return folder;
}

std::string SaveManager::GetSavePath(const std::string& saveName) {
    // The name is not checked here, so callers run IsValidSaveName first. An empty name gives
    // default_save.json, and "slot_1" gives slot_1.json.
    const std::string name = IsBlank(saveName) ? std::string(DefaultSaveName) : saveName;
    return engine::Files::Join(GetSaveDirectory(), name + FileExtension);
}

// ---- Saving ----

bool SaveManager::SaveGame(const std::string& saveName) {
    if (!IsValidSaveName(saveName)) {
        engine::Log::Error("Error Saving Game: the save name \"" + saveName + "\" is not allowed");
        return false;
    }
    try {
        // Without a whole map and a player there is no game a load could rebuild; saving
        // one would leave a slot that shows a time stamp but cannot be loaded.
        const size_t cells = static_cast<size_t>(std::max(0, CommonAssets::WorldWidth)) *
                             static_cast<size_t>(std::max(0, CommonAssets::WorldHeight));
        // Negative dimensions were clamped to 0 before the cast, since -1 as size_t would be a
        // huge number. The vector must hold exactly width times height cells: a 40 by 30 map needs
        // 1200, and 1199 is refused.
        if (!Game::myPlayer || cells == 0 || Game::myMapOfHexes.size() != cells) {
            engine::Log::Error("Error Saving Game: no game is running");
            return false;
        }
        // From here on SData is overwritten, including whatever an earlier load put there, and it
        // stays so even if the write below fails. The stamp has to be set before the record is
        // turned into text, or the file would carry the previous one.
        SData.lastSaveTime = engine::Files::LocalTimeStamp();
        SaveAllData();
        // A cell takes about 230 bytes of the text; the rest is small beside a map.
        const std::string text = engine::Json::Write(SData, 256 * SData.Hexes.size() + 65536);
        // The text is complete before a write is attempted, so an exception while building it ends
        // in the handler with the earlier save still in place.
        const std::string path = GetSavePath(saveName);
        // What an earlier save killed before its rename left behind.
        RemoveLeftoverTemporaries();
        std::string error;
        if (!engine::Files::WriteTextAtomic(path, text, error)) {
            engine::Log::Error("Error Saving Game: " + error);
            return false;
        }
        engine::Log::Info("Game Saved Successfully to: " + path);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error Saving Game: ") + e.what());
        return false;
    }
}

// Refills the existing record rather than starting a new one, so lists have to be emptied first
// and a field that is not assigned keeps its last value.
void SaveManager::SaveAllData() {
    SData.Version = SaveData::CurrentVersion;
    SData.IsWinter = Game::IsWinter;
    SData.TourNumber = Game::TourNumber;
    SData.MinorTourNumber = Game::MinorTourNumber;
    SData.GetFoodMultiplayer = Game::GetFoodMultiplayer;
    SData.MapWidth = CommonAssets::WorldWidth;
    SData.MapHeigth = CommonAssets::WorldHeight;

    FillHexes(SData);
    MapEnemy::Save(SData);

    // With no main camera the record keeps the position it already had.
    if (engine::Camera* camera = engine::Camera::Main()) SData.CameraPosition = camera->Owner()->Position();
    SData.Difficulty = CommonAssets::Difficulty;

    // Zeroing to a fixed length drops old amounts and gives the loop below its slots.
    // ResourceEntries must be at least the length of the order array, as the loop does not check.
    SData.resources.assign(SaveData::ResourceEntries, 0.0f);
    SData.PlayerUnits.clear();
    SData.PlayerCities.clear();
    if (const Player* player = Game::myPlayer.get()) {
        FillPlayerUnits(SData, *player);
        // The position in this array is part of the file format: building materials are entry 0
        // and gold is entry 4. Reordering it would make existing saves load amounts into the wrong
        // resources.
        const CommonAssets::Resources order[] = {CommonAssets::BuildingMaterials, CommonAssets::TechPoints,
                                                 CommonAssets::CulturePoints, CommonAssets::Alloys, CommonAssets::Gold};
        for (size_t i = 0; i < std::size(order); ++i) SData.resources[i] = player->GetResource(order[i]);
        FillPlayerCities(SData, *player);
    }
    TechManager::Save(SData);
}

void SaveManager::FillHexes(SaveData& data) {
    data.Hexes.clear();
    data.Hexes.reserve(Game::myMapOfHexes.size());
    for (const auto& cell : Game::myMapOfHexes) {
        HexData hex;
        // An empty cell still adds a default HexData, so record i belongs to map cell i and the
        // count stays width times height. Skipping it would shift every later cell.
        if (cell) {
            hex.HexId = cell->tileIndex;
            hex.HexType = cell->TerrainType;
            hex.Visited = cell->Visited;
            hex.Visible = cell->Visible;
            hex.DiscoveryProgress = cell->discoverPercentage;
            if (const HexTile* tile = cell->hexTile.Get())
                for (const auto& feature : tile->AdditionalFeatures)
                    if (feature) hex.AdditionalFeatures.push_back({feature->FeatureID, feature->featurePercent});
        }
        data.Hexes.push_back(std::move(hex));
    }
}

void SaveManager::FillPlayerUnits(SaveData& data, const Player& player) {
    for (const auto& unit : player.mUnits) {
        if (!unit) continue;
        PlayerUnitData record;
        record.UnitType = unit->unitType;
        record.UnitOnHex = unit->UnitOnHex;
        record.ActionPoints = unit->ActionPoints;
        record.UnitCount = unit->UnitCount;
        record.Wounded = unit->UnitWoundedCount;
        record.FightsCount = unit->HowManyTimesWasFighting;
        record.UnitOnTilePosition = unit->PositionUnitOnTile;
        // Stays -1 when the unit has no owner city or that city is not in the player's list.
        record.CityIndex = -1;
        // A pointer means nothing in a file, so the owner is stored as a position, found by
        // comparing component addresses.
        if (const CityBase* home = unit->CityOwner.Get())
            for (size_t i = 0; i < player.mCitys.size(); ++i) {
                const engine::Object* object = player.mCitys[i].Get();
                if (object && object->GetComponent<CityBase>() == home) {
                    record.CityIndex = static_cast<int>(i);
                    break;
                }
            }
        data.PlayerUnits.push_back(record);
    }
}

void SaveManager::FillPlayerCities(SaveData& data, const Player& player) {
    for (const auto& cityObject : player.mCitys) {
        const engine::Object* object = cityObject.Get();
        const PlayerCity* city = object ? object->GetComponent<PlayerCity>() : nullptr;
        if (!city) continue;
        PlayerCityData record;
        record.HexId = city->HexId;
        record.mCityTiles = city->mCityTiles;
        record.Population = city->Population;
        record.CityName = city->CityName;
        record.Happiness = city->Happiness;
        record.FoodStored = city->FoodStored;
        for (const auto& building : city->mCityBuildings) {
            if (!building) continue;
            CityBuildingData buildingData;
            building->Save(buildingData);
            // Finished and unfinished city buildings share one list in the record, and progress
            // tells them apart. This comes after Save so that 100 replaces any progress Save has
            // stored.
            buildingData.BuildingProgress = 100.0f;
            record.mCityBuildings.push_back(std::move(buildingData));
        }
        for (const Building* building : city->mBuildings) {
            if (!building) continue;
            MapBuildingData buildingData;
            // A building of a kind without a saved form is left out with a warning, and the rest
            // of the save goes on.
            if (FillMapBuilding(*building, buildingData))
                record.mBuildings.push_back(std::move(buildingData));
            else
                engine::Log::Warning("SaveAllData: Unsupported building type for saving at tile " +
                                     std::to_string(building->TileIndex));
        }
        // These keep the progress their own Save gave them and follow the finished ones in the
        // same list.
        for (const auto& building : city->mCityBuildingsUnderConstruction) {
            if (!building) continue;
            CityBuildingData buildingData;
            building->Save(buildingData);
            record.mCityBuildings.push_back(std::move(buildingData));
        }
        data.PlayerCities.push_back(std::move(record));
    }
}

// ---- Time stamps ----

std::string SaveManager::GetSaveTimestamp(const std::string& saveName) const {
    // An empty result covers a refused name, an absent file and a file that fails the checks
    // alike; only the log tells them apart.
    if (!IsValidSaveName(saveName)) {
        engine::Log::Error("Error Retrieving Save Timestamp: the save name \"" + saveName + "\" is not allowed");
        return {};
    }
    const std::string path = GetSavePath(saveName);
    if (!engine::Files::FileExists(path)) {
        engine::Log::Warning("Save file not found: " + path);
        return {};
    }
    std::string text;
    std::string error;
    SaveData record;
    // The whole load is tried: a slot whose file the load would refuse must not show a
    // time stamp that promises a game.
    try {
        // The text is parsed only if the read succeeded, so error holds the message of the step
        // that failed.
        if (!ReadSaveFile(path, text, error) || !ReadSaveText(text, record, error)) {
            engine::Log::Error("Error Retrieving Save Timestamp: " + error);
            return {};
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error Retrieving Save Timestamp: ") + e.what());
        return {};
    }
    return record.lastSaveTime;
}

// ---- Loading ----

bool SaveManager::ReadSaveText(std::string_view text, SaveData& record, std::string& error) {
    // Files written before "0.3" have no fights count; the key is looked for as written.
    const bool hasFightsCount = text.find("\"FightsCount\"") != std::string_view::npos;
    // A fresh record, so that a member the file lacks cannot bring back the previous game.
    SaveData fresh;
    if (!engine::Json::ReadOver(text, fresh, error)) return false;
    // Runs before the check, so that SaveDataCheck sees the upgraded record. A save without units
    // can come this way too; the loop then has nothing to do.
    if (!hasFightsCount) {
        for (PlayerUnitData& unit : fresh.PlayerUnits) unit.FightsCount = 0;
        fresh.Version = SaveData::CurrentVersion;
    }
    if (!SaveDataCheck::Check(fresh, error)) return false;
    // The caller's record changes only here, after parsing and checking have both passed. LoadGame
    // relies on this when it passes SData directly.
    record = std::move(fresh);
    return true;
}

bool SaveManager::LoadGame(const std::string& saveName) {
    if (!IsValidSaveName(saveName)) {
        engine::Log::Error("Error Loading Game: the save name \"" + saveName + "\" is not allowed");
        return false;
    }
    const std::string path = GetSavePath(saveName);
    if (!engine::Files::FileExists(path)) {
        engine::Log::Warning("Save file not found: " + path);
        return false;
    }
    try {
        std::string text;
        std::string error;
        // SData can be the target because a failed read, parse or check returns before it is
        // assigned, leaving the previous record whole.
        if (!ReadSaveFile(path, text, error) || !ReadSaveText(text, SData, error)) {
            engine::Log::Error("Error Loading Game: " + error);
            return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error Loading Game: ") + e.what());
        return false;
    }
    engine::Log::Info("Game Loaded Successfully from: " + path);
    return true;
}
