#pragma once

// The technologies; the value is what the save file stores.
enum class Technology : int {
    None = 0,
    OldRuinsScav = 1,
    BasicWeapons = 2,
    CityWalls = 3,
    Librarys = 4,
    FarmUpdates = 5,
    WatchTowers = 6,
    FoodCoservation = 7,
    Alloys = 8,
    Chemicals = 9,
    Artillery = 10,
    Unknown = 999,
};
