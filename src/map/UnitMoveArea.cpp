#include "map/UnitMoveArea.h"

#include <algorithm>
#include <cstdint>

#include "core/Game.h"
#include "map/HexTileParent.h"

namespace {
// Which cells the current area holds: a cell belongs when its stamp is this call's, so
// no per-call clearing over the whole map is needed.
std::vector<uint32_t> stamps;
uint32_t stamp = 0;

uint32_t NextStamp(int cells) {
    if (stamps.size() < static_cast<size_t>(cells)) stamps.resize(static_cast<size_t>(cells), 0);
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
    return stamp;
}
}  // namespace

std::vector<int> UnitMoveArea::Compute(int startIndex, int actionPoints) {
    std::vector<int> area;
    const HexGrid grid = HexTileParent::Grid();
    if (!grid.Contains(startIndex) || actionPoints <= 0) return area;
    const uint32_t in = NextStamp(grid.Count());
    area.push_back(startIndex);
    stamps[static_cast<size_t>(startIndex)] = in;
    size_t ringStart = 0;
    for (int step = 0; step < actionPoints; ++step) {
        // Only the last ring can reach new cells; earlier ones are already surrounded.
        const size_t ringEnd = area.size();
        for (size_t i = ringStart; i < ringEnd; ++i)
            for (HexDirection direction : {HexDirection::L, HexDirection::UL, HexDirection::DL, HexDirection::UR,
                                           HexDirection::R, HexDirection::DR}) {
                const int neighbour = grid.Neighbour(area[i], direction);
                if (neighbour < 0 || stamps[static_cast<size_t>(neighbour)] == in) continue;
                stamps[static_cast<size_t>(neighbour)] = in;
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
