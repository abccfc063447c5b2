#include "core/SaveDataCheck.h"

#include <cstdint>
#include <limits>

#include "core/SaveData.h"
#include "map/MapTileFactory.h"
#include "map/WorldCreator.h"

namespace {

using MapBuilding = CommonAssets::MapBuilding;

// Collects the first reason a record cannot be rebuilt.
class Checker {
public:
    Checker(const SaveData& record, std::string& errorText) : data(record), error(errorText) {
        cells = static_cast<int64_t>(data.MapWidth) * static_cast<int64_t>(data.MapHeigth);
    }

    bool Fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }

    bool Cell(int index, const std::string& where) {
        if (index < 0 || index >= cells)
            return Fail(where + ": cell " + std::to_string(index) + " is not on a map of " + std::to_string(cells) +
                        " cells");
        return true;
    }

    bool Count(size_t size, int64_t most, const std::string& where) {
        if (static_cast<int64_t>(size) > most)
            return Fail(where + ": " + std::to_string(size) + " entries, at most " + std::to_string(most) + " allowed");
        return true;
    }

    bool Men(int count, int wounded, const std::string& where) {
        if (count < 0 || wounded < 0 || wounded > count)
            return Fail(where + ": " + std::to_string(count) + " men with " + std::to_string(wounded) + " wounded");
        return true;
    }

    bool UnitType(UnitID type, const std::string& where) {
        if (!SaveDataCheck::IsKnownUnitType(static_cast<int>(type)))
            return Fail(where + ": unknown unit type " + std::to_string(static_cast<int>(type)));
        return true;
    }

    bool Map() {
        if (data.MapWidth <= 0 || data.MapHeigth <= 0 || cells > WorldCreator::MaxCells)
            return Fail("map size " + std::to_string(data.MapWidth) + " x " + std::to_string(data.MapHeigth) +
                        " is not allowed");
        if (static_cast<int64_t>(data.Hexes.size()) < cells)
            return Fail("Hexes: " + std::to_string(data.Hexes.size()) + " cells for a map of " + std::to_string(cells));
        if (!Count(data.Hexes.size(), WorldCreator::MaxCells, "Hexes")) return false;
        for (int64_t i = 0; i < cells; ++i) {
            const HexData& hex = data.Hexes[static_cast<size_t>(i)];
            const std::string where = "Hexes[" + std::to_string(i) + "]";
            if (!SaveDataCheck::IsKnownTerrain(hex.HexType))
                return Fail(where + ": unknown terrain " + std::to_string(hex.HexType));
            if (!Count(hex.AdditionalFeatures.size(), SaveDataCheck::MaxFeaturesPerCell, where + ".AdditionalFeatures"))
                return false;
        }
        return true;
    }

    bool Turns() {
        const int difficulty = static_cast<int>(data.Difficulty);
        if (difficulty < 0 || difficulty > 2) return Fail("unknown difficulty " + std::to_string(difficulty));
        if (data.MinorTourNumber < 0 || data.MinorTourNumber > 7)
            return Fail("minor turn " + std::to_string(data.MinorTourNumber) + " is not 0 to 7");
        // The absolute minor-turn count (turn x 8 + minor turn) must stay an int.
        if (data.TourNumber < 0 || data.TourNumber > std::numeric_limits<int>::max() / 8 - 1)
            return Fail("turn " + std::to_string(data.TourNumber) + " is out of range");
        // Entries 0 to 4 are read back; a save writes 12.
        if (data.resources.size() < 5 || data.resources.size() > static_cast<size_t>(SaveData::ResourceEntries))
            return Fail("resources: " + std::to_string(data.resources.size()) + " entries, 5 to 12 expected");
        return true;
    }

    bool MapBuildingRecord(const MapBuildingData& b, const std::string& where) {
        if (!Cell(b.TileIndex, where)) return false;
        // The loader restores one slot switch of a watch tower and three of the others.
        const size_t restored = b.mType == MapBuilding::WatchTower ? 1 : 3;
        const bool rebuilt = b.mType == MapBuilding::TreeCutOff || b.mType == MapBuilding::TreeCutOffSlow ||
                             b.mType == MapBuilding::Farm || b.mType == MapBuilding::GeneralBuild ||
                             b.mType == MapBuilding::WatchTower || b.mType == MapBuilding::GatherOldMaterials;
        if (!Count(b.slotEnable.size(), SaveDataCheck::MaxSlots, where + ".slotEnable")) return false;
        if (rebuilt && b.slotEnable.size() < restored)
            return Fail(where + ".slotEnable: " + std::to_string(b.slotEnable.size()) + " entries, " +
                        std::to_string(restored) + " expected");
        if (b.mType == MapBuilding::GeneralBuild && b.mType2 != MapBuilding::Farm && b.mType2 != MapBuilding::WatchTower)
            return Fail(where + ": a construction site cannot build kind " + std::to_string(static_cast<int>(b.mType2)));
        return true;
    }

    bool CityBuildingRecord(const CityBuildingData& b, const std::string& where) {
        if (!CityBuildingBase::IsKnownBuildingId(static_cast<int>(b.cityBuildingType)))
            return Fail(where + ": unknown city building " + std::to_string(static_cast<int>(b.cityBuildingType)));
        if (!Count(b.mCreatingUnits.size(), CityBuildingBase::MaxOrdersInProduction, where + ".mCreatingUnits"))
            return false;
        for (size_t k = 0; k < b.mCreatingUnits.size(); ++k) {
            const CreatingUnitData& order = b.mCreatingUnits[k];
            const std::string at = where + ".mCreatingUnits[" + std::to_string(k) + "]";
            if (!UnitType(order.unitType, at)) return false;
            if (order.unitSize < 0) return Fail(at + ": " + std::to_string(order.unitSize) + " men ordered");
        }
        return true;
    }

    bool Cities() {
        if (!Count(data.PlayerCities.size(), cells, "PlayerCities")) return false;
        for (size_t c = 0; c < data.PlayerCities.size(); ++c) {
            const PlayerCityData& city = data.PlayerCities[c];
            const std::string where = "PlayerCities[" + std::to_string(c) + "]";
            if (!Cell(city.HexId, where)) return false;
            if (city.Population < 0) return Fail(where + ": population " + std::to_string(city.Population));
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
        const int cityCount = static_cast<int>(data.PlayerCities.size());
        for (size_t u = 0; u < data.PlayerUnits.size(); ++u) {
            const PlayerUnitData& unit = data.PlayerUnits[u];
            const std::string where = "PlayerUnits[" + std::to_string(u) + "]";
            if (!UnitType(unit.UnitType, where) || !Cell(unit.UnitOnHex, where) ||
                !Men(unit.UnitCount, unit.Wounded, where))
                return false;
            if (unit.CityIndex < -1 || unit.CityIndex >= cityCount)
                return Fail(where + ": city " + std::to_string(unit.CityIndex) + " of " + std::to_string(cityCount));
        }
        return true;
    }

    bool EnemyUnits(const std::vector<EnemyUnitData>& units, const std::string& where) {
        if (!Count(units.size(), SaveDataCheck::MaxUnits, where)) return false;
        for (size_t u = 0; u < units.size(); ++u) {
            const std::string at = where + "[" + std::to_string(u) + "]";
            if (!UnitType(units[u].UnitType, at) || !Cell(units[u].UnitOnHex, at) ||
                !Men(units[u].UnitCount, units[u].Wounded, at))
                return false;
        }
        return true;
    }

    bool EnemyCities(const std::vector<EnemyCityData>& places, const std::string& where) {
        if (!Count(places.size(), cells, where)) return false;
        for (size_t c = 0; c < places.size(); ++c) {
            const std::string at = where + "[" + std::to_string(c) + "]";
            if (!Cell(places[c].HexId, at) || !EnemyUnits(places[c].enemyUnits, at + ".enemyUnits")) return false;
        }
        return true;
    }

private:
    const SaveData& data;
    std::string& error;
    int64_t cells = 0;
};

}  // namespace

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

bool SaveDataCheck::IsKnownTerrain(int value) {
    return value == MapTileFactory::Water || value == MapTileFactory::Grass || value == MapTileFactory::Mountain ||
           value == MapTileFactory::Desert;
}

bool SaveDataCheck::Check(SaveData& data, std::string& error) {
    error.clear();
    Checker check(data, error);
    if (!check.Map() || !check.Turns() || !check.Cities() || !check.Units() ||
        !check.EnemyUnits(data.mEnemyUnits, "mEnemyUnits") || !check.EnemyCities(data.mEnemyCities, "mEnemyCities") ||
        !check.EnemyUnits(data.mEnemySpiderUnits, "mEnemySpiderUnits") ||
        !check.EnemyCities(data.mEnemySpiderCities, "mEnemySpiderCities"))
        return false;
    // Research reads every tracked entry: a short array is padded, a long one cut.
    data.mTechnologyData.techProgress.resize(TechnologyData::ProgressEntries, 0.0f);
    return true;
}
