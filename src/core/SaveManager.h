#pragma once

#include <string>
#include <string_view>

#include "core/SaveData.h"

class Building;
class Player;

// Writes the running game into the one save record and from there into a file in the
// "Saves" folder, reads a file back into that record, and reads the time stamp of a
// save for the slot labels. The one instance is Game::SaveLoad.
class SaveManager {
public:
    SaveData SData;

    static constexpr const char* SavesFolderName = "Saves";
    static constexpr const char* FileExtension = ".json";
    // The name a blank save name stands for.
    static constexpr const char* DefaultSaveName = "default_save";
    // A save of the largest map in a late game is a few megabytes; anything far beyond
    // that is not one of ours and is not read into memory.
    static constexpr long long MaxFileBytes = 16LL * 1024 * 1024;

    // The longest save name; names are letters, digits and underscores only, so that no
    // name can reach outside the Saves folder.
    static constexpr size_t MaxSaveNameLength = 32;

    // True for a name a save may have: blank (the default save), or 1 to 32 letters,
    // digits and underscores.
    static bool IsValidSaveName(const std::string& saveName);
    // Removes temporary files that a save killed before its rename left in the Saves
    // folder; answers how many went.
    static int RemoveLeftoverTemporaries();

    // The folder path; makes the folder when it does not exist.
    static std::string GetSaveDirectory();
    static std::string GetSavePath(const std::string& saveName);

    // Saves the running game; false (and an error line) when it could not be written,
    // in which case an earlier file of that name stays as it was.
    bool SaveGame(const std::string& saveName);
    // Fills SData from the running game.
    void SaveAllData();
    // The time stamp stored in that save, or empty when there is none.
    std::string GetSaveTimestamp(const std::string& saveName) const;
    // Reads the file into SData; false (and SData untouched) when the file is missing,
    // unreadable or does not describe a game that can be rebuilt.
    bool LoadGame(const std::string& saveName);

    // The text of a save read over a fresh record, with the rule for files older than
    // "0.3" and every check a load makes; record is only replaced on success.
    static bool ReadSaveText(std::string_view text, SaveData& record, std::string& error);

private:
    static void FillHexes(SaveData& data);
    static void FillPlayerUnits(SaveData& data, const Player& player);
    static void FillPlayerCities(SaveData& data, const Player& player);
    // False for a kind that has no saved form.
    static bool FillMapBuilding(const Building& building, MapBuildingData& data);
};
