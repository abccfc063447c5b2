/*
 * Supplies the test doubles and the fixture for unit tests: a camp whose assaults have a preset
 * result, an opponent that follows a few simple rules, and a map with both players. Units are
 * owned by a player's list or a camp's list, and the placing helpers return plain pointers to
 * them. When a camp is lost its garrison moves to the opponent's own list, and the lookups search
 * both places, so a unit stays findable. SetUp has to run before units are placed or frames run,
 * since that work uses the two players it creates.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/PlayerBase.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapFixture.h"
#include "map/MapTileFactory.h"
#include "units/CreatedUnit.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// A camp that falls to every assault (or repels every one, when told to).
class TestCamp : public CityBase {
public:
    // Counts before answering, so repelled assaults are in the total too.
    bool AttackedByUnit(Unit*) override {
        ++assaults;
        return repels;
    }
    std::vector<std::unique_ptr<Unit>>* GetAllUnits() override { return &mUnits; }
    bool repels = false;
    int assaults = 0;
};

// An opponent driven by the test: it walks on while its units have points, its cell
// queries see camp garrisons, and a lost camp is removed with its garrison set free.
class ScriptedOpponent : public PlayerBase {
public:
    ScriptedOpponent() { TEAM_NUMBER = 1; }

    bool UnitMovedATile(int, Unit* unit) override { return unit && unit->ActionPoints > 0; }

    // With checkUnitsDestination, a unit on cell 10 heading for 12 is found under both cells. One
    // that stands on its destination is still listed once, because both tests share a condition.
    std::vector<Unit*> GetUnitsObjOnTile(int index, bool checkUnitsDestination) const override {
        std::vector<Unit*> found;
        auto consider = [&](Unit* unit) {
            if (unit->UnitOnHex == index || (checkUnitsDestination && unit->GetDestination() == index)) found.push_back(unit);
        };
        for (const auto& unit : mUnits) consider(unit.get());
        for (const auto& handle : mCitys)
            if (engine::Object* object = handle.Get())
                if (auto* camp = object->GetComponent<CityBase>())
                    for (const auto& unit : camp->mUnits) consider(unit.get());
        return found;
    }
    void ListUnitsOnMap(std::vector<Unit*>& units) const override {
        for (Unit* unit : AllUnits()) units.push_back(unit);
    }
    // The numbers are positions in the GetUnitsObjOnTile result, not indexes into mUnits: two
    // units on the cell give 0 and 1.
    std::vector<int> GetUnitsOnTile(int index) const override {
        std::vector<int> found;
        const auto units = GetUnitsObjOnTile(index, false);
        for (size_t i = 0; i < units.size(); ++i) found.push_back(static_cast<int>(i));
        return found;
    }

    // A unit missing from the opponent's own list may belong to a garrison, so each camp that
    // still exists is asked to remove it.
    void RemoveUnit(Unit* unit, bool inBattle, bool beforeSceneReload) override {
        if (IndexOfUnit(unit) >= 0) {
            PlayerBase::RemoveUnit(unit, inBattle, beforeSceneReload);
            return;
        }
        for (const auto& handle : mCitys)
            if (engine::Object* object = handle.Get())
                if (auto* camp = object->GetComponent<CityBase>()) camp->RemoveUnit(unit, beforeSceneReload);
    }

    // The units change lists but stay the same objects, so pointers from AddGarrison outlive the
    // camp's loss. The loss is counted even if the city is not in the list.
    void CityWasAttackedAndLost(CityBase* city) override {
        ++campsLost;
        for (int i = 0; i < CityCount(); ++i)
            if (GetCity(i) == city) {
                // The garrison roams on without a home.
                for (auto& unit : city->mUnits) {
                    // Has to come before the move, which leaves this pointer null.
                    unit->CityOwner = nullptr;
                    mUnits.push_back(std::move(unit));
                }
                // The moves left null entries; they are dropped before RemoveCity so nothing can
                // meet them there.
                city->mUnits.clear();
                RemoveCity(i, false);
                return;
            }
    }

    // Every unit of the opponent: camp-less ones, then each camp's garrison.
    std::vector<Unit*> AllUnits() const {
        std::vector<Unit*> all;
        for (const auto& unit : mUnits) all.push_back(unit.get());
        for (const auto& handle : mCitys)
            if (engine::Object* object = handle.Get())
                if (auto* camp = object->GetComponent<CityBase>())
                    for (const auto& unit : camp->mUnits) all.push_back(unit.get());
        return all;
    }

    int campsLost = 0;
};

// A map with the human player and a scripted opponent, and helpers to place units.
class UnitFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
        Game::IsWinter = false;
        Game::myPlayer = std::make_shared<Player>();
        opponent = std::make_shared<ScriptedOpponent>();
        MapEnemy::EnemyPlayer1 = opponent;
    }
    void TearDown() override {
        MapEnemy::EnemyPlayer1.reset();
        Game::myPlayer.reset();
        MapFixture::TearDown();
    }

    static CreatedUnit Order(UnitID type, int men, int hex) {
        CreatedUnit order;
        order.Initialize(type, "Test unit", men);
        order.HexId = hex;
        order.spawnPosition = HexTileParent::GetSpawnPosition(hex);
        return order;
    }
    // The player's list owns the unit even when a home is given. The returned pointer holds until
    // the unit leaves that list; adding more units does not disturb it.
    Unit* AddHuman(UnitID type, int men, int hex, CityBase* home = nullptr) {
        Player* player = Game::myPlayer.get();
        player->mUnits.push_back(std::make_unique<Unit>(home, player, Order(type, men, hex)));
        return player->mUnits.back().get();
    }
    Unit* AddEnemy(UnitID type, int men, int hex) {
        opponent->mUnits.push_back(std::make_unique<Unit>(nullptr, opponent.get(), Order(type, men, hex)));
        return opponent->mUnits.back().get();
    }
    // A camp centred on a cell, owned by the opponent.
    TestCamp* AddCamp(int hex) {
        // The map must already be built, as the cell is written below. Only the centre cell is
        // assigned to the camp here.
        engine::Object* object = engine::CreateObject("Camp");
        auto* camp = object->AddComponent<TestCamp>();
        camp->SetPlayer(opponent.get());
        camp->HexId = hex;
        opponent->mCitys.emplace_back(object);
        Cell(hex).CityOwner = camp;
        Cell(hex).isCityCenter = true;
        return camp;
    }
    Unit* AddGarrison(TestCamp* camp, UnitID type, int men, int hex) {
        camp->mUnits.push_back(std::make_unique<Unit>(camp, opponent.get(), Order(type, men, hex)));
        return camp->mUnits.back().get();
    }

    // Every unit of both sides updated once per frame, as the players' loops do.
    void Frame(float dt) {
        // A garrison set free during this first call is in the opponent's list by the second, so
        // it is still updated in this frame.
        Unit::UpdateUnits(Game::myPlayer->mUnits, dt);
        Unit::UpdateUnits(opponent->mUnits, dt);
        for (const auto& handle : opponent->mCitys)
            if (engine::Object* object = handle.Get())
                if (auto* camp = object->GetComponent<CityBase>()) Unit::UpdateUnits(camp->mUnits, dt);
    }
    // Frames until the condition holds; the number of frames run, or -1.
    int RunUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f, int maxFrames = 5000) {
        // The condition is tested after a frame, so one that already holds still gives 1. The
        // default limit is 5000 / 60, about 83 seconds of game time.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Frame(dt);
            if (done()) return frame;
        }
        return -1;
    }
    bool AnyBusy() const {
        for (const auto& unit : Game::myPlayer->mUnits)
            if (unit->IsBusy()) return true;
        for (Unit* unit : opponent->AllUnits())
            if (unit->IsBusy()) return true;
        return false;
    }
    void Script(engine::ScriptedRandom::Fallback fallback = engine::ScriptedRandom::Fallback::Lowest) {
        // A new source starts with an empty queue, so values are pushed after this call.
        script = std::make_shared<engine::ScriptedRandom>(fallback);
        engine::Random::SetSource(script);
    }
    // Index of the cell at a column and row.
    static int At(int col, int row) { return row * CommonAssets::WorldWidth + col; }

    std::shared_ptr<ScriptedOpponent> opponent;
    // Null until Script is called.
    std::shared_ptr<engine::ScriptedRandom> script;
};
