/*
 * Checks the bounds of Random::Range for whole numbers and floats. A scripted source first forces
 * the lowest or highest answer, so the ends are tested exactly; a seeded generator then shows that
 * real draws stay in range, reach each value and repeat for the same seed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineTest.h"
#include "engine/Random.h"

using namespace engine;

class RandomTest : public EngineTest {};

TEST_F(RandomTest, ScriptedEndsOfEachRange) {
    struct Case {
        ScriptedRandom::Fallback fallback;
        int minInt, maxInt, expectedInt;
        float minFloat, maxFloat, expectedFloat;
    };
    // The integer top is exclusive and the float top inclusive: the highest of 20..70 is 69, that
    // of 0.1..0.94 is 0.94.
    const std::vector<Case> cases = {
        {ScriptedRandom::Fallback::Lowest, 20, 70, 20, 0.1f, 0.94f, 0.1f},
        {ScriptedRandom::Fallback::Highest, 20, 70, 69, 0.1f, 0.94f, 0.94f},
        {ScriptedRandom::Fallback::Highest, 0, 1, 0, 0.0f, 1.0f, 1.0f},
        {ScriptedRandom::Fallback::Highest, -5, -2, -3, -1.0f, -0.5f, -0.5f},
        // An empty integer range answers its lower bound.
        {ScriptedRandom::Fallback::Highest, 4, 4, 4, 2.0f, 2.0f, 2.0f},
        {ScriptedRandom::Fallback::Highest, 9, 3, 9, 3.0f, 3.0f, 3.0f},
    };
    for (const Case& k : cases) {
        Random::SetSource(std::make_shared<ScriptedRandom>(k.fallback));
        EXPECT_EQ(Random::Range(k.minInt, k.maxInt), k.expectedInt) << k.minInt << ".." << k.maxInt;
        EXPECT_EQ(Random::Range(k.minFloat, k.maxFloat), k.expectedFloat) << k.minFloat << ".." << k.maxFloat;
    }
}

TEST_F(RandomTest, SeededDrawsStayInRangeAndRepeat) {
    Random::Seed(7);
    std::vector<int> seen(6, 0);
    std::vector<int> first;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(2, 8);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 8);  // the top is exclusive
        ++seen[static_cast<size_t>(v - 2)];
        if (i < 50) first.push_back(v);
        float f = Random::Range(-3.5f, 0.2f);
        ASSERT_GE(f, -3.5f);
        ASSERT_LE(f, 0.2f);
    }
    // An even spread gives about 3333 of 20000 draws to each of the six values.
    for (int count : seen) EXPECT_GT(count, 2500);  // every value 2..7 comes out
    Random::Seed(7);
    for (int v : first) {
        EXPECT_EQ(Random::Range(2, 8), v);
        // The float is thrown away but must be drawn, because the first pass took one after each
        // integer from the same sequence.
        Random::Range(-3.5f, 0.2f);
    }
}
