/*
 * Checks the numbers behind ordering a unit: its statistics, its price, the refund for an
 * unfinished order and the progress of the order over the turns. A table pins the values for each
 * type, and the later tests calculate with the same per-man prices. Buying and refunding go
 * through the global player, which the fixture creates for each test, while the progress test
 * needs no player and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineTest.h"
#include "core/Game.h"
#include "core/Player.h"
#include "units/CreatedUnit.h"
#include "units/UnitBase.h"

namespace {

struct TypeCase {
    UnitID type;
    int attack, defence, maxMen, actionPoints;
    float goldPerMan, alloysPerMan;
    bool ranged;
    int reach;
    bool longRange, mirrored;
    const char* name;
};

// INVALID and the unassigned number 7 pin the fallback values used for an unknown type. The
// columns ranged, reach and longRange are independent: light infantry can attack at a distance of
// 1 without being a distance unit, and bandits are capable of it but have a reach of 0.
const std::vector<TypeCase> kTypes = {
    {UnitID::UNIT_SCOUT, 1, 1, 25, 5, 0.1f, 0.0f, true, 1, false, false, "Scout"},
    {UnitID::UNIT_LIGHT_WARRIOR, 4, 5, 30, 5, 0.3f, 0.0f, true, 1, false, true, "Light infantry"},
    {UnitID::UNIT_SETTLER, 0, 1, 30, 5, 0.2f, 0.0f, false, 0, false, true, "Settler"},
    {UnitID::UNIT_SNIPER, 5, 1, 15, 2, 0.35f, 0.2f, true, 2, true, true, "Sniper"},
    {UnitID::ENEMY_BANDIT, 5, 1, 20, 3, 0.1f, 0.0f, true, 0, false, true, "Unknown"},
    {UnitID::ENEMY_SPIDER, 5, 2, 20, 2, 0.1f, 0.0f, false, 0, false, true, "Unknown"},
    {UnitID::ENEMY_SPIDER2, 5, 3, 20, 1, 0.1f, 0.0f, false, 0, false, true, "Unknown"},
    {UnitID::UNIT_CIVIL, 0, 3, 20, 5, 0.1f, 0.0f, false, 0, false, true, "Civil"},
    {UnitID::UNIT_ARTILERY, 4, 0, 20, 5, 0.5f, 5.0f, true, 2, true, false, "Artillery"},
    {UnitID::INVALID, 1, 1, 20, 5, 0.1f, 0.0f, false, 0, false, false, "Unknown"},
    {static_cast<UnitID>(7), 1, 1, 20, 5, 0.1f, 0.0f, false, 0, false, false, "Unknown"},
};

class CreatedUnitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // TryRefound pays into this player, so it must exist before an order is refunded.
        Game::myPlayer = std::make_shared<Player>();
    }
    void TearDown() override {
        Game::myPlayer.reset();
        EngineTest::TearDown();
    }
};

TEST_F(CreatedUnitTest, EveryTypeHasItsStatisticsPricesAndReach) {
    for (const auto& c : kTypes) {
        CreatedUnit order;
        order.Initialize(c.type, "x", 10);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(order.AttackPoints, c.attack);
        EXPECT_EQ(order.DeffencePoints, c.defence);
        EXPECT_EQ(order.MaxCount, c.maxMen);
        EXPECT_EQ(CreatedUnit::UnitMaxSize(c.type), c.maxMen);
        EXPECT_EQ(order.MaxActionPoints, c.actionPoints);
        // Compared exactly, without a tolerance, because the price is expected to be the very
        // constant in the table.
        EXPECT_EQ(CreatedUnit::GetGoldBuildPrice(c.type), c.goldPerMan);
        EXPECT_EQ(CreatedUnit::GetAlloysPrice(c.type), c.alloysPerMan);
        EXPECT_EQ(CreatedUnit::isAttackDistanceUnitCapable(c.type), c.ranged);
        EXPECT_EQ(CreatedUnit::GetUnitDistanceRange(c.type), c.reach);
        EXPECT_EQ(CreatedUnit::isDistanceUnit(c.type), c.longRange);
        EXPECT_EQ(order.IsReversedFlip(), c.mirrored);
        // The cost is 2 for each type in the table, including those that cannot attack from a
        // distance.
        EXPECT_EQ(CreatedUnit::GetActionPointsCostForDistanceAttack(c.type), 2);
        EXPECT_EQ(UnitBase::GetUnitName(c.type), c.name);
        EXPECT_EQ(order.productivityGain, 35.0f);
        EXPECT_EQ(order.percentComplete, 0.0f);
        EXPECT_FALSE(order.isComplete);
    }
}

TEST_F(CreatedUnitTest, RefundIsTheUnspentShareOfThePrice) {
    struct Case {
        UnitID type;
        int men;
        float percent;
        float gold, alloys;  // refunded
    };
    // The refund is men x price per man x the share not yet done. Ten snipers at 35 percent give
    // 10 x 0.35 x 0.65 = 2.275 gold and 10 x 0.2 x 0.65 = 1.3 alloys; a finished order gives
    // nothing.
    const std::vector<Case> cases = {
        {UnitID::UNIT_SNIPER, 10, 35.0f, 2.275f, 1.3f},
        {UnitID::UNIT_SNIPER, 10, 0.0f, 3.5f, 2.0f},
        {UnitID::UNIT_ARTILERY, 20, 0.0f, 10.0f, 100.0f},
        {UnitID::UNIT_ARTILERY, 20, 40.0f, 6.0f, 60.0f},
        {UnitID::UNIT_SCOUT, 25, 70.0f, 0.75f, 0.0f},
        {UnitID::UNIT_LIGHT_WARRIOR, 30, 100.0f, 0.0f, 0.0f},
        {UnitID::UNIT_SETTLER, 30, 50.0f, 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // The refund is added to what the player has, so both stocks start at zero in each case.
        Game::myPlayer->SetResource(CommonAssets::Gold, 0.0f);
        Game::myPlayer->SetResource(CommonAssets::Alloys, 0.0f);
        CreatedUnit order;
        order.Initialize(c.type, "x", c.men);
        order.percentComplete = c.percent;
        order.TryRefound();
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::Gold), c.gold);
        EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::Alloys), c.alloys);
    }
}

TEST_F(CreatedUnitTest, PriceOfAnOrderIsMenTimesThePerManPrice) {
    // Exactly the price of 20 artillery men: 20 x 0.5 gold and 20 x 5 alloys. Having just enough
    // is sufficient, and afterwards even one man is too expensive.
    Game::myPlayer->SetResource(CommonAssets::Gold, 10.0f);
    Game::myPlayer->SetResource(CommonAssets::Alloys, 100.0f);
    EXPECT_TRUE(Game::myPlayer->TryBuyUnit(20, UnitID::UNIT_ARTILERY));
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::Gold), 0.0f);
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::Alloys), 0.0f);
    EXPECT_FALSE(Game::myPlayer->TryBuyUnit(1, UnitID::UNIT_ARTILERY));
}

TEST(CreatedUnitProgressTest, CompletesOnlyAboveOneHundred) {
    CreatedUnit order;
    order.Initialize(UnitID::UNIT_SCOUT, "x", 5);
    // Each full turn adds 35. The third reaches 105, which completes the order and is cut back to
    // 100.
    const float expected[] = {35.0f, 70.0f, 100.0f};
    for (int turn = 0; turn < 3; ++turn) {
        order.Update(1.0f);
        EXPECT_FLOAT_EQ(order.percentComplete, expected[turn]);
        EXPECT_EQ(order.isComplete, turn == 2);
    }
    CreatedUnit exact;
    exact.Initialize(UnitID::UNIT_SCOUT, "x", 5);
    // Two gains of 50 land on 100 exactly, and that is not enough: completion needs a sum above
    // 100.
    exact.productivityGain = 50.0f;
    exact.Update(1.0f);
    exact.Update(1.0f);
    EXPECT_EQ(exact.percentComplete, 100.0f);
    EXPECT_FALSE(exact.isComplete);
    // The estimate is only the gain for the given fraction, 35 x 0.5, and does not include the 100
    // percent already reached.
    EXPECT_FLOAT_EQ(order.GetEstimatedProgress(0.5f), 17.5f);
}

}  // namespace
