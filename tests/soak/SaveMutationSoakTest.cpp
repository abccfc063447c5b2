#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/SaveTestSupport.h"
#include "core/Game.h"
#include "core/SaveManager.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "scenario/SavedGameSupport.h"

// Seeded damage to two real saves, loaded the way the menus load them. Each damaged file
// is either refused (no time stamp on its slot, the loaded record untouched) or becomes a
// game that is rebuilt in the game scene, could exist, and finishes a turn change.
namespace {

using Value = engine::Json::Value;
using Random = std::mt19937;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build runs about eight times slower (a rebuilt game costs half a second
// there); this many still meets every kind of damage dozens of times within a minute.
constexpr int Cases = 240;
#else
constexpr int Cases = 2100;
#endif
// Frames of 0.1 s: a turn change of a small map's opponents takes well under a hundred.
constexpr int TurnFrameLimit = 20000;
constexpr float TurnFrameTime = 0.1f;

enum class Kind { Truncation, ByteFlips, DeletedKey, SwappedType, ExtremeNumber, DeepNesting, DuplicateKey, Count };
constexpr std::array<const char*, static_cast<size_t>(Kind::Count)> KindNames = {
    "truncation", "byte flips", "deleted key", "swapped type", "extreme number", "deep nesting", "duplicate key"};

int Below(Random& random, size_t n) {
    return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(random));
}

// A random node: from the root, down into a random member or element, stopping now and
// then, so the top-level fields are hit as often as the cells.
Value* PickNode(Value& root, Random& random, bool (*wanted)(const Value&)) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        Value* node = &root;
        for (int depth = 0;; ++depth) {
            const bool container = node->is_object() || node->is_array();
            if (!container || node->empty() || (depth > 0 && Below(random, 4) == 0)) break;
            auto it = node->begin();
            std::advance(it, Below(random, node->size()));
            node = &*it;
        }
        if (node != &root && wanted(*node)) return node;
    }
    return nullptr;
}

bool AnyNode(const Value&) { return true; }
bool NumberNode(const Value& v) { return v.is_number(); }
bool ObjectNode(const Value& v) { return v.is_object() && !v.empty(); }

Value OtherValue(Random& random) {
    switch (Below(random, 8)) {
        case 0:
            return "text";
        case 1:
            return 7;
        case 2:
            return -3.5;
        case 3:
            return true;
        case 4:
            return nullptr;
        case 5:
            return Value::array({1, 2});
        case 6:
            return Value::object({{"x", 1}});
        default:
            return Value::array();
    }
}

Value ExtremeValue(Random& random) {
    static const std::vector<Value> extremes = {std::numeric_limits<int>::max(),
                                                std::numeric_limits<int>::min(),
                                                2147483000,
                                                -2147483000,
                                                std::numeric_limits<int64_t>::max(),
                                                std::numeric_limits<uint64_t>::max(),
                                                -1,
                                                0,
                                                1,
                                                1e308,
                                                -1e308,
                                                3.4e38,
                                                -3.4e38,
                                                1e-45,
                                                1e39,
                                                2147483648.0,
                                                0.5,
                                                100000,
                                                99,
                                                65};
    return extremes[static_cast<size_t>(Below(random, extremes.size()))];
}

// The text of root with one node replaced by raw text.
std::string WithRawNode(Value& root, Value* node, const std::string& raw) {
    const Value kept = *node;
    *node = "@@node@@";
    std::string text = root.dump();
    *node = kept;
    const size_t at = text.find("\"@@node@@\"");
    return text.replace(at, 10, raw);
}

std::string Mutate(const std::string& text, const Value& parsed, Kind kind, Random& random) {
    // The text kinds need no copy of the parsed save.
    if (kind == Kind::Truncation) return text.substr(0, static_cast<size_t>(Below(random, text.size())));
    if (kind == Kind::ByteFlips) {
        std::string damaged = text;
        const int flips = 1 + Below(random, 4);
        for (int i = 0; i < flips; ++i)
            damaged[static_cast<size_t>(Below(random, damaged.size()))] ^= static_cast<char>(1 << Below(random, 8));
        return damaged;
    }
    Value root = parsed;
    switch (kind) {
        case Kind::DeletedKey: {
            Value* object = PickNode(root, random, ObjectNode);
            if (!object) object = &root;
            auto it = object->begin();
            std::advance(it, Below(random, object->size()));
            object->erase(it.key());
            return root.dump();
        }
        case Kind::SwappedType: {
            Value* node = PickNode(root, random, AnyNode);
            Value other = OtherValue(random);
            while (node && other.type() == node->type()) other = OtherValue(random);
            if (node) *node = other;
            return root.dump();
        }
        case Kind::ExtremeNumber: {
            const int count = 1 + Below(random, 3);
            for (int i = 0; i < count; ++i)
                if (Value* node = PickNode(root, random, NumberNode)) *node = ExtremeValue(random);
            return root.dump();
        }
        case Kind::DeepNesting: {
            static const std::array<int, 6> depths = {4, 50, 63, 64, 2000, 150000};
            const size_t depth = static_cast<size_t>(depths[static_cast<size_t>(Below(random, depths.size()))]);
            Value* node = PickNode(root, random, AnyNode);
            const std::string inner = node->dump();
            return WithRawNode(root, node, std::string(depth, '[') + inner + std::string(depth, ']'));
        }
        case Kind::DuplicateKey: {
            Value* object = PickNode(root, random, ObjectNode);
            if (!object) object = &root;
            auto it = object->begin();
            std::advance(it, Below(random, object->size()));
            const Value duplicate = Below(random, 2) == 0 ? ExtremeValue(random) : OtherValue(random);
            std::string members = object->dump();
            const std::string extra = Value(it.key()).dump() + ": " + duplicate.dump();
            // Before or after the first copy: readers keep either the first or the last.
            if (Below(random, 2) == 0)
                members.insert(1, extra + ", ");
            else
                members.insert(members.size() - 1, ", " + extra);
            return WithRawNode(root, object, members);
        }
        case Kind::Truncation:
        case Kind::ByteFlips:
        case Kind::Count:
            break;
    }
    return text;
}

class SaveMutationSoakTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::SetQuiet(false);
        SaveFolderTest::TearDown();
    }
    // A real save of a small world after some turn changes.
    std::string RealSave(unsigned seed, int turns) {
        savedgame::StartNewWorld(0, seed);
        for (int i = 0; i < turns; ++i) EXPECT_GT(savedgame::RunTurnChange(TurnFrameLimit, TurnFrameTime), 0);
        EXPECT_TRUE(Game::SaveLoad.SaveGame("data1"));
        std::string text, error;
        EXPECT_TRUE(engine::Files::ReadText(root + "/Saves/data1.json", text, error)) << error;
        return text;
    }

};

}  // namespace

TEST_F(SaveMutationSoakTest, DamagedSavesAreRefusedOrBecomeGamesThatPlayOn) {
    const std::array<std::string, 2> saves = {RealSave(11, 2), RealSave(29, 5)};
    std::array<Value, 2> parsed;
    for (size_t i = 0; i < saves.size(); ++i) {
        std::string error;
        ASSERT_TRUE(engine::Json::Parse(saves[i], parsed[i], error)) << error;
    }
    const char* caseOverride = std::getenv("TARNHOLLOW_SOAK_CASES");
    const int cases = caseOverride ? std::max(14, std::atoi(caseOverride)) : Cases;
    const auto begin = std::chrono::steady_clock::now();
    double rebuildSeconds = 0.0, turnSeconds = 0.0;
    std::array<int, static_cast<size_t>(Kind::Count)> accepted{}, refused{};
    // The record as the last accepted load left it; a refusal must not change it.
    std::string loaded = engine::Json::Write(Game::SaveLoad.SData);
    for (int c = 0; c < cases; ++c) {
        Random random(static_cast<unsigned>(7919 * c + 1));
        const size_t base = static_cast<size_t>(c % 2);
        const Kind kind = static_cast<Kind>((c / 2) % static_cast<int>(Kind::Count));
        const std::string text = Mutate(saves[base], parsed[base], kind, random);
        {
            // A plain write: the slot's content is what matters here, not its durability.
            std::ofstream out(root + "/Saves/data0.json", std::ios::binary | std::ios::trunc);
            out << text;
            ASSERT_TRUE(out.good());
        }

        SCOPED_TRACE("case " + std::to_string(c) + " (" + KindNames[static_cast<size_t>(kind)] + ")");
        const std::string stamp = Game::SaveLoad.GetSaveTimestamp("data0");
        if (!Game::SaveLoad.LoadGame("data0")) {
            ++refused[static_cast<size_t>(kind)];
            // The slot label shows it empty, and the game loaded before is untouched.
            ASSERT_EQ(stamp, "");
            if (c % 8 == 0) {
                ASSERT_EQ(engine::Json::Write(Game::SaveLoad.SData), loaded);
            }
            continue;
        }
        ++accepted[static_cast<size_t>(kind)];
        loaded = engine::Json::Write(Game::SaveLoad.SData);
        ASSERT_EQ(stamp, Game::SaveLoad.SData.lastSaveTime);
        const auto rebuild = std::chrono::steady_clock::now();
        ASSERT_NO_FATAL_FAILURE(savedgame::RebuildLoadedGame());
        ASSERT_EQ(savedgame::LiveGameFault(), "");
        ASSERT_TRUE(savedgame::CameraInsideBounds(savedgame::CameraPosition()));
        const auto turn = std::chrono::steady_clock::now();
        const int turnBefore = Game::GetTourNumber();
        ASSERT_GT(savedgame::RunTurnChange(TurnFrameLimit, TurnFrameTime), 0) << "the turn change did not end";
        ASSERT_TRUE(Game::GAMEOver || Game::GetTourNumber() == turnBefore + 1) << "no turn change happened";
        rebuildSeconds += std::chrono::duration<double>(turn - rebuild).count();
        turnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - turn).count();
        ASSERT_EQ(savedgame::LiveGameFault(), "");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    int totalAccepted = 0;
    for (size_t k = 0; k < KindNames.size(); ++k) {
        std::printf("%-15s accepted %4d refused %4d\n", KindNames[k], accepted[k], refused[k]);
        totalAccepted += accepted[k];
        // Every kind of damage is met at least once by a refusal.
        EXPECT_GT(refused[k], 0) << KindNames[k];
    }
    std::printf("%d cases, %d rebuilt and played, %.1f s (rebuilds %.1f s, turn changes %.1f s)\n", cases,
                totalAccepted, seconds, rebuildSeconds, turnSeconds);
    // Some damage must leave a game worth playing, or the rebuild was never tried.
    EXPECT_GT(totalAccepted, cases / 20);
}
