#include "map/UnitMoveArea.h"

#include "core/Game.h"
#include "map/HexTileParent.h"

std::vector<int> UnitMoveArea::Compute(int startIndex, int actionPoints) {
    std::vector<int> area;
    const HexGrid grid = HexTileParent::Grid();
    if (!grid.Contains(startIndex) || actionPoints <= 0) return area;
    std::vector<char> inArea(static_cast<size_t>(grid.Count()), 0);
    area.push_back(startIndex);
    inArea[static_cast<size_t>(startIndex)] = 1;
    size_t ringStart = 0;
    for (int step = 0; step < actionPoints; ++step) {
        // Only the last ring can reach new cells; earlier ones are already surrounded.
        const size_t ringEnd = area.size();
        for (size_t i = ringStart; i < ringEnd; ++i)
            for (HexDirection direction : {HexDirection::L, HexDirection::UL, HexDirection::DL, HexDirection::UR,
                                           HexDirection::R, HexDirection::DR}) {
                const int neighbour = grid.Neighbour(area[i], direction);
                if (neighbour < 0 || inArea[static_cast<size_t>(neighbour)]) continue;
                inArea[static_cast<size_t>(neighbour)] = 1;
                area.push_back(neighbour);
            }
        ringStart = ringEnd;
    }
    return area;
}

void UnitMoveArea::Clear(std::vector<int>& shown) {
    for (int index : shown)
        if (HexTileParent* hex = Game::GetHex(index)) hex->ShowUnitCanMove(false, false);
    shown.clear();
}

void UnitMoveArea::Show(std::vector<int>& shown, const std::vector<int>& area) {
    Clear(shown);
    for (int index : area)
        if (HexTileParent* hex = Game::GetHex(index)) hex->ShowUnitCanMove(true, false);
    shown = area;
}
