/*
 * Walks a loaded SaveData record and stops at the first value that cannot be rebuilt, leaving one
 * message with the reason. Check creates a Checker that refers to the record and to the caller's
 * error string; each test returns true or passes through Fail, so the chained conditions end at
 * the first failure. Map has to run first, because later tests index Hexes by cell number and
 * limit lists by the cell count. The comparisons between lists, SharedCentres and Territories,
 * follow once the single values have passed. The record itself is changed only at the very end,
 * when the research list gets its fixed length.
 */
#include "core/SaveDataCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "core/SaveData.h"
#include "map/MapTileFactory.h"
#include "map/WorldCreator.h"
#include "units/CreatedUnit.h"

namespace {

using MapBuilding = CommonAssets::MapBuilding;

// Collects the first reason a record cannot be rebuilt.
class Checker {
public:
    // Both sides are widened before multiplying, so a huge width and height from a file cannot
    // overflow; Map rejects such sizes afterwards. The record and the error string are held by
    // reference and must outlive the checker.
    Checker(const SaveData& record, std::string& errorText) : data(record), error(errorText) {
        cells = static_cast<int64_t>(data.MapWidth) * static_cast<int64_t>(data.MapHeigth);
    }

    // The result is false in every case, so a test can end with "return Fail(...)". Only the first
    // message is kept, which is why Check empties the string beforehand: leftover text would hide
    // the real reason.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }

    // Valid indices run from 0 to cells - 1: on a 30 x 30 map 899 passes and 900 is refused.
    bool Cell(int index, const std::string& where) {
        if (index < 0 || index >= cells)
            return Fail(where + ": cell " + std::to_string(index) + " is not on a map of " + std::to_string(cells) +
                        " cells");
        return true;
    }

    // The limit itself is still allowed. The size is made signed so that both sides of the
    // comparison have the same type.
    bool Count(size_t size, int64_t most, const std::string& where) {
        if (static_cast<int64_t>(size) > most)
            return Fail(where + ": " + std::to_string(size) + " entries, at most " + std::to_string(most) + " allowed");
        return true;
    }

    // A unit is 1 to its type's most men, and its wounded are some of them.
    bool Men(UnitID type, int count, int wounded, const std::string& where) {
        // The limit depends on the type, so callers test UnitType first. A unit whose men are all
        // wounded passes, one with 0 men does not.
        const int most = CreatedUnit::UnitMaxSize(type);
        if (count < 1 || count > most)
            return Fail(where + ": " + std::to_string(count) + " men, 1 to " + std::to_string(most) + " allowed");
        if (wounded < 0 || wounded > count)
            return Fail(where + ": " + std::to_string(count) + " men with " + std::to_string(wounded) + " wounded");
        return true;
    }

    // Both ends are included. The 64-bit parameters take any int unchanged.
    bool Within(int64_t value, int64_t least, int64_t most, const std::string& where) {
        if (value < least || value > most)
            return Fail(where + ": " + std::to_string(value) + " is not " + std::to_string(least) + " to " +
                        std::to_string(most));
        return true;
    }

    // Progress and similar amounts the game only ever adds to.
    bool NotNegative(float value, const std::string& where) {
        // The comparison is negated rather than written as value < 0 because NaN fails every
        // comparison and would slip through that form. Infinity is greater than 0, so it needs the
        // separate finite test.
        if (!(value >= 0.0f) || !std::isfinite(value))
            return Fail(where + ": " + std::to_string(value) + " is negative");
        return true;
    }

    bool Fraction(float value, const std::string& where) {
        // NaN fails here too, since neither comparison is true for it.
        if (!(value >= 0.0f && value <= 1.0f)) return Fail(where + ": " + std::to_string(value) + " is not 0 to 1");
        return true;
    }

    // The flag tells which side the list belongs to: false for the player's units and orders, true
    // for the opponents' lists. IsOpponentType counts an unknown value as the player's, so
    // UnitType has to be called before this.
    bool Side(UnitID type, bool opponent, const std::string& where) {
        if (SaveDataCheck::IsOpponentType(static_cast<int>(type)) != opponent)
            return Fail(where + ": unit type " + std::to_string(static_cast<int>(type)) + " belongs to " +
                        (opponent ? "the player" : "an opponent"));
        return true;
    }

    bool Land(int index, const std::string& where) {
        // Cell goes first so that the index below stays inside Hexes. That also relies on Map
        // having shown that Hexes has exactly one entry for each cell.
        if (!Cell(index, where)) return false;
        if (data.Hexes[static_cast<size_t>(index)].HexType == MapTileFactory::Water)
            return Fail(where + ": cell " + std::to_string(index) + " is water");
        return true;
    }

    bool UnitType(UnitID type, const std::string& where) {
        if (!SaveDataCheck::IsKnownUnitType(static_cast<int>(type)))
            return Fail(where + ": unknown unit type " + std::to_string(static_cast<int>(type)));
        return true;
    }

    bool Map() {
        if (!SaveDataCheck::IsKnownMapSize(data.MapWidth, data.MapHeigth))
            return Fail("map size " + std::to_string(data.MapWidth) + " x " + std::to_string(data.MapHeigth) +
                        " is not allowed");
        // Every later lookup in Hexes by cell index depends on this equality; a shorter list would
        // be read past its end.
        if (static_cast<int64_t>(data.Hexes.size()) != cells)
            return Fail("Hexes: " + std::to_string(data.Hexes.size()) + " cells for a map of " + std::to_string(cells));
        for (int64_t i = 0; i < cells; ++i) {
            const HexData& hex = data.Hexes[static_cast<size_t>(i)];
            // The cell is named only in a message: a large map has thousands of them.
            auto where = [i] { return "Hexes[" + std::to_string(i) + "]"; };
            // Each cell must carry its own position as its id, so a list with swapped, repeated or
            // missing cells is refused even when its length is right.
            if (hex.HexId != i) return Fail(where() + ": the cell names itself " + std::to_string(hex.HexId));
            if (!SaveDataCheck::IsKnownTerrain(hex.HexType))
                return Fail(where() + ": unknown terrain " + std::to_string(hex.HexType));
            // Fraction repeats this range and is called just to word the message. Keep the two
            // ranges alike: if this one alone were narrowed, Fraction would return true and Map
            // would end early as passed, with the remaining cells unread.
            if (!(hex.DiscoveryProgress >= 0.0f && hex.DiscoveryProgress <= 1.0f))
                return Fraction(hex.DiscoveryProgress, where() + ".DiscoveryProgress");
            // Count must use the same limit as this condition, for the same reason as above.
            if (static_cast<int64_t>(hex.AdditionalFeatures.size()) > SaveDataCheck::MaxFeaturesPerCell)
                return Count(hex.AdditionalFeatures.size(), SaveDataCheck::MaxFeaturesPerCell,
                             where() + ".AdditionalFeatures");
        }
        return true;
    }

    // The turn limit works out as 2147483647 / 8 - 1 = 268435454. With minor turn 7 the absolute
    // count is 268435454 x 8 + 7 = 2147483639, which still fits an int.
    bool Turns() {
        const int difficulty = static_cast<int>(data.Difficulty);
        if (difficulty < 0 || difficulty > 2) return Fail("unknown difficulty " + std::to_string(difficulty));
        // Eight minor turns make one turn, so 7 is the last; an 8 would count as the next turn's 0
        // in the absolute number.
        if (data.MinorTourNumber < 0 || data.MinorTourNumber > 7)
            return Fail("minor turn " + std::to_string(data.MinorTourNumber) + " is not 0 to 7");
        // The absolute minor-turn count (turn x 8 + minor turn) must stay an int.
        if (data.TourNumber < 0 || data.TourNumber > std::numeric_limits<int>::max() / 8 - 1)
            return Fail("turn " + std::to_string(data.TourNumber) + " is out of range");
        // Farms turn the multiplier times their workers into whole food.
        if (!(data.GetFoodMultiplayer >= 0.0f && data.GetFoodMultiplayer <= SaveDataCheck::MaxFoodMultiplier))
            return Fail("food multiplier " + std::to_string(data.GetFoodMultiplayer) + " is out of range");
        // Entries 0 to 4 are read back; a save writes 12.
        if (data.resources.size() < 5 || data.resources.size() > static_cast<size_t>(SaveData::ResourceEntries))
            return Fail("resources: " + std::to_string(data.resources.size()) + " entries, 5 to 12 expected");
        return true;
    }

    bool MapBuildingRecord(const MapBuildingData& b, const std::string& where) {
        if (!Land(b.TileIndex, where) || !NotNegative(b.progress, where + ".progress")) return false;
        // The loader restores one slot switch of a watch tower and three of the others.
        const size_t restored = b.mType == MapBuilding::WatchTower ? 1 : 3;
        // These are the kinds LoadMapBuilding recreates. For any other kind it logs an error and
        // builds nothing, so a short switch list does no harm there and is not refused. A new kind
        // in the loader needs adding here as well.
        const bool rebuilt = b.mType == MapBuilding::TreeCutOff || b.mType == MapBuilding::TreeCutOffSlow ||
                             b.mType == MapBuilding::Farm || b.mType == MapBuilding::GeneralBuild ||
                             b.mType == MapBuilding::WatchTower || b.mType == MapBuilding::GatherOldMaterials;
        // The upper limit holds for every kind, the lower one below just for rebuilt kinds. A
        // watch tower with 1 entry passes, a farm with 2 is refused, and 4 entries are refused for
        // both.
        if (!Count(b.slotEnable.size(), SaveDataCheck::MaxSlots, where + ".slotEnable")) return false;
        if (rebuilt && b.slotEnable.size() < restored)
            return Fail(where + ".slotEnable: " + std::to_string(b.slotEnable.size()) + " entries, " +
                        std::to_string(restored) + " expected");
        // mType2 matters for a construction site alone; the loader does not read it for finished
        // buildings, so its value is not tested for them.
        if (b.mType == MapBuilding::GeneralBuild && b.mType2 != MapBuilding::Farm && b.mType2 != MapBuilding::WatchTower)
            return Fail(where + ": a construction site cannot build kind " + std::to_string(static_cast<int>(b.mType2)));
        return true;
    }

    bool CityBuildingRecord(const CityBuildingData& b, const std::string& where) {
        if (!CityBuildingBase::IsKnownBuildingId(static_cast<int>(b.cityBuildingType)))
            return Fail(where + ": unknown city building " + std::to_string(static_cast<int>(b.cityBuildingType)));
        // Progress has no upper limit here: the loader takes 100 or more as a finished building
        // and anything less as one under construction.
        if (!NotNegative(b.BuildingProgress, where + ".BuildingProgress") ||
            !Within(b.MaxSlotWorkers, 0, SaveDataCheck::MaxWorkers, where + ".MaxSlotWorkers") ||
            !Within(b.MaxConstructionWorkers, 0, SaveDataCheck::MaxWorkers, where + ".MaxConstructionWorkers"))
            return false;
        if (!Count(b.mCreatingUnits.size(), CityBuildingBase::MaxOrdersInProduction, where + ".mCreatingUnits"))
            return false;
        for (size_t k = 0; k < b.mCreatingUnits.size(); ++k) {
            const CreatingUnitData& order = b.mCreatingUnits[k];
            const std::string at = where + ".mCreatingUnits[" + std::to_string(k) + "]";
            // The order counts: the type must be known before its side is judged, and both before
            // UnitMaxSize is asked for that type below.
            if (!UnitType(order.unitType, at) || !Side(order.unitType, false, at) ||
                !NotNegative(order.progress, at + ".progress"))
                return false;
            if (order.unitSize < 1 || order.unitSize > CreatedUnit::UnitMaxSize(order.unitType))
                return Fail(at + ": " + std::to_string(order.unitSize) + " men ordered");
        }
        return true;
    }

    bool Cities() {
        // Centres cannot share a cell, so a map never needs more cities than it has cells.
        if (!Count(data.PlayerCities.size(), cells, "PlayerCities")) return false;
        for (size_t c = 0; c < data.PlayerCities.size(); ++c) {
            const PlayerCityData& city = data.PlayerCities[c];
            const std::string where = "PlayerCities[" + std::to_string(c) + "]";
            // The centre must be on land, while the city's other cells are only tested for being
            // on the map, so water may belong to a city.
            if (!Land(city.HexId, where)) return false;
            if (!Within(city.Population, 0, SaveDataCheck::MaxPopulation, where + ".Population") ||
                !Within(city.FoodStored, 0, SaveDataCheck::MaxStore, where + ".FoodStored") ||
                !NotNegative(city.Happiness, where + ".Happiness"))
                return false;
            // The length is limited before the loop, so an overlong list is refused without
            // walking it.
            if (!Count(city.mCityTiles.size(), cells, where + ".mCityTiles")) return false;
            for (int tile : city.mCityTiles)
                if (!Cell(tile, where + ".mCityTiles")) return false;
            if (!Count(city.mBuildings.size(), cells, where + ".mBuildings")) return false;
            for (size_t b = 0; b < city.mBuildings.size(); ++b)
                if (!MapBuildingRecord(city.mBuildings[b], where + ".mBuildings[" + std::to_string(b) + "]")) return false;
            if (!Count(city.mCityBuildings.size(), SaveDataCheck::MaxCityBuildings, where + ".mCityBuildings"))
                return false;
            for (size_t b = 0; b < city.mCityBuildings.size(); ++b)
                if (!CityBuildingRecord(city.mCityBuildings[b], where + ".mCityBuildings[" + std::to_string(b) + "]"))
                    return false;
        }
        return true;
    }

    bool Units() {
        if (!Count(data.PlayerUnits.size(), SaveDataCheck::MaxUnits, "PlayerUnits")) return false;
        // Cities has already limited this list to the cell count, at most 4550, so the cast loses
        // nothing. Units therefore has to run after Cities.
        const int cityCount = static_cast<int>(data.PlayerCities.size());
        for (size_t u = 0; u < data.PlayerUnits.size(); ++u) {
            const PlayerUnitData& unit = data.PlayerUnits[u];
            const std::string where = "PlayerUnits[" + std::to_string(u) + "]";
            // The tests run from left to right and stop at the first failure: Side and Men both
            // rely on UnitType having accepted the type.
            if (!UnitType(unit.UnitType, where) || !Side(unit.UnitType, false, where) || !Land(unit.UnitOnHex, where) ||
                !Men(unit.UnitType, unit.UnitCount, unit.Wounded, where) ||
                !Within(unit.ActionPoints, 0, SaveDataCheck::MaxActionPoints, where + ".ActionPoints") ||
                !Within(unit.FightsCount, 0, SaveDataCheck::MaxCounter, where + ".FightsCount") ||
                !Within(unit.UnitOnTilePosition, 0, 1, where + ".UnitOnTilePosition"))
                return false;
            // -1 stands for no home city. With 2 cities, 0 and 1 are valid and 2 is refused.
            if (unit.CityIndex < -1 || unit.CityIndex >= cityCount)
                return Fail(where + ": city " + std::to_string(unit.CityIndex) + " of " + std::to_string(cityCount));
        }
        return true;
    }

    // Serves the lists of units without a camp or nest and, through EnemyCities, each garrison.
    // The MaxUnits limit applies to each list by itself, not to their sum.
    bool EnemyUnits(const std::vector<EnemyUnitData>& units, const std::string& where) {
        if (!Count(units.size(), SaveDataCheck::MaxUnits, where)) return false;
        for (size_t u = 0; u < units.size(); ++u) {
            const std::string at = where + "[" + std::to_string(u) + "]";
            const EnemyUnitData& unit = units[u];
            if (!UnitType(unit.UnitType, at) || !Side(unit.UnitType, true, at) || !Land(unit.UnitOnHex, at) ||
                !Men(unit.UnitType, unit.UnitCount, unit.Wounded, at) ||
                !Within(unit.ActionPoints, 0, SaveDataCheck::MaxActionPoints, at + ".ActionPoints"))
                return false;
        }
        return true;
    }

    // Used for camps and nests alike; the name passed in tells them apart in the message. Each
    // garrison is checked with its place's name in front, such as "mEnemyCities[2].enemyUnits[0]".
    bool EnemyCities(const std::vector<EnemyCityData>& places, const std::string& where) {
        if (!Count(places.size(), cells, where)) return false;
        for (size_t c = 0; c < places.size(); ++c) {
            const std::string at = where + "[" + std::to_string(c) + "]";
            if (!Land(places[c].HexId, at) ||
                !Within(places[c].counter, 0, SaveDataCheck::MaxCounter, at + ".counter") ||
                !EnemyUnits(places[c].enemyUnits, at + ".enemyUnits"))
                return false;
        }
        return true;
    }

    // The length is not tested, because Check pads or cuts the list afterwards; an empty list
    // passes.
    bool Research() {
        const std::vector<float>& progress = data.mTechnologyData.techProgress;
        for (size_t i = 0; i < progress.size(); ++i)
            if (!NotNegative(progress[i], "mTechnologyData.techProgress[" + std::to_string(i) + "]")) return false;
        return true;
    }

    // ---- Whether the places describe one map; run after the ranges above ----

    // A cell holds at most one centre: of a city, a camp or a nest.
    bool SharedCentres() {
        // Maps a centre cell to the name of the place that claimed it first. emplace leaves an
        // existing entry alone, so on a clash the message names the later place first and the
        // earlier holder after it.
        std::unordered_map<int, std::string> owner;
        auto claim = [&](int cell, const std::string& where) {
            auto [it, fresh] = owner.emplace(cell, where);
            if (!fresh)
                return Fail(where + ": cell " + std::to_string(cell) + " is already the centre of " + it->second);
            return true;
        };
        for (size_t c = 0; c < data.PlayerCities.size(); ++c)
            if (!claim(data.PlayerCities[c].HexId, "PlayerCities[" + std::to_string(c) + "]")) return false;
        for (size_t c = 0; c < data.mEnemyCities.size(); ++c)
            if (!claim(data.mEnemyCities[c].HexId, "mEnemyCities[" + std::to_string(c) + "]")) return false;
        for (size_t c = 0; c < data.mEnemySpiderCities.size(); ++c)
            if (!claim(data.mEnemySpiderCities[c].HexId, "mEnemySpiderCities[" + std::to_string(c) + "]")) return false;
        return true;
    }

    // Each city's cells include its centre, and no cell belongs to two cities.
    bool Territories() {
        // Maps a cell to the city that first listed it. If city 0 lists cell 40 and city 1 lists
        // it too, the second emplace finds the entry and the message names both.
        std::unordered_map<int, size_t> cityOfCell;
        for (size_t c = 0; c < data.PlayerCities.size(); ++c) {
            const PlayerCityData& city = data.PlayerCities[c];
            const std::string where = "PlayerCities[" + std::to_string(c) + "]";
            bool hasCentre = false;
            for (int tile : city.mCityTiles) {
                hasCentre = hasCentre || tile == city.HexId;
                // The same city listing a cell twice fails here as well, since the second entry is
                // no longer fresh.
                auto [it, fresh] = cityOfCell.emplace(tile, c);
                if (!fresh)
                    return Fail(where + ".mCityTiles: cell " + std::to_string(tile) + " is listed by PlayerCities[" +
                                std::to_string(it->second) + "]");
            }
            // An empty cell list is refused by this test, because the centre was never seen.
            if (!hasCentre)
                return Fail(where + ": the centre " + std::to_string(city.HexId) + " is not among the city's cells");
        }
        return true;
    }

private:
    const SaveData& data;
    std::string& error;
    int64_t cells = 0;
};

}  // namespace

// A new unit type has to be added to this list, or every save holding such a unit is refused.
bool SaveDataCheck::IsKnownUnitType(int value) {
    switch (static_cast<UnitID>(value)) {
        case UnitID::UNIT_SCOUT:
        case UnitID::UNIT_LIGHT_WARRIOR:
        case UnitID::UNIT_SETTLER:
        case UnitID::UNIT_SNIPER:
        case UnitID::ENEMY_BANDIT:
        case UnitID::ENEMY_SPIDER:
        case UnitID::ENEMY_SPIDER2:
        case UnitID::UNIT_CIVIL:
        case UnitID::UNIT_ARTILERY: return true;
        default: return false;
    }
}

// Anything not named here counts as the player's, even a number that is no unit type at all; ask
// IsKnownUnitType first.
bool SaveDataCheck::IsOpponentType(int value) {
    const auto type = static_cast<UnitID>(value);
    return type == UnitID::ENEMY_BANDIT || type == UnitID::ENEMY_SPIDER || type == UnitID::ENEMY_SPIDER2;
}

// Width and height are matched as pairs, so 30 x 45 is refused although both numbers occur. The
// largest pair, 70 x 65, limits the cell count to 4550.
bool SaveDataCheck::IsKnownMapSize(int width, int height) {
    return (width == 30 && height == 30) || (width == 50 && height == 45) || (width == 70 && height == 65);
}

bool SaveDataCheck::IsKnownTerrain(int value) {
    return value == MapTileFactory::Water || value == MapTileFactory::Grass || value == MapTileFactory::Mountain ||
           value == MapTileFactory::Desert;
}

bool SaveDataCheck::Check(SaveData& data, std::string& error) {
    // On success the string stays empty, so text from an earlier call cannot be mistaken for a new
    // reason.
    error.clear();
    Checker check(data, error);
    // The tests run in the written order and the first failure skips the rest. Map must stay in
    // front and Cities before Units; the opponents' lists and research depend on nothing but Map.
    if (!check.Map() || !check.Turns() || !check.Cities() || !check.Units() ||
        !check.EnemyUnits(data.mEnemyUnits, "mEnemyUnits") || !check.EnemyCities(data.mEnemyCities, "mEnemyCities") ||
        !check.EnemyUnits(data.mEnemySpiderUnits, "mEnemySpiderUnits") ||
        !check.EnemyCities(data.mEnemySpiderCities, "mEnemySpiderCities") || !check.Research())
        return false;
    // These two assume that the single values have passed; they compare cells with each other and
    // do not test again whether a cell is on the map.
    if (!check.SharedCentres() || !check.Territories()) return false;
    // Research reads every tracked entry: a short array is padded, a long one cut.
    data.mTechnologyData.techProgress.resize(TechnologyData::ProgressEntries, 0.0f);
    return true;
}
