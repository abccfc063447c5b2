/*
 * Plays random orders on a seeded 30 by 30 world and checks after each minor turn that the unit
 * state still holds together. One turn tops up both sides, orders the player's units and then the
 * opponent's, moves the calendar on and ends with CheckWorld. Each order runs to rest before the
 * next is given. The picks draw from one generator seeded in SetUp, so an added or reordered draw
 * changes everything after it. A fatal assertion leaves only the helper it stands in, so the test
 * body asks HasFatalFailure before going on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "map/PathFind.h"
#include "map/WorldCreator.h"
#include "units/UnitTestSupport.h"

namespace {

// Scripted units of both sides walk, shoot and fight on a generated small world, one
// order at a time as the game gives them, for 500 minor turns.
class UnitSoakTest : public UnitFixture {
protected:
    static constexpr int UnitsPerSide = 6;
    static constexpr int MinorTurns = 500;
    static constexpr float Dt = 0.05f;

    void SetUp() override {
        UnitFixture::SetUp();
        engine::Random::Seed(20240611);
        CommonAssets::SetWorldSizeForMapSize(0);
        creator->CreateNewGame();
        ASSERT_EQ(Game::myMapOfHexes.size(), 900u);
        for (int i = 0; i < 900; ++i)
            if (Cell(i).CanGo()) land.push_back(i);
        // FreeLand draws until it meets an empty cell and would never return on a full map, so
        // plenty of land is required up front.
        ASSERT_GT(land.size(), 100u);
        // Two camps with a garrison each.
        for (int k = 0; k < 2; ++k) {
            const int cell = FreeLand();
            TestCamp* camp = AddCamp(cell);
            AddGarrison(camp, UnitID::ENEMY_SPIDER, 12, cell);
        }
    }

    int RandomLand() { return land[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(land.size())))]; }
    bool Occupied(int cell) const {
        for (const auto& unit : Game::myPlayer->mUnits)
            if (unit->UnitOnHex == cell) return true;
        for (Unit* unit : opponent->AllUnits())
            if (unit->UnitOnHex == cell) return true;
        return Cell(cell).CityOwner != nullptr;
    }
    int FreeLand() {
        for (;;) {
            const int cell = RandomLand();
            if (!Occupied(cell)) return cell;
        }
    }
    // A land cell up to `radius` columns and rows away, or the unit's own cell.
    int TargetNear(int cell, int radius) {
        // An index is row * 30 + column: cell 95 is column 5, row 3. With radius 4 the draw spans
        // columns 1 to 9 and rows -1 to 7, and row -1 hands back 95, which the callers take as no
        // order. Only the map edge is tested here, not CanGo.
        const int col = cell % 30 + engine::Random::Range(-radius, radius + 1);
        const int row = cell / 30 + engine::Random::Range(-radius, radius + 1);
        if (col < 0 || col >= 30 || row < 0 || row >= 30) return cell;
        return row * 30 + col;
    }

    // Half the orders go for a foe in reach, so that the sides meet often.
    int TargetFor(const Unit* unit, int radius) {
        if (engine::Random::Range(0, 2) == 0) {
            std::vector<int> foes;
            // Reach is a square: with radius 4 a foe 4 columns and 4 rows away still counts. A
            // cell holding two foes enters the list twice and is drawn twice as often as a cell
            // with one.
            auto consider = [&](const Unit* other) {
                const int dc = other->UnitOnHex % 30 - unit->UnitOnHex % 30;
                const int dr = other->UnitOnHex / 30 - unit->UnitOnHex / 30;
                if (other->PlayerOwner->IsEnemyOf(unit->PlayerOwner) && std::abs(dc) <= radius && std::abs(dr) <= radius)
                    foes.push_back(other->UnitOnHex);
            };
            for (const auto& other : Game::myPlayer->mUnits) consider(other.get());
            for (const Unit* other : opponent->AllUnits()) consider(other);
            if (!foes.empty()) return foes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(foes.size())))];
        }
        return TargetNear(unit->UnitOnHex, radius);
    }

    void Replenish() {
        static const UnitID human[] = {UnitID::UNIT_SCOUT, UnitID::UNIT_LIGHT_WARRIOR, UnitID::UNIT_SNIPER,
                                       UnitID::UNIT_ARTILERY, UnitID::UNIT_SETTLER, UnitID::UNIT_CIVIL};
        static const UnitID enemy[] = {UnitID::ENEMY_BANDIT, UnitID::ENEMY_SPIDER, UnitID::ENEMY_SPIDER2};
        while (Game::myPlayer->mUnits.size() < UnitsPerSide) {
            const UnitID type = human[engine::Random::Range(0, 6)];
            // Range leaves out its upper bound, hence the + 1 that lets a unit of the full size
            // appear.
            AddHuman(type, engine::Random::Range(1, CreatedUnit::UnitMaxSize(type) + 1), FreeLand());
            ++added;
        }
        while (opponent->mUnits.size() < UnitsPerSide) {
            const UnitID type = enemy[engine::Random::Range(0, 3)];
            AddEnemy(type, engine::Random::Range(1, 21), FreeLand());
        }
    }

    void RunUntilIdle() {
        // 3000 frames of 0.05 s give the units 150 simulated seconds to come to rest.
        for (int frame = 0; frame < 3000 && AnyBusy(); ++frame) Frame(Dt);
        ASSERT_FALSE(AnyBusy()) << "a unit never came to rest";
    }

    void OrderHumanUnits() {
        // An order can end in a fight that removes units and changes mUnits, so the loop runs over
        // references taken beforehand. A unit gone by its turn gives null from Get() and is
        // skipped.
        std::vector<UnitRef> units(Game::myPlayer->mUnits.size());
        for (size_t i = 0; i < units.size(); ++i) units[i] = Game::myPlayer->mUnits[i].get();
        for (const UnitRef& ref : units) {
            Unit* unit = ref.Get();
            if (!unit || unit->ActionPoints <= 0) continue;
            const int target = TargetFor(unit, 4);
            if (target == unit->UnitOnHex) continue;
            // The preview may be for another cell than the one finally ordered.
            PathFind preview;
            // FindPath leaves its result in the unit's MovePathOverHex, where OrderOpponentUnits
            // reads it, so the order below may start with a path that leads elsewhere.
            preview.FindPath(unit->UnitOnHex, engine::Random::Range(0, 2) == 0 ? target : RandomLand(), unit);
            if (Cell(target).CanGo() && engine::Random::Range(0, 2) == 0) Cell(target).SetVisible(true);
            unit->MoveOrAttactTile(target);
            // Both flags are read before RunUntilIdle, which lasts until nothing is busy any more.
            if (unit->IsMoving) ++moves;
            if (unit->IsAttackingFromDistance) ++shots;
            RunUntilIdle();
        }
    }

    void OrderOpponentUnits() {
        std::vector<UnitRef> units;
        for (Unit* unit : opponent->AllUnits()) units.emplace_back(unit);
        for (const UnitRef& ref : units) {
            Unit* unit = ref.Get();
            if (!unit || unit->ActionPoints <= 0) continue;
            const int target = TargetFor(unit, 3);
            if (target == unit->UnitOnHex) continue;
            // Cleared so that an empty path after FindPath means no way was found; a path left
            // from an earlier order would pass for a new one.
            unit->MovePathOverHex.clear();
            PathFind finder;
            finder.FindPath(unit->UnitOnHex, target, unit);
            if (unit->MovePathOverHex.empty()) continue;
            // A capable unit shoots only at a foe on the next cell of its path; otherwise it sets
            // out for the target itself.
            if (CreatedUnit::isAttackDistanceUnitCapable(unit->unitType) &&
                MapEnemy::AnyEnemyOfPlayerOnTile(unit, unit->GetNextHexIndex()))
                unit->AttackFromDistance(unit->GetNextHexIndex());
            else
                unit->StartMovingTo(target, false);
            RunUntilIdle();
        }
    }

    void NextMinorTurn() {
        // Eight minor turns make one turn: after 7 comes 0 and TourNumber rises. Winter covers 5,
        // 6, 7 and 0, half of the cycle.
        Game::MinorTourNumber = (Game::MinorTourNumber + 1) % 8;
        if (Game::MinorTourNumber == 0) ++Game::TourNumber;
        Game::IsWinter = Game::MinorTourNumber == 0 || Game::MinorTourNumber >= 5;
        // Going from the end down, a unit that NextTour takes out of mUnits does not shift those
        // still to be visited.
        for (int i = static_cast<int>(Game::myPlayer->mUnits.size()) - 1; i >= 0; --i) {
            Unit* unit = Game::myPlayer->mUnits[static_cast<size_t>(i)].get();
            static const UnitActions actions[] = {UnitActions::Idle, UnitActions::Healing, UnitActions::Scout,
                                                  UnitActions::LookForMoreUnits, UnitActions::Wait};
            unit->SetPendingAction(actions[engine::Random::Range(0, 5)]);
            unit->NextTour();
        }
        // The opponents' own turn: a wounded man recovers, the points come back.
        for (Unit* unit : opponent->AllUnits()) {
            if (unit->UnitWoundedCount > 0) unit->UnitWoundedCount -= 1;
            unit->ActionPoints = unit->MaxActionPoints();
        }
    }

    // The sets of live units and cities are filled before any check, because a unit's foe may
    // stand later in the list than the unit itself. Pointers held by a unit are then looked up in
    // those sets by address, and null passes.
    void CheckWorld(int turn) {
        std::set<const Unit*> listed;
        std::set<const CityBase*> cities;
        for (const auto& handle : opponent->mCitys)
            if (engine::Object* object = handle.Get()) cities.insert(object->GetComponent<CityBase>());
        for (int i = 0; i < Game::myPlayer->CityCount(); ++i) cities.insert(Game::myPlayer->GetCity(i));
        std::vector<const Unit*> all;
        for (const auto& unit : Game::myPlayer->mUnits) all.push_back(unit.get());
        for (Unit* unit : opponent->AllUnits()) all.push_back(unit);
        for (const Unit* unit : all) listed.insert(unit);

        std::set<std::string> stacks;
        for (const Unit* unit : all) {
            const std::string what = "turn " + std::to_string(turn) + ", unit on " + std::to_string(unit->UnitOnHex);
            ASSERT_FALSE(unit->IsRemoved()) << what;
            const HexTileParent* hex = Game::GetHex(unit->UnitOnHex);
            ASSERT_NE(hex, nullptr) << what << ": outside the map";
            ASSERT_TRUE(hex->CanGo()) << what << ": on water";
            ASSERT_GE(unit->UnitCount, 0) << what;
            ASSERT_GE(unit->UnitWoundedCount, 0) << what;
            ASSERT_LE(unit->UnitWoundedCount, unit->UnitCount) << what;
            ASSERT_LE(unit->UnitCount, unit->UnitMaxCount) << what;
            ASSERT_GE(unit->ActionPoints, 0) << what;
            ASSERT_EQ(unit->UnitsFightStage1 + unit->UnitsFightStage2 + unit->UnitsNotFighting, 0) << what;
            ASSERT_TRUE(std::isfinite(unit->GetPosition().x) && std::isfinite(unit->GetPosition().y)) << what;
            const Unit* foe = unit->mEnemyDuringFight.Get();
            ASSERT_TRUE(!foe || listed.count(foe)) << what;
            const CityBase* city = unit->mCityDuringFight.Get();
            ASSERT_TRUE(!city || cities.count(city)) << what;
            const CityBase* home = unit->CityOwner.Get();
            ASSERT_TRUE(!home || cities.count(home)) << what;
            // The key reads like 1/95/m: team, cell, civilian or military. One civilian and one
            // military unit of a team may share a cell; a second of either kind makes insert
            // report false.
            const std::string stack = std::to_string(unit->PlayerOwner->TEAM_NUMBER) + "/" +
                                      std::to_string(unit->UnitOnHex) + "/" + (unit->IsUnitCivilian() ? "c" : "m");
            ASSERT_TRUE(stacks.insert(stack).second) << what << ": two units of one kind share a cell";
        }
        ASSERT_EQ(Unit::RetiredCount(), 0u);
    }

    std::vector<int> land;
    int added = 0, moves = 0, shots = 0;
};

TEST_F(UnitSoakTest, FiveHundredMinorTurnsOfWalkingAndFighting) {
    engine::Log::SetQuiet(true);
    int fights = 0;
    for (int turn = 0; turn < MinorTurns; ++turn) {
        Replenish();
        OrderHumanUnits();
        OrderOpponentUnits();
        if (HasFatalFailure()) return;
        NextMinorTurn();
        CheckWorld(turn);
        if (HasFatalFailure()) return;
        // The highest count seen is kept, since the unit that holds it may be gone by the last
        // turn.
        for (const auto& unit : Game::myPlayer->mUnits) fights = std::max(fights, unit->HowManyTimesWasFighting);
    }
    // The soak is only worth its time if the units actually met.
    EXPECT_GT(fights, 0);
    // The first fill adds at most six, so a higher count shows that the player lost units and they
    // were replaced.
    EXPECT_GT(added, UnitsPerSide);
    EXPECT_GT(moves, 0);
    EXPECT_GT(shots, 0);
}

}  // namespace
