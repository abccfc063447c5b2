#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace engine {

// Where random draws come from. Tests swap in a seeded or scripted source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [minInclusive, maxExclusive); only called with max > min.
    virtual int NextInt(int minInclusive, int maxExclusive) = 0;
    // Uniform real in [minInclusive, maxInclusive], both ends included.
    virtual float NextFloat(float minInclusive, float maxInclusive) = 0;
};

// The one uniform generator of the game. Seeded from the clock in play.
class Random {
public:
    // Integer draw with an exclusive top: Range(20, 70) gives 20..69. An empty range
    // (max <= min) draws nothing and answers min.
    static int Range(int minInclusive, int maxExclusive);
    // Real draw with both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Real draw in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }

    static void Seed(uint32_t seed);
    static void SeedFromClock();
    // Replaces the source (tests); nullptr goes back to the default generator.
    static void SetSource(std::shared_ptr<RandomSource> source);
    // Number of draws made since the last Seed/SetSource (tests).
    static int64_t DrawCount();
};

// A source that answers from queues of scripted values, then from a fallback:
// the lowest or the highest value of each range, or a seeded generator. Scripted
// integers outside the asked range are clamped into it.
class ScriptedRandom : public RandomSource {
public:
    enum class Fallback { Lowest, Highest, Seeded };
    explicit ScriptedRandom(Fallback fallback = Fallback::Lowest, uint32_t seed = 1);

    void PushInt(int value) { ints.push_back(value); }
    void PushFloat(float value) { floats.push_back(value); }

    int NextInt(int minInclusive, int maxExclusive) override;
    float NextFloat(float minInclusive, float maxInclusive) override;

private:
    Fallback fallback;
    std::deque<int> ints;
    std::deque<float> floats;
    std::unique_ptr<RandomSource> seeded;
};

}  // namespace engine
