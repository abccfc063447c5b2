#pragma once

#include <string>

struct SaveData;

// The checks a save must pass before the game scene rebuilds a game from it: sizes,
// indices, enumeration values and list lengths, then whether the places and units
// describe a game that could have been played. A save file is outside input, and one
// edited or damaged by hand must be refused with a reason, never crash the game scene.
class SaveDataCheck {
public:
    // True when the game scene can rebuild the record; otherwise error says why. Also
    // brings the research progress to its fixed length.
    static bool Check(SaveData& data, std::string& error);

    // Generous ceilings for lists that have no tighter bound in the game.
    static constexpr int MaxUnits = 10000;
    static constexpr int MaxFeaturesPerCell = 8;
    static constexpr int MaxCityBuildings = 16;
    static constexpr int MaxSlots = 3;

    // Ceilings far above what any game reaches, low enough that no sum or step over the
    // loaded values can overflow an int.
    static constexpr int MaxPopulation = 100000;
    static constexpr int MaxStore = 100000000;
    static constexpr int MaxCounter = 100000000;
    static constexpr int MaxActionPoints = 64;
    static constexpr int MaxWorkers = 10000;
    static constexpr float MaxFoodMultiplier = 100.0f;

    static bool IsKnownUnitType(int value);
    static bool IsKnownTerrain(int value);
    static bool IsOpponentType(int value);
    // The three map sizes the game makes.
    static bool IsKnownMapSize(int width, int height);
};
