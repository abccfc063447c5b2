/*
 * Covers how units walk over the hex map, share cells and turn a blocked step or an order into an
 * attack. A path of cell indexes is put into MovePathOverHex, by PathFind or by hand,
 * StartMovingTo begins the walk, and RunUntil drives frames until a condition holds.
 * MoveOrAttactTile is the higher entry point: given a target cell, it finds a path again if
 * needed, or shoots or refuses. Position, action points and pending action are then read from the
 * unit. Several tests clear the players' unit lists between cases because a leftover unit would
 * block a cell.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UnitTestSupport.h"
#include "engine/Log.h"
#include "map/PathFind.h"

namespace {

class UnitMovementTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        BuildUniformMap(9, 9, MapTileFactory::Grass);
    }
    // Finds the path for the unit and starts its walk.
    void Walk(Unit* unit, int destination) {
        // FindPath writes its result into the unit's MovePathOverHex, so the finder may go out of
        // scope while the unit is still walking.
        PathFind finder;
        finder.FindPath(unit->UnitOnHex, destination, unit);
        unit->StartMovingTo(destination, false);
    }
};

TEST_F(UnitMovementTest, AStepLastsAboutElevenTenthsOfASecondAtAnyFrameRate) {
    struct Case {
        float dt;
        int arrivalFrame;
    };
    // At 60 fps frame 55 is the closest (1.008 of the step); the distance grows in 56.
    const std::vector<Case> cases = {{1.0f / 60.0f, 56}, {0.25f, 5}, {0.1f, 10}};
    for (const auto& c : cases) {
        // Removes the walker of the previous case, which stands on the destination and would keep
        // another military unit out.
        Game::myPlayer->mUnits.clear();
        Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(3, 4));
        // The path lists the cells to enter and leaves out the one the unit stands on.
        unit->MovePathOverHex = {At(4, 4)};
        unit->StartMovingTo(At(4, 4), false);
        ASSERT_TRUE(unit->IsMoving);
        EXPECT_EQ(unit->GetPendingAction(), UnitActions::Moving);
        const int frames = RunUntil([&] { return unit->UnitOnHex == At(4, 4); }, c.dt);
        // Arrival is noticed one frame after the closest point, when the distance grows again. A
        // frame covers 1.1 dt of the step: with 0.25 s, frames 3, 4 and 5 lie at 0.825, 1.1 and
        // 1.375, so the distances are 0.175, 0.1 and 0.375 and the unit arrives in frame 5. With
        // 0.1 s, frame 9 lies at 0.99 and frame 10 at 1.1, which gives 10.
        EXPECT_EQ(frames, c.arrivalFrame) << c.dt;
        // Compared exactly, because the unit is placed on the cell's own position at arrival; with
        // large frames it has overshot by then.
        EXPECT_EQ(unit->GetPosition().x, HexTileParent::GetSpawnPosition(At(4, 4)).x) << c.dt;
        EXPECT_EQ(unit->ActionPoints, 4);
        EXPECT_FALSE(unit->IsMoving);
        EXPECT_EQ(unit->GetPendingAction(), UnitActions::Idle);
    }
}

// Each grass cell costs one point, so two points carry the sniper over two of the three cells. The
// walk then ends by itself in Idle and does not wait for the next turn.
TEST_F(UnitMovementTest, WalkStopsWhenThePointsAreUsedUp) {
    Unit* unit = AddHuman(UnitID::UNIT_SNIPER, 10, At(1, 4));
    ASSERT_EQ(unit->ActionPoints, 2);
    engine::LogCapture log;
    Walk(unit, At(4, 4));
    ASSERT_EQ(unit->MovePathOverHex, (std::vector<int>{At(2, 4), At(3, 4), At(4, 4)}));
    RunUntil([&] { return !unit->IsMoving; });
    EXPECT_EQ(unit->UnitOnHex, At(3, 4));
    EXPECT_EQ(unit->ActionPoints, 0);
    EXPECT_EQ(unit->GetPendingAction(), UnitActions::Idle);
    EXPECT_TRUE(log.Contains("Unit,  Test unit stopped"));
}

// Uncovering happens on entering a cell. The entered cell gets its own lower rate in place of the
// sight rate, not both. The exact values also pin down that this one step uncovers once: a second
// round would leave more than 0.1 on the start cell.
TEST_F(UnitMovementTest, EnteringCellsUncoversWhatTheUnitSees) {
    Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 10, At(1, 4));
    Walk(scout, At(2, 4));
    RunUntil([&] { return !scout->IsMoving; });
    EXPECT_FLOAT_EQ(Cell(At(2, 4)).discoverPercentage, 0.05f);  // the entering rate
    EXPECT_FLOAT_EQ(Cell(At(1, 4)).discoverPercentage, 0.1f);   // in sight
    EXPECT_FLOAT_EQ(Cell(At(4, 4)).discoverPercentage, 0.1f);   // two cells away: a scout sees two rings
    EXPECT_TRUE(Cell(At(4, 4)).Visited);
    EXPECT_EQ(Cell(At(6, 4)).discoverPercentage, 0.0f);
}

// A cell holds one military and one civilian unit of a side; settlers and civilians share the
// civilian slot. The unit that comes second takes place 1 and is drawn higher, while a lone unit
// gets place 0.
TEST_F(UnitMovementTest, StackingKeepsOneMilitaryAndOneCivilianUnitPerSide) {
    struct Case {
        const char* what;
        UnitID mover, standing;
        bool enemy;
        // Expected both from the query and from the real order, so the two cannot drift apart.
        bool enters;
        int place;
    };
    const std::vector<Case> cases = {
        {"military onto allied military", UnitID::UNIT_LIGHT_WARRIOR, UnitID::UNIT_SCOUT, false, false, 0},
        {"military onto allied settlers", UnitID::UNIT_LIGHT_WARRIOR, UnitID::UNIT_SETTLER, false, true, 1},
        {"settlers onto allied civilians", UnitID::UNIT_SETTLER, UnitID::UNIT_CIVIL, false, false, 0},
        {"civilians onto allied military", UnitID::UNIT_CIVIL, UnitID::UNIT_SNIPER, false, true, 1},
        {"military onto an empty cell", UnitID::UNIT_LIGHT_WARRIOR, UnitID::INVALID, false, true, 0},
    };
    for (const auto& c : cases) {
        Game::myPlayer->mUnits.clear();
        Unit* mover = AddHuman(c.mover, 10, At(3, 4));
        // INVALID stands for an empty cell here, so no unit is created for it.
        if (c.standing != UnitID::INVALID) AddHuman(c.standing, 10, At(4, 4));
        EXPECT_EQ(mover->UnitCanEnterATile(At(4, 4)), c.enters) << c.what;
        mover->MovePathOverHex = {At(4, 4)};
        mover->StartMovingTo(At(4, 4), false);
        EXPECT_EQ(mover->IsMoving, c.enters) << c.what;
        // A refused order starts no walk, so there is no arrival to check.
        if (!c.enters) continue;
        RunUntil([&] { return !mover->IsMoving; });
        EXPECT_EQ(mover->UnitOnHex, At(4, 4)) << c.what;
        EXPECT_EQ(mover->PositionUnitOnTile, c.place) << c.what;
        const engine::Vector3 cell = HexTileParent::GetSpawnPosition(At(4, 4));
        // 1.096 is the height of the second place above the cell's position, the same offset that
        // a later test computes as 0.4 times HexDistance.
        EXPECT_FLOAT_EQ(mover->GetPosition().y, cell.y + (c.place == 1 ? 1.096f : 0.0f)) << c.what;
    }
}

TEST_F(UnitMovementTest, EachUnitWalksItsOwnCopyOfItsPath) {
    Unit* walker = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(1, 4));
    Unit* other = AddHuman(UnitID::UNIT_SCOUT, 10, At(1, 2));
    // The same finder serves both units on purpose: if a walking unit depended on the finder's own
    // data, the later searches would change its route.
    PathFind preview;
    preview.FindPath(walker->UnitOnHex, At(4, 4), walker);
    // A copy, not a reference, because it has to keep the route as it was before the later
    // searches.
    const std::vector<int> path = walker->MovePathOverHex;
    walker->StartMovingTo(At(4, 4), false);
    // A preview for another unit, and one for the walker itself while it walks.
    preview.FindPath(other->UnitOnHex, At(7, 7), other);
    // A search for a unit that is already moving must leave its path alone; otherwise the unit
    // would change its route in mid-walk.
    preview.FindPath(walker->UnitOnHex, At(1, 8), walker);
    EXPECT_EQ(walker->MovePathOverHex, path);
    RunUntil([&] { return !walker->IsMoving; });
    EXPECT_EQ(walker->UnitOnHex, At(4, 4));
    // Three grass cells from five points leave two, which shows the original route was paid for
    // and nothing more.
    EXPECT_EQ(walker->ActionPoints, 2);
}

// The last entry of MovePathOverHex is taken as the cell the stored path leads to. When an order
// names a different cell, the mismatch is logged and a new path is found, so an outdated preview
// never sends the unit to the wrong place.
TEST_F(UnitMovementTest, AnOrderForAnotherCellThanThePreviewIsFoundAnew) {
    Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(1, 4));
    PathFind preview;
    preview.FindPath(unit->UnitOnHex, At(4, 4), unit);
    engine::LogCapture log;
    unit->MoveOrAttactTile(At(1, 6));
    EXPECT_TRUE(log.Contains("Unit.MoveOrAttactTile: tileIndex does not match the last element of MovePathOverHex"));
    ASSERT_FALSE(unit->MovePathOverHex.empty());
    EXPECT_EQ(unit->MovePathOverHex.back(), At(1, 6));
    RunUntil([&] { return !unit->IsMoving; });
    EXPECT_EQ(unit->UnitOnHex, At(1, 6));
}

// Neighbourhood is tested for each step as it comes up, not for the whole path at the start. A bad
// first entry therefore costs no points and starts nothing, while a bad second entry lets the
// first step finish and stops the unit there.
TEST_F(UnitMovementTest, AStepOntoACellThatIsNoNeighbourIsNeverTaken) {
    Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(1, 4));
    unit->MovePathOverHex = {At(5, 4), At(6, 4)};
    unit->StartMovingTo(At(6, 4), false);
    EXPECT_FALSE(unit->IsMoving);
    EXPECT_EQ(unit->UnitOnHex, At(1, 4));
    EXPECT_EQ(unit->ActionPoints, 5);
    // A path that jumps half way stops at the jump.
    unit->MovePathOverHex = {At(2, 4), At(5, 4)};
    unit->StartMovingTo(At(5, 4), false);
    RunUntil([&] { return !unit->IsMoving; });
    EXPECT_EQ(unit->UnitOnHex, At(2, 4));
}

TEST_F(UnitMovementTest, GetDestinationLooksOneEntryAhead) {
    Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(1, 4));
    unit->MovePathOverHex = {At(2, 4), At(3, 4), At(4, 4)};
    EXPECT_EQ(unit->GetNextHexIndex(), At(2, 4));
    unit->StartMovingTo(At(4, 4), false);
    // The index already points past the entry being walked to, so GetDestination, which adds one
    // more, reads entry 2 of the path.
    EXPECT_EQ(unit->actualHexIndex, 1);
    EXPECT_EQ(unit->GetDestination(), At(4, 4));
    // The path is replaced while the index stays at 1. Entry 2 is then beyond the single element,
    // and the answer is -1 instead of a read past the end.
    unit->MovePathOverHex = {At(2, 4)};
    EXPECT_EQ(unit->GetDestination(), -1);
}

// With true as second argument StartMovingTo needs no path and no frames: cell and position change
// within the call, and the bandit keeps its three points.
TEST_F(UnitMovementTest, AJumpMovesAtOnceWithoutPoints) {
    Unit* bandit = AddEnemy(UnitID::ENEMY_BANDIT, 10, At(1, 1));
    bandit->StartMovingTo(At(6, 6), true);
    EXPECT_EQ(bandit->UnitOnHex, At(6, 6));
    EXPECT_EQ(bandit->ActionPoints, 3);
    EXPECT_FALSE(bandit->IsMoving);
    EXPECT_EQ(bandit->GetPosition().x, Cell(At(6, 6)).Position().x);
}

TEST_F(UnitMovementTest, ARangedUnitShootsAtTheFoeBlockingItsNextStep) {
    Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 20, At(1, 4));
    Unit* blocker = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(3, 4));
    // Stands on the ordered destination, so a shot aimed at the end of the path instead of the
    // blocked next cell would hit this unit.
    Unit* farther = AddEnemy(UnitID::ENEMY_BANDIT, 20, At(4, 4));
    scout->MovePathOverHex = {At(2, 4), At(3, 4), At(4, 4)};
    scout->StartMovingTo(At(4, 4), false);
    RunUntil([&] { return scout->IsAttackingFromDistance; });
    EXPECT_EQ(scout->UnitOnHex, At(2, 4));
    EXPECT_EQ(scout->GetPendingAction(), UnitActions::DistanceAttack);
    EXPECT_EQ(scout->mDistanceAttackTarget, At(3, 4));
    RunUntil([&] { return !scout->IsAttackingFromDistance; });
    // Healthy men are the count less the wounded, so the check accepts losses of either kind.
    EXPECT_LT(blocker->UnitCount - blocker->UnitWoundedCount, 20);
    EXPECT_EQ(farther->UnitCount, 20);
    EXPECT_EQ(farther->UnitWoundedCount, 0);
    EXPECT_EQ(scout->ActionPoints, 2);  // 5 - 1 step - 2 for the shot
}

// In each row exactly one of shoots, refused and walks is true. A scout reaches one cell and a
// sniper two. A visible foe out of reach gets the order refused, but the same foe in the fog does
// not count as a target, so the scout sets out as if the cell were empty.
TEST_F(UnitMovementTest, RangedOrdersByReachAndSight) {
    struct Case {
        const char* what;
        UnitID type;
        int enemyCell;
        bool visible;
        bool shoots, refused, walks;
    };
    const std::vector<Case> cases = {
        {"scout, visible bandit next to it", UnitID::UNIT_SCOUT, At(4, 4), true, true, false, false},
        {"scout, visible bandit two cells away", UnitID::UNIT_SCOUT, At(5, 4), true, false, true, false},
        {"scout, the same bandit in the fog", UnitID::UNIT_SCOUT, At(5, 4), false, false, false, true},
        {"sniper, visible bandit two cells away", UnitID::UNIT_SNIPER, At(5, 4), true, true, false, false},
        {"settlers refuse to fight", UnitID::UNIT_SETTLER, At(4, 4), true, false, true, false},
    };
    for (const auto& c : cases) {
        Game::myPlayer->mUnits.clear();
        opponent->mUnits.clear();
        Unit* unit = AddHuman(c.type, 10, At(3, 4));
        AddEnemy(UnitID::ENEMY_BANDIT, 10, c.enemyCell);
        // Visibility is set after the enemy is placed and before the order is given, because the
        // order reads it.
        Cell(c.enemyCell).Visible = c.visible;
        unit->MoveOrAttactTile(c.enemyCell);
        EXPECT_EQ(unit->IsAttackingFromDistance, c.shoots) << c.what;
        EXPECT_EQ(unit->IsMoving, c.walks) << c.what;
        EXPECT_EQ(unit->mDistanceAttackTarget == c.enemyCell, c.shoots) << c.what;
        // The map is shared by the cases, so the cell is covered again to keep this row's
        // visibility from leaking into the next.
        Cell(c.enemyCell).Visible = false;
        if (c.refused) {
            // The flags above cover shooting and walking only; a refused order must not leave the
            // unit busy in any other way.
            EXPECT_FALSE(unit->IsBusy()) << c.what;
        }
    }
}

// Ten wounded of ten leave nobody to fight. Both ways into a fight are tried: the order for a
// cell, and a walk whose first step leads onto the foe.
TEST_F(UnitMovementTest, AUnitWithAllItsMenWoundedDoesNotAttack) {
    Unit* unit = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(3, 4));
    unit->UnitWoundedCount = 10;
    AddEnemy(UnitID::ENEMY_BANDIT, 10, At(4, 4));
    unit->MoveOrAttactTile(At(4, 4));
    EXPECT_FALSE(unit->IsBusy());
    unit->MovePathOverHex = {At(4, 4)};
    unit->StartMovingTo(At(4, 4), false);
    EXPECT_FALSE(unit->IsBusy());
}

// A unit that does not leave its cell keeps its place there: settlers refusing to step
// onto a foe, and a ranged unit that stops at a cell shared with settlers to shoot.
TEST_F(UnitMovementTest, AUnitThatStaysOnItsCellKeepsItsPlace) {
    const float second = 0.4f * CommonAssets::HexDistance;
    {
        SCOPED_TRACE("settlers refuse the fight");
        // The light infantry holds place 0, which makes the arriving settlers take place 1, the
        // place that could be lost.
        AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 10, At(3, 4));
        Unit* settlers = AddHuman(UnitID::UNIT_SETTLER, 10, At(2, 4));
        settlers->MovePathOverHex = {At(3, 4)};
        settlers->StartMovingTo(At(3, 4), false);
        RunUntil([&] { return !settlers->IsMoving; });
        ASSERT_EQ(settlers->UnitOnHex, At(3, 4));
        ASSERT_EQ(settlers->PositionUnitOnTile, 1);
        AddEnemy(UnitID::ENEMY_BANDIT, 10, At(4, 4));
        settlers->MovePathOverHex = {At(4, 4)};
        settlers->StartMovingTo(At(4, 4), false);
        EXPECT_FALSE(settlers->IsMoving);
        EXPECT_EQ(settlers->UnitOnHex, At(3, 4));
        EXPECT_EQ(settlers->PositionUnitOnTile, 1);
        // The refused step must not have moved the settlers back to the first place, so the height
        // is checked along with the place number.
        EXPECT_FLOAT_EQ(settlers->GetPosition().y, HexTileParent::GetSpawnPosition(At(3, 4)).y + second);
    }
    // Both sides are emptied so the second scene starts without units that could block or draw
    // fire.
    Game::myPlayer->mUnits.clear();
    opponent->mUnits.clear();
    {
        SCOPED_TRACE("a scout stops beside settlers to shoot");
        // The settlers take place 0 on the cell where the scout will be stopped by the bandit
        // behind it.
        AddHuman(UnitID::UNIT_SETTLER, 10, At(2, 6));
        Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 20, At(1, 6));
        AddEnemy(UnitID::ENEMY_BANDIT, 20, At(3, 6));
        scout->MovePathOverHex = {At(2, 6), At(3, 6)};
        scout->StartMovingTo(At(3, 6), false);
        RunUntil([&] { return scout->IsAttackingFromDistance; });
        EXPECT_EQ(scout->UnitOnHex, At(2, 6));
        // The scout entered as second unit and keeps that place while it shoots, although its path
        // was meant to go on.
        EXPECT_EQ(scout->PositionUnitOnTile, 1);
        EXPECT_FLOAT_EQ(scout->GetPosition().y, HexTileParent::GetSpawnPosition(At(2, 6)).y + second);
    }
}

}  // namespace
