#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "engine/Log.h"
#include "units/EnemyTestSupport.h"

namespace {

// A 16 x 16 grass map, all of it seen, with the turn count at 16.
class EnemyOrdersTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildUniformMap(16, 16, MapTileFactory::Grass);
        SeeEverything();
    }
    static int Left(int hex) { return HexTileParent::GetLeftTile(hex); }
    static int Right(int hex) { return HexTileParent::GetRightTile(hex); }
};

// ---- The target rule ----

TEST_F(EnemyOrdersTest, TargetsFollowCautionAndTheWayHome) {
    const int here = At(8, 8);
    enum class Expect { Foe, FirstFreeCell, Home, Own };
    struct Case {
        const char* name;
        int lastFought;  // minor turns ago, -1: never
        int wounded;
        int homeDistance;  // -1: no home
        bool firstOfCamp;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"bold attacks", -1, 0, -1, false, Expect::Foe},
        {"fought last turn roams", 1, 0, -1, false, Expect::FirstFreeCell},
        {"fought three turns ago attacks", 3, 0, -1, false, Expect::Foe},
        {"11 of 20 wounded roams", -1, 11, -1, false, Expect::FirstFreeCell},
        {"10 of 20 wounded attacks", -1, 10, -1, false, Expect::Foe},
        {"first unit at 4 goes home", -1, 0, 4, true, Expect::Home},
        {"first unit at 3 attacks", -1, 0, 3, true, Expect::Foe},
        {"second unit at 6 attacks", -1, 0, 6, false, Expect::Foe},
        {"second unit at 7 goes home", -1, 0, 7, false, Expect::Home},
    };
    const int foe = Right(here);
    AddHuman(UnitID::UNIT_SCOUT, 10, foe);
    Script();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* unit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, here);
        unit->TourLastTimeFighted = c.lastFought < 0 ? -1 : Game::GetTourNumber() - c.lastFought;
        unit->UnitWoundedCount = c.wounded;
        int home = -1;
        if (c.homeDistance >= 0) {
            for (int col = 0; col < 16 && home < 0; ++col)
                if (HexTileParent::EstimateHexDistanceOfTwoHexes(here, At(col, 8)) == c.homeDistance) home = At(col, 8);
            ASSERT_GE(home, 0);
        }
        const unitAndOrders order = EnemyCityBase::PrepareOrderForAUnitInternal(unit, home, c.firstOfCamp);
        EXPECT_EQ(order.unit.Get(), unit);
        EXPECT_EQ(order.unitActions, UnitActions::Moving);
        EXPECT_FALSE(order.started);
        switch (c.expect) {
            case Expect::Foe: EXPECT_EQ(order.Tile, foe); break;
            // The lowest draw picks the first cell left: the left neighbour.
            case Expect::FirstFreeCell: EXPECT_EQ(order.Tile, Left(here)); break;
            case Expect::Home: EXPECT_EQ(order.Tile, home); break;
            case Expect::Own: EXPECT_EQ(order.Tile, here); break;
        }
        bandits->RemoveUnit(unit, false, false);
    }
}

TEST_F(EnemyOrdersTest, TheLastFoeInTheListIsChosenAndAlliesAreSkipped) {
    const int here = At(8, 8);
    Unit* unit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, here);
    AddHuman(UnitID::UNIT_SCOUT, 10, Left(here));                                 // first entry
    AddHuman(UnitID::UNIT_SCOUT, 10, HexTileParent::GetDownLeftTile(here));       // DL, near the end
    EXPECT_EQ(EnemyCityBase::PrepareOrderForACityLessUnit(unit).Tile, HexTileParent::GetDownLeftTile(here));

    // A spider (an ally) on the left cell takes it out of the roaming choice.
    Game::myPlayer->mUnits.clear();
    spiders->AddCampLessUnit(UnitID::ENEMY_SPIDER, "Spider", 10, Left(here));
    Script();
    const int roam = EnemyCityBase::PrepareOrderForACityLessUnit(unit).Tile;
    EXPECT_NE(roam, Left(here));
    EXPECT_EQ(roam, HexTileParent::GetLeftTile(Left(here)));  // L.L comes next
}

TEST_F(EnemyOrdersTest, TheLastFreeCellIsNeverTheRoamingChoice) {
    // Water everywhere but the unit's cell and two neighbours, then one neighbour.
    for (int freeCells : {2, 1}) {
        SCOPED_TRACE(freeCells);
        std::vector<int> terrain(256, MapTileFactory::Water);
        const int here = At(8, 8);
        terrain[static_cast<size_t>(here)] = MapTileFactory::Grass;
        terrain[static_cast<size_t>(Left(here))] = MapTileFactory::Grass;
        if (freeCells == 2) terrain[static_cast<size_t>(Right(here))] = MapTileFactory::Grass;
        BuildMap(16, 16, terrain);
        bandits->mUnits.clear();
        Unit* unit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, here);
        Script(engine::ScriptedRandom::Fallback::Highest);
        const int tile = EnemyCityBase::PrepareOrderForACityLessUnit(unit).Tile;
        EXPECT_EQ(tile, freeCells == 2 ? Left(here) : here);
    }
}

// The roaming choice is drawn whenever two cells are left, a foe found or not, so the
// draws after it come out the same either way; a single cell left draws nothing.
TEST_F(EnemyOrdersTest, TheRoamingChoiceIsDrawnWhetherOrNotAFoeIsFound) {
    const int here = At(8, 8);
    Unit* unit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, here);
    Script();
    int64_t before = engine::Random::DrawCount();
    EXPECT_EQ(EnemyCityBase::PrepareOrderForACityLessUnit(unit).Tile, Left(here));
    EXPECT_EQ(engine::Random::DrawCount() - before, 1) << "no foe";

    AddHuman(UnitID::UNIT_SCOUT, 10, Right(here));
    before = engine::Random::DrawCount();
    EXPECT_EQ(EnemyCityBase::PrepareOrderForACityLessUnit(unit).Tile, Right(here));
    EXPECT_EQ(engine::Random::DrawCount() - before, 1) << "a foe found";

    // A foe on the first cell of the list: the scan reaches it last and stops with it
    // alone left, so there is nothing to draw.
    Game::myPlayer->mUnits.clear();
    std::vector<int> terrain(256, MapTileFactory::Water);
    terrain[static_cast<size_t>(here)] = MapTileFactory::Grass;
    terrain[static_cast<size_t>(Left(here))] = MapTileFactory::Grass;
    BuildMap(16, 16, terrain);
    bandits->mUnits.clear();
    unit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, here);
    AddHuman(UnitID::UNIT_SCOUT, 10, Left(here));
    before = engine::Random::DrawCount();
    EXPECT_EQ(EnemyCityBase::PrepareOrderForACityLessUnit(unit).Tile, Left(here));
    EXPECT_EQ(engine::Random::DrawCount() - before, 0) << "one cell left";
}

// ---- Shooting and walking ----

TEST_F(EnemyOrdersTest, BanditsShootAFoeInTheirWayAndWalkToOneFurther) {
    const int here = At(8, 8);
    struct Case {
        int foeCell;
        bool shoots;
    };
    for (const Case& c : {Case{Right(here), true}, Case{Right(Right(here)), false}}) {
        SCOPED_TRACE(c.foeCell);
        Game::myPlayer->mUnits.clear();
        bandits->mUnits.clear();
        Unit* scout = AddHuman(UnitID::UNIT_SCOUT, 20, c.foeCell);
        Unit* bandit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, here);
        bandits->PrepareMovesForNextTour();
        ASSERT_TRUE(bandits->order.has_value());
        EXPECT_EQ(bandits->order->Tile, c.foeCell);
        EXPECT_FALSE(bandits->UpdateAI(1.0f / 30.0f));
        EXPECT_EQ(bandit->IsAttackingFromDistance, c.shoots);
        EXPECT_EQ(bandit->IsMoving, !c.shoots);
        EXPECT_EQ(bandit->UnitOnHex, here);
        EXPECT_GT(RunAI(*bandits), 0);
        EXPECT_FALSE(bandit->IsBusy());
        if (c.shoots) { EXPECT_LT(scout->HealthyMen(), 20); }
    }
}

TEST_F(EnemyOrdersTest, SpidersOnlyWalkAndFightWhereTheyMeetAFoe) {
    const int here = At(8, 8);
    Unit* warrior = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 30, Right(Right(here)));
    Unit* spider = spiders->AddCampLessUnit(UnitID::ENEMY_SPIDER, "Spider", 20, here);
    spider->ActionPoints = 2;
    spiders->PrepareMovesForNextTour();
    EXPECT_FALSE(spiders->UpdateAI(1.0f / 30.0f));
    EXPECT_TRUE(spider->IsMoving);
    EXPECT_FALSE(spider->IsAttackingFromDistance);
    bool fought = false;
    for (int frame = 0; frame < 20000; ++frame) {
        Unit* alive = MapEnemy::GetEnemyOnTile(spider->UnitOnHex).empty() ? nullptr : spider;
        if (alive && spider->IsFighting) fought = true;
        if (alive) { EXPECT_FALSE(spider->IsAttackingFromDistance); }
        if (spiders->UpdateAI(1.0f / 30.0f)) break;
    }
    EXPECT_TRUE(fought || warrior->HealthyMen() < 30);
}

// ---- A bandit at a city's gates ----

TEST_F(EnemyOrdersTest, ABanditAssaultOnACityIsRepelledAndCostsTheCity) {
    const int centre = At(8, 8);
    PlayerCity* city = Game::myPlayer->FoundNewCity(centre, "Target", 400);
    ASSERT_NE(city, nullptr);
    SeeEverything();
    city->FoodStored = 200;
    Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 500.0f);
    const int population = city->Population;
    Unit* bandit = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 20, Left(centre));
    bandits->PrepareMovesForNextTour();
    ASSERT_TRUE(bandits->order.has_value());
    EXPECT_EQ(bandits->order->Tile, centre);
    ASSERT_GT(RunAI(*bandits), 0);

    EXPECT_EQ(Game::myPlayer->CityCount(), 1);
    EXPECT_EQ(Cell(centre).CityOwner, city);
    EXPECT_TRUE(Cell(centre).isCityCenter);
    EXPECT_LE(city->Population, population);
    EXPECT_EQ(city->FoodStored, 200 - 3 * bandit->UnitCount);
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::BuildingMaterials), 500.0f - 3.0f * static_cast<float>(bandit->UnitCount));
    EXPECT_EQ(bandit->UnitOnHex, Left(centre));  // thrown back
    EXPECT_EQ(bandit->TourLastTimeFighted, Game::GetTourNumber());
}

// ---- Orders and removal ----

TEST_F(EnemyOrdersTest, EveryUnitGetsOneOrderCampsFirst) {
    EnemyCamp* first = Camp(At(3, 3));
    first->UpdateUnitsState();
    first->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
    EnemyCamp* second = Camp(At(12, 12));
    second->UpdateUnitsState();
    Unit* roaming = bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 10, At(8, 1));
    const std::vector<Unit*> expected = {first->mUnits[0].get(), first->mUnits[1].get(), second->mUnits[0].get(), roaming};
    bandits->PrepareMovesForNextTour();
    std::vector<Unit*> seen;
    while (bandits->order) {
        seen.push_back(bandits->order->unit.Get());
        bandits->order = bandits->GetNextOrder();
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(EnemyOrdersTest, UnitsAndCampsGoneMidTurnAreSkippedSafely) {
    // No cell is visible: unseen moves are put on their target at once.
    for (auto& hex : Game::myMapOfHexes) hex->Visible = false;
    EnemyCamp* camp = Camp(At(3, 3));
    camp->UpdateUnitsState();
    camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
    EnemyCamp* other = Camp(At(12, 12));
    other->UpdateUnitsState();
    bandits->AddCampLessUnit(UnitID::ENEMY_BANDIT, "Bandit", 10, At(8, 1));
    bandits->PrepareMovesForNextTour();
    ASSERT_TRUE(bandits->order.has_value());
    // The unit with the current order dies, then the camp of the next one falls.
    bandits->RemoveUnit(bandits->order->unit.Get(), true, false);
    EXPECT_FALSE(bandits->UpdateAI(0.1f));
    bandits->CityWasAttackedAndLost(camp);
    const int frames = RunAI(*bandits);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(bandits->CityCount(), 1);
    for (Unit* unit : bandits->AllUnits()) {
        EXPECT_FALSE(unit->IsRemoved());
        EXPECT_NE(Game::GetHex(unit->UnitOnHex), nullptr);
        EXPECT_LE(unit->UnitWoundedCount, unit->UnitCount);
    }
}

TEST_F(EnemyOrdersTest, AnUnseenMoveOntoAnAllyIsDropped) {
    for (auto& hex : Game::myMapOfHexes) hex->Visible = false;
    EnemyCamp* camp = Camp(At(8, 8));
    camp->UpdateUnitsState();
    camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
    // The second unit, far from home, heads for the camp where the first stands.
    Unit* away = Garrison(camp, 1, At(15, 8));
    bandits->PrepareMovesForNextTour();
    bandits->order = bandits->GetNextOrder();  // skip the first unit's order
    ASSERT_TRUE(bandits->order.has_value());
    ASSERT_EQ(bandits->order->unit.Get(), away);
    EXPECT_EQ(bandits->order->Tile, At(8, 8));
    bandits->UpdateAI(0.1f);
    EXPECT_EQ(away->UnitOnHex, At(15, 8));
    EXPECT_FALSE(bandits->order.has_value());
}

TEST_F(EnemyOrdersTest, AUnitWithoutPointsGetsNoMove) {
    struct Case {
        const char* what;
        UnitID type;
        bool winter;
        int points;  // left before the order
        bool walks;
    };
    constexpr int Full = 100;  // the season's full points
    // A spider queen has one point, halved to none in winter.
    const std::vector<Case> cases = {
        {"a queen in summer", UnitID::ENEMY_SPIDER2, false, Full, true},
        {"a queen in winter", UnitID::ENEMY_SPIDER2, true, Full, false},
        {"a spider with its points spent", UnitID::ENEMY_SPIDER, false, 0, false},
        {"a spider in debt", UnitID::ENEMY_SPIDER, false, -1, false},
    };
    const int here = At(8, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game::IsWinter = c.winter;
        spiders->mUnits.clear();
        Unit* unit = spiders->AddCampLessUnit(c.type, "Spider", 10, here);
        unit->ActionPoints = c.points == Full ? unit->MaxActionPoints() : c.points;
        const int before = unit->ActionPoints;
        spiders->PrepareMovesForNextTour();
        ASSERT_TRUE(spiders->order.has_value());
        ASSERT_GT(RunAI(*spiders), 0);
        EXPECT_EQ(unit->UnitOnHex != here, c.walks);
        if (c.walks) {
            EXPECT_EQ(unit->ActionPoints, 0) << "one step on its one point";
        } else {
            EXPECT_EQ(unit->ActionPoints, before) << "untouched";
        }
    }
    Game::IsWinter = false;
}

}  // namespace

// A fight that gets no time never ends (a frame loop with no clock, or a unit whose state
// a damaged save left busy): the order is dropped after its frame budget, the unit stands
// idle where it was, and the opponent's turn ends.
TEST_F(EnemyOrdersTest, AnOrderThatCannotFinishIsDroppedSoTheTurnEnds) {
    const int here = At(8, 8);
    Unit* warrior = AddHuman(UnitID::UNIT_LIGHT_WARRIOR, 30, Right(here));
    Unit* spider = spiders->AddCampLessUnit(UnitID::ENEMY_SPIDER, "Spider", 20, here);
    spider->ActionPoints = 2;
    spiders->PrepareMovesForNextTour();
    ASSERT_FALSE(spiders->UpdateAI(1.0f / 30.0f));
    ASSERT_TRUE(spider->IsMoving);
    engine::LogCapture log;
    const int frames = RunAI(*spiders, 0.0f, EnemyPlayerBase::MaxOrderFrames + 100);
    ASSERT_GT(frames, 0) << "the opponent's moves did not end";
    EXPECT_LE(frames, EnemyPlayerBase::MaxOrderFrames + 3);
    EXPECT_TRUE(log.Contains("could not finish its order"));
    EXPECT_FALSE(spider->IsBusy());
    EXPECT_TRUE(spider->MovePathOverHex.empty());
    EXPECT_EQ(spider->UnitOnHex, here);
    EXPECT_EQ(warrior->UnitCount, 30);
    // The next turn change gives it a fresh order that runs as usual.
    spiders->PrepareMovesForNextTour();
    EXPECT_GT(RunAI(*spiders), 0);
}

// Every unit gets exactly one order a turn change, though units die in their own fights
// and camps fall while the orders run.
TEST_F(EnemyOrdersTest, EveryUnitGetsOneOrderThoughUnitsDieAndCampsFallMeanwhile) {
    auto drain = [&](std::vector<Unit*>& seen) {
        bandits->order = bandits->GetNextOrder();
        while (bandits->order) {
            seen.push_back(bandits->order->unit.Get());
            bandits->order = bandits->GetNextOrder();
        }
    };
    {
        SCOPED_TRACE("the unit whose order runs dies");
        EnemyCamp* camp = Camp(At(3, 3));
        camp->UpdateUnitsState();
        camp->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
        ASSERT_EQ(camp->mUnits.size(), 2u);
        Unit* second = camp->mUnits[1].get();
        bandits->PrepareMovesForNextTour();
        ASSERT_TRUE(bandits->order.has_value());
        bandits->RemoveUnit(bandits->order->unit.Get(), true, false);
        std::vector<Unit*> seen;
        drain(seen);
        EXPECT_EQ(seen, std::vector<Unit*>({second}));
        bandits->CityWasAttackedAndLost(camp);
        bandits->mUnits.clear();
    }
    {
        SCOPED_TRACE("a camp falls after one of the next camp's units had its order");
        EnemyCamp* x = Camp(At(2, 2));
        x->UpdateUnitsState();
        EnemyCamp* y = Camp(At(8, 8));
        y->UpdateUnitsState();
        y->AddUnit(bandits.get(), UnitID::ENEMY_BANDIT);
        EnemyCamp* z = Camp(At(14, 2));
        z->UpdateUnitsState();
        ASSERT_EQ(bandits->CityCount(), 3);
        Unit* a = x->mUnits[0].get();
        Unit* b1 = y->mUnits[0].get();
        Unit* b2 = y->mUnits[1].get();
        Unit* c = z->mUnits[0].get();
        bandits->PrepareMovesForNextTour();
        std::vector<Unit*> seen{bandits->order->unit.Get()};
        bandits->order = bandits->GetNextOrder();
        seen.push_back(bandits->order->unit.Get());
        bandits->CityWasAttackedAndLost(x);  // taken by a unit of the player still walking
        drain(seen);
        EXPECT_EQ(seen, std::vector<Unit*>({a, b1, b2, c}));
        // The camp being served falls: its units still waiting move once, camp-less.
        bandits->PrepareMovesForNextTour();
        seen = {bandits->order->unit.Get()};
        ASSERT_EQ(seen[0], b1);
        bandits->CityWasAttackedAndLost(y);
        drain(seen);
        EXPECT_EQ(seen, std::vector<Unit*>({b1, c, a, b2}));
    }
}
