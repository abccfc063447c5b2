#include "units/MapEnemy.h"

#include "cities/CityBase.h"
#include "cities/CityBase.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/PlayerBase.h"
#include "map/HexTileParent.h"
#include "units/Unit.h"
#include "engine/StaticState.h"
#include "ui/Sound.h"
#include "units/Unit.h"

std::shared_ptr<PlayerBase> MapEnemy::EnemyPlayer1;
std::shared_ptr<PlayerBase> MapEnemy::EnemySpiders1;
bool MapEnemy::NextTourMovementsStarted = false;

static const engine::StaticReset mapEnemyReset([] {
    MapEnemy::EnemyPlayer1.reset();
    MapEnemy::EnemySpiders1.reset();
    MapEnemy::NextTourMovementsStarted = false;
});

void MapEnemy::NextTourStarting() {
    if (EnemyPlayer1) EnemyPlayer1->PrepareMovesForNextTour();
    if (EnemySpiders1) EnemySpiders1->PrepareMovesForNextTour();
    NextTourMovementsStarted = true;
}

void MapEnemy::Update(float timeSinceLastUpdate) {
    if (!NextTourMovementsStarted) return;
    const bool banditsDone = !EnemyPlayer1 || EnemyPlayer1->UpdateAI(timeSinceLastUpdate);
    if (!banditsDone) return;
    const bool spidersDone = !EnemySpiders1 || EnemySpiders1->UpdateAI(timeSinceLastUpdate);
    if (!spidersDone) return;
    Sound::PlaySound(SoundID::SOUND_NEXT_TOUR, 0);
    NextTourMovementsStarted = false;
}

void MapEnemy::NextTourUpdate() {
    if (EnemyPlayer1) EnemyPlayer1->NextTourUpdate();
    if (EnemySpiders1) EnemySpiders1->NextTourUpdate();
}

bool MapEnemy::AnyEnemyOnMap() {
    size_t count = 0;
    for (const auto* enemy : {EnemyPlayer1.get(), EnemySpiders1.get()})
        if (enemy) count += enemy->mUnits.size() + enemy->mCitys.size();
    return count > 0;
}

bool MapEnemy::AnyEnemyOnTile(int tileIndex) {
    size_t count = 0;
    for (const auto* enemy : {EnemyPlayer1.get(), EnemySpiders1.get()})
        if (enemy) count += enemy->GetUnitsOnTile(tileIndex).size();
    return count > 0;
}

void MapEnemy::Clear(bool beforeSceneReload) {
    for (auto* enemy : {EnemyPlayer1.get(), EnemySpiders1.get()}) {
        if (!enemy) continue;
        for (int i = static_cast<int>(enemy->mCitys.size()) - 1; i >= 0; --i) {
            if (CityBase* city = enemy->GetCity(i)) city->ClearUnits(beforeSceneReload);
            enemy->RemoveCity(i, beforeSceneReload);
        }
    }
}

std::vector<PlayerBase*> MapEnemy::AllPlayers() {
    std::vector<PlayerBase*> players;
    for (PlayerBase* p : {EnemyPlayer1.get(), EnemySpiders1.get(), static_cast<PlayerBase*>(Game::myPlayer.get())})
        if (p) players.push_back(p);
    return players;
}

std::vector<Unit*> MapEnemy::GetAllayOfUnitOnTile(const Unit* u, int tileIndex, bool checkUnitsDestination) {
    std::vector<Unit*> found;
    if (!u) return found;
    for (PlayerBase* p : AllPlayers()) {
        if (p->IsEnemyOf(u->PlayerOwner)) continue;
        for (Unit* unit : p->GetUnitsObjOnTile(tileIndex, checkUnitsDestination))
            if (!unit->IsRemoved()) found.push_back(unit);
    }
    return found;
}

bool MapEnemy::AnyAllayOfPlayerOnTile(const Unit* unit, int tileIndex, bool checkUnitsDestination) {
    std::vector<Unit*> allies = GetAllayOfUnitOnTile(unit, tileIndex, checkUnitsDestination);
    for (auto it = allies.begin(); it != allies.end(); ++it)
        if (*it == unit) {
            allies.erase(it);
            break;
        }
    return !allies.empty();
}

std::vector<Unit*> MapEnemy::GetEnemyOfUnitOnTile(const Unit* u, int tileIndex) {
    std::vector<Unit*> found;
    if (!u) return found;
    for (PlayerBase* p : AllPlayers()) {
        if (!p->IsEnemyOf(u->PlayerOwner)) continue;
        for (Unit* unit : p->GetUnitsObjOnTile(tileIndex, false))
            if (!unit->IsRemoved()) found.push_back(unit);
    }
    return found;
}

bool MapEnemy::AnyEnemyOfPlayerOnTile(const Unit* u, int tileIndex) { return !GetEnemyOfUnitOnTile(u, tileIndex).empty(); }

std::vector<Unit*> MapEnemy::GetEnemyOnTile(int tileIndex) {
    std::vector<Unit*> found;
    for (PlayerBase* p : {EnemyPlayer1.get(), EnemySpiders1.get()})
        if (p)
            for (Unit* unit : p->GetUnitsObjOnTile(tileIndex, false))
                if (!unit->IsRemoved()) found.push_back(unit);
    return found;
}

bool MapEnemy::IsEnemyCityCenter(const Unit* u, int tileIndex, CityBase*& city) {
    HexTileParent* hex = Game::GetHex(tileIndex);
    if (!u || !hex || !hex->isCityCenter || !hex->CityOwner) return false;
    PlayerBase* owner = hex->CityOwner->GetPlayerOwner();
    if (!owner || !owner->IsEnemyOf(u->PlayerOwner)) return false;
    city = hex->CityOwner;
    return true;
}
