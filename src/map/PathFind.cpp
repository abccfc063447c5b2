#include "map/PathFind.h"

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "core/Player.h"
#include "engine/Object.h"
#include "engine/StaticState.h"
#include "engine/TextLabel.h"
#include "map/HexTileParent.h"
#include "units/CreatedUnit.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

namespace {

constexpr HexDirection RingOrder[6] = {HexDirection::L,  HexDirection::UL, HexDirection::DL,
                                       HexDirection::UR, HexDirection::R,  HexDirection::DR};

engine::Object* StepsOf(const HexTileParent& hex) {
    engine::Object* marker = hex.UnitMoveOkTile.Get();
    return marker ? marker->FindChild("Steps") : nullptr;
}

// The cells the last search numbered, and those whose step or target it showed: the
// next search clears only these, whichever finder made them, so a search costs what it
// covers and not the map.
std::vector<int> marked;
std::vector<int> shown;
const engine::StaticReset markedReset([] {
    marked.clear();
    shown.clear();
});

}  // namespace

void PathFind::SetPathfind(HexTileParent& hex, int val, int fromIdx) {
    // The number is written when it is shown, and stays hidden before.
    if (engine::Object* steps = StepsOf(hex))
        if (steps->ActiveSelf()) steps->SetActive(false);
    hex.Pathfind = val;
    hex.PathFindFromIndex = fromIdx;
}

void PathFind::SetPathfindVisible(HexTileParent& hex, bool visible, bool onlyTarget) {
    // The marker carries the step and the target: made for a first show, and when never
    // made there is nothing to hide.
    engine::Object* marker = visible ? hex.MakeUnitMoveMarker() : hex.UnitMoveOkTile.Get();
    if (!marker) return;
    engine::Object* steps = marker->FindChild("Steps");
    auto* text = steps ? steps->GetComponent<engine::TextLabel>() : nullptr;
    if (!text) return;
    if (!(visible && onlyTarget)) {
        if (visible) {
            const std::string number = std::to_string(hex.Pathfind);
            if (text->Text() != number) text->SetText(number);
        }
        if (steps->ActiveSelf() != visible) steps->SetActive(visible);
    }
    if (engine::Object* target = hex.UnitMoveOkTiletarget.Get())
        if (target->ActiveSelf() != onlyTarget) target->SetActive(onlyTarget);
}

void PathFind::FindPath(int HexIndex, int DestinationIndex, Unit* unit) {
    finalPath.clear();
    found = false;
    if (!unit) return;
    // Whatever ends the search without a path leaves the unit none: a stale walk would
    // otherwise be taken for the way to the new destination.
    if (HexIndex == -1 || DestinationIndex == -1 || HexIndex == DestinationIndex || !Game::GetHex(HexIndex) ||
        !Game::GetHex(DestinationIndex)) {
        unit->SetMovePath({});
        return;
    }
    startIndex = HexIndex;
    endIndex = DestinationIndex;

    // Only a search sets the numbers and shows the steps, so every other cell is clean.
    for (int index : shown)
        if (HexTileParent* hex = Game::GetHex(index)) SetPathfindVisible(*hex, false, false);
    for (int index : marked)
        if (HexTileParent* hex = Game::GetHex(index)) hex->Pathfind = -1;
    shown.clear();
    marked.clear();
    SetPathfind(*Game::myMapOfHexes[static_cast<size_t>(HexIndex)], 0, 0);
    marked.push_back(HexIndex);

    std::vector<int> frontier{HexIndex};
    int ring = 1;
    while (!frontier.empty()) {
        std::vector<int> next = MarkSouroundingTiles(frontier, ring);
        // A destination reached in a ring that also passes a limit still counts.
        if (found) break;
        if (ring > MaxRings || static_cast<int>(next.size()) > MaxCellsInRing) break;
        frontier = std::move(next);
        ++ring;
    }
    if (!found || finalPath.empty()) {
        unit->SetMovePath({});
        return;
    }

    const bool human = Game::myPlayer && unit->PlayerOwner == Game::myPlayer.get();
    if (human) {
        const HexTileParent* destination = Game::GetHex(DestinationIndex);
        HexTileParent* last = Game::GetHex(finalPath.back());
        if (CreatedUnit::isDistanceUnit(unit->unitType) && destination->Visible &&
            MapEnemy::AnyEnemyOfPlayerOnTile(unit, finalPath.back())) {
            SetPathfindVisible(*last, true, true);
            shown.push_back(finalPath.back());
        } else {
            for (int index : finalPath) SetPathfindVisible(*Game::GetHex(index), true, false);
            shown.insert(shown.end(), finalPath.begin(), finalPath.end());
        }
    }
    unit->SetMovePath(finalPath);
}

std::vector<int> PathFind::MarkSouroundingTiles(const std::vector<int>& indexes, int number) {
    std::vector<int> ring;
    const HexGrid grid = HexTileParent::Grid();
    for (int from : indexes) {
        for (HexDirection direction : RingOrder) {
            const int neighbour = grid.Neighbour(from, direction);
            HexTileParent* hex = Game::GetHex(neighbour);
            if (!hex || !hex->CanGo() || hex->Pathfind != -1) continue;
            ring.push_back(neighbour);
            marked.push_back(neighbour);
            // The cell was clean, its step hidden: only the marks change.
            hex->Pathfind = number;
            hex->PathFindFromIndex = from;
            if (CheckFoundCondition(neighbour)) return ring;
        }
    }
    return ring;
}

bool PathFind::CheckFoundCondition(int index) {
    if (index != endIndex) return false;
    finalPath.clear();
    found = true;
    // A way longer than a path may be is no way: the destination is reached, but with
    // no path. The bound also keeps the walk back finite whatever the marks say.
    int at = index;
    while (at != startIndex) {
        const HexTileParent* hex = Game::GetHex(at);
        if (!hex || finalPath.size() >= static_cast<size_t>(MaxPathCells)) {
            finalPath.clear();
            return true;
        }
        finalPath.push_back(at);
        at = hex->PathFindFromIndex;
    }
    std::reverse(finalPath.begin(), finalPath.end());
    return true;
}
