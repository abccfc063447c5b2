/*
 * Serves the game's random integers and floats from one process-wide source that can be reseeded
 * or replaced. Random::Range deals with empty ranges and counts the draw, then asks the current
 * source, creating a clock-seeded one on first use if none is set. ScriptedRandom can be plugged
 * in through SetSource to play back queued values before using its fallback.
 */
#include "engine/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/StaticState.h"

namespace engine {

namespace {
class MersenneSource : public RandomSource {
public:
    explicit MersenneSource(uint32_t seed) : engine(seed) {}
    int NextInt(int minInclusive, int maxExclusive) override {
        // The standard distribution includes both ends, hence the minus 1; this relies on max
        // being above min.
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
    }
    float NextFloat(float minInclusive, float maxInclusive) override {
        // 24 random bits over [0, 2^24] so that both ends can come out.
        uint32_t bits = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(engine);
        // A float holds every integer up to 2^24 exactly, so t runs from exactly 0 to exactly 1.
        float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
        // Rounding can carry min + (max - min) * 1 past max; keep the ends inclusive.
        return std::clamp(minInclusive + (maxInclusive - minInclusive) * t, minInclusive, maxInclusive);
    }

private:
    std::mt19937 engine;
};

struct RandomState {
    std::shared_ptr<RandomSource> source;
    int64_t draws = 0;
};
RandomState& State() {
    return ProcessWide<RandomState>();
}
// Creates the source on demand, so draws work before any Seed and after SetSource(nullptr).
RandomSource& Source() {
    auto& s = State();
    if (!s.source)
        s.source = std::make_shared<MersenneSource>(
            static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return *s.source;
}

// A static reset returns to a fixed seed, so the draws after each reset repeat the same sequence.
const StaticReset resetRandom([] { Random::Seed(12345); });
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns before counting, unlike the float version, which counts a draw even for an empty
    // range.
    if (maxExclusive <= minInclusive) return minInclusive;
    ++State().draws;
    return Source().NextInt(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    ++State().draws;
    if (maxInclusive <= minInclusive) return minInclusive;
    return Source().NextFloat(minInclusive, maxInclusive);
}

void Random::Seed(uint32_t seed) {
    State().source = std::make_shared<MersenneSource>(seed);
    State().draws = 0;
}

void Random::SeedFromClock() {
    Seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Random::SetSource(std::shared_ptr<RandomSource> source) {
    State().source = std::move(source);
    State().draws = 0;
}

int64_t Random::DrawCount() { return State().draws; }

ScriptedRandom::ScriptedRandom(Fallback fallbackMode, uint32_t seed)
    : fallback(fallbackMode), seeded(std::make_unique<MersenneSource>(seed)) {}

int ScriptedRandom::NextInt(int minInclusive, int maxExclusive) {
    if (!ints.empty()) {
        int v = ints.front();
        ints.pop_front();
        // The top is exclusive, so a scripted 9 asked for in the range 0 to 5 comes out as 4.
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
    switch (fallback) {
        case Fallback::Lowest: return minInclusive;
        case Fallback::Highest: return maxExclusive - 1;
        case Fallback::Seeded: break;
    }
    return seeded->NextInt(minInclusive, maxExclusive);
}

float ScriptedRandom::NextFloat(float minInclusive, float maxInclusive) {
    // Floats have their own queue, so integer draws never use up scripted floats.
    if (!floats.empty()) {
        float v = floats.front();
        floats.pop_front();
        return std::clamp(v, minInclusive, maxInclusive);
    }
    switch (fallback) {
        case Fallback::Lowest: return minInclusive;
        case Fallback::Highest: return maxInclusive;
        case Fallback::Seeded: break;
    }
    return seeded->NextFloat(minInclusive, maxInclusive);
}

}  // namespace engine
