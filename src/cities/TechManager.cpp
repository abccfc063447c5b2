/*
 * Keeps the human player's research: one record of invested points and cost per technology, the
 * panel entries that show them, and the entry now being researched, all in static state. Init
 * builds the records and collects the entries. Each NextTour puts the turn's production into the
 * selected entry's record, and a record that reaches its cost unlocks things and is announced.
 * Save and Load carry the progress by record position and the selection by technology number. Load
 * must come after Init, which sets all progress back to zero and fills the list in which the saved
 * selection is looked up.
 */
#include "cities/TechManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/StaticState.h"
#include "ui/InfoPanelHelper.h"
#include "ui/Localization.h"
#include "ui/MainBar.h"
#include "ui/NotificationText.h"
#include "ui/TechnologyEntry.h"
#include "ui/CityMenu.h"

engine::Handle<engine::Object> TechManager::TechPanel;
std::vector<engine::Handle<TechnologyEntry>> TechManager::TechnologyList;
std::vector<TechnologyDeveloped> TechManager::currentTechDevelop;
engine::Handle<TechnologyEntry> TechManager::mCurrentSelectedEntry;

namespace {

// Records, entries and selection are cleared together, so no selection outlives the list it was
// picked from.
const engine::StaticReset techManagerReset([] {
    TechManager::TechPanel.Reset();
    TechManager::TechnologyList.clear();
    TechManager::currentTechDevelop.clear();
    TechManager::mCurrentSelectedEntry.Reset();
});

// The values from first to last must stay contiguous: MakeRecords casts every integer between them
// to a technology, and the fallback texts are indexed by the distance from the first.
constexpr int FirstTechnology = static_cast<int>(Technology::OldRuinsScav);
constexpr int LastTechnology = static_cast<int>(Technology::Artillery);
// An upper bound for the slot numbers tried, not a count of technologies; Init skips slots that
// don't exist.
constexpr int PanelEntrySlots = 19;

struct TechTexts {
    const char* title;
    const char* description;
    const char* bonus;
};

// Fallbacks of technologies 1 to 10; the table "TchTable" holds the real texts.
constexpr TechTexts Fallbacks[] = {
    {"Old Ruins Scavenging", "Desc", ""},
    {"Basic Weapons", "Basic Weapons", ""},
    {"City Walls", "City Walls", "City Walls"},
    {"Library", "Library", "Library"},
    {"Farm Updates", "Farm Updates", "Farm Updates"},
    {"Watchtower", "Watchtower", "Watchtower"},
    {"Food Conservation", "Food Conservation", "Food Conservation"},
    {"Alloys", "Alloys", "Alloys"},
    {"Fertilizers", "Fertilizers", "Fertilizers"},
    {"Artillery", "Artillery", "Artillery"},
};

int TechNumber(Technology id) { return static_cast<int>(id); }

bool IsResearchable(Technology id) { return TechNumber(id) >= FirstTechnology && TechNumber(id) <= LastTechnology; }

// One of the texts of a technology: "Tech<n><part>" in "TchTable".
std::string TechText(Technology id, const char* part, const char* TechTexts::*fallback) {
    // Both tests come before the table access, because the index is valid only between the first
    // and last technology.
    if (id == Technology::None) return "None";
    if (!IsResearchable(id)) return "Unknown Technology";
    const int n = TechNumber(id);
    // Number 3 with part "Title" gives the key "Tech3Title" and, with the first technology at 1,
    // the title in Fallbacks[2], "City Walls". The member pointer picks the column, so the three
    // public getters share this function.
    const std::string key = "Tech" + std::to_string(n) + part;
    return Localization::GetTech(key, Fallbacks[n - FirstTechnology].*fallback);
}

}  // namespace

// ---- Records ----

TechnologyDeveloped* TechManager::FindRecord(Technology id) {
    // The returned pointer goes into the vector, so it is valid only until MakeRecords or a reset
    // clears the list.
    for (TechnologyDeveloped& record : currentTechDevelop)
        if (record.techId == id) return &record;
    return nullptr;
}

// The order made here is also the order of the saved progress array. Inserting a technology in the
// middle would hand the saved points of the later ones to their neighbours.
void TechManager::MakeRecords() {
    currentTechDevelop.clear();
    for (int v = FirstTechnology; v <= LastTechnology; ++v) {
        const auto id = static_cast<Technology>(v);
        currentTechDevelop.push_back({id, 0.0f, GetTechCost(id)});
    }
    // The extra record for Unknown comes last, so it doesn't shift the positions of the real
    // technologies.
    currentTechDevelop.push_back({Technology::Unknown, 0.0f, GetTechCost(Technology::Unknown)});
}

void TechManager::Init() {
    if (!TechPanel) TechPanel = engine::Find("Canvas/TechnologyPanel");

    // Comes before the panel check, so research has its records even in a scene without the panel.
    MakeRecords();

    engine::Object* panel = TechPanel.Get();
    if (!panel) {
        engine::Log::Error("TechPanel not found in the scene!");
        return;
    }
    // The panel is active while its entries are found and initialised, and hidden at the end, even
    // if it was open before.
    panel->SetActive(true);
    TechnologyList.clear();
    for (int i = 1; i <= PanelEntrySlots; ++i) {
        engine::Object* button =
            panel->FindChild("ScrollView/Viewport/Content/Tech" + std::to_string(i) + "/TechButton");
        // A missing slot leaves no gap, so a position in TechnologyList is not a slot number;
        // match entries by techID.
        if (!button) continue;
        if (auto* entry = button->GetComponent<TechnologyEntry>()) TechnologyList.emplace_back(entry);
    }
    for (const auto& handle : TechnologyList)
        if (TechnologyEntry* entry = handle.Get()) entry->Init();
    panel->SetActive(false);
}

void TechManager::ResetTechnologyProgressWhenNewGame() {
    mCurrentSelectedEntry.Reset();
    // A scene started without the panel's set-up still researches.
    if (currentTechDevelop.empty()) MakeRecords();
    for (TechnologyDeveloped& record : currentTechDevelop) record.progressState = 0.0f;
}

void TechManager::SetDeveloped(Technology id) {
    if (currentTechDevelop.empty()) MakeRecords();
    // Completes the record silently: no notification, no city offers and no menu refresh, unlike
    // completion through InvestInTechnology. An id without a record is ignored.
    if (TechnologyDeveloped* record = FindRecord(id)) record->progressState = record->max;
}

// ---- Saving and loading ----

void TechManager::Save(SaveData& data) {
    std::vector<float>& progress = data.mTechnologyData.techProgress;
    // A record read from a short array is written back whole.
    if (progress.size() < static_cast<size_t>(TechnologyData::ProgressEntries))
        progress.resize(static_cast<size_t>(TechnologyData::ProgressEntries), 0.0f);
    // Covers the case of more records than ProgressEntries, so the loop below can't write past the
    // end.
    if (progress.size() < currentTechDevelop.size()) progress.resize(currentTechDevelop.size(), 0.0f);
    for (size_t i = 0; i < currentTechDevelop.size(); ++i) progress[i] = currentTechDevelop[i].progressState;
    const TechnologyEntry* selected = mCurrentSelectedEntry.Get();
    // Zero stands for no selection; Load treats zero and anything below it that way.
    data.mTechnologyData.currentSelectedTech = selected ? TechNumber(selected->techID) : 0;
}

void TechManager::Load(const SaveData& data) {
    if (currentTechDevelop.empty()) MakeRecords();
    const std::vector<float>& progress = data.mTechnologyData.techProgress;
    // Entries a short array lacks count as nothing invested; a damaged entry is brought
    // into 0..cost (not a number counts as nothing).
    for (size_t i = 0; i < currentTechDevelop.size(); ++i) {
        TechnologyDeveloped& record = currentTechDevelop[i];
        const float saved = i < progress.size() ? progress[i] : 0.0f;
        // The NaN test has to come first, since clamp would pass NaN through. For a cost of 240, a
        // saved 300 becomes 240 and a saved -5 becomes 0.
        record.progressState = std::isnan(saved) ? 0.0f : std::clamp(saved, 0.0f, record.max);
    }

    // The selection is restored after the progress, because the developed and locked tests below
    // read the records just filled.
    const int saved = data.mTechnologyData.currentSelectedTech;
    if (saved <= 0) {
        mCurrentSelectedEntry.Reset();
        return;
    }
    for (const auto& handle : TechnologyList) {
        TechnologyEntry* entry = handle.Get();
        if (entry && TechNumber(entry->techID) == saved) {
            // Research goes only into what is still open: a finished or locked one is dropped.
            if (IsTechnologyDeveloped(entry->techID) || IsTechLocked(entry->techID)) {
                engine::Log::Warning("Saved selected technology is developed or locked, nothing selected. ID: " +
                                     std::to_string(saved));
                mCurrentSelectedEntry.Reset();
                return;
            }
            SetSelectWorkingOn(entry, entry->techID);
            return;
        }
    }
    engine::Log::Error("Saved selected technology not found in TechnologyList! ID: " + std::to_string(saved));
    mCurrentSelectedEntry.Reset();
}

// ---- Research ----

void TechManager::NextTour() {
    Player* player = Game::myPlayer.get();
    // With no player the amount is zero, and the rest of the turn still runs. With no entry
    // selected the turn's production goes nowhere, as it isn't kept for later.
    const float amount = player ? player->GetTechnologyProduction() : 0.0f;
    // The turn's production is invested; the stock itself never is.
    if (player) player->SetResource(CommonAssets::TechPoints, 0.0f);

    if (TechnologyEntry* entry = mCurrentSelectedEntry.Get()) {
        // The returned excess is not used, so points beyond the cost don't carry over to another
        // technology.
        const Technology id = entry->techID;
        InvestInTechnology(id, amount);
        if (IsTechnologyDeveloped(id)) {
            // Dropping the finished entry keeps the next turn from investing in it again, which
            // would repeat the announcement.
            entry->SetGUISelected(false);
            mCurrentSelectedEntry.Reset();
        }
    }
    UpdateTechPanel();
}

// Returns what was not used: the whole amount for an id without a record, zero while the
// technology stays open, the surplus once it is finished. It doesn't test whether the technology
// is locked.
float TechManager::InvestInTechnology(Technology id, float investAmount) {
    TechnologyDeveloped* record = FindRecord(id);
    if (!record) {
        engine::Log::Error("Tech not found in currentTechDevelop list!");
        return investAmount;
    }
    record->progressState += investAmount;
    // The same test as every other question about it: a sliver below the cost counts.
    if (!record->IsDeveloped()) return 0.0f;
    engine::Log::Info("Tech " + TechnologyName(id) + " is developed!");
    // With 230 of 240 stored and 25 invested, the sum is 255 and the excess 15. Completion
    // slightly below the cost would give a negative difference, hence the floor at zero.
    const float excess = std::max(0.0f, record->progressState - record->max);
    // Set to the exact cost before the announcement, so whatever reacts to it already reads a
    // finished record.
    record->progressState = record->max;
    TechnologyWasJustDeveloped(id);
    return excess;
}

// Cities get their new offers first, then the city menu is refreshed so that it can show them. A
// technology added to the enum needs a case here, or its completion logs an error, though the
// player is still informed.
void TechManager::TechnologyWasJustDeveloped(Technology id) {
    switch (id) {
        case Technology::BasicWeapons:
        case Technology::CityWalls:
        case Technology::Librarys:
        case Technology::FoodCoservation:
        case Technology::Artillery:
            if (Player* player = Game::myPlayer.get())
                for (int i = 0; i < player->CityCount(); ++i)
                    if (PlayerCity* city = player->GetPlayerCity(i)) city->UpdateUnlockedThings();
            CityMenu::UpdatCurrentData(true);
            break;
        case Technology::Alloys:
            MainBar::UpdateLabels();
            break;
        case Technology::OldRuinsScav:
        case Technology::FarmUpdates:
        case Technology::WatchTowers:
        case Technology::Chemicals:
            break;
        default:
            engine::Log::Error("Unknown technology developed: " + TechnologyName(id));
            break;
    }
    NotificationText::InformUser(NotificationType::NEW_TECH, UnitID::INVALID);
    InfoPanelHelper::InformAboutNewTechnology(id);
}

// ---- Queries ----

bool TechManager::IsTechnologyDeveloped(Technology techID) {
    // An id without a record, such as None, counts as not developed and logs an error.
    if (const TechnologyDeveloped* record = FindRecord(techID)) return record->IsDeveloped();
    engine::Log::Error("Tech not found in currentTechDevelop list!");
    return false;
}

// Each case asks only for direct prerequisites; the deeper ones follow from those. Artillery needs
// Chemicals and Alloys, which in turn need OldRuinsScav and BasicWeapons, so the whole path costs
// 50 + 600 + 600 + 400 + 700 = 2350 points.
bool TechManager::IsTechLocked(Technology techID) {
    switch (techID) {
        case Technology::None:
        case Technology::OldRuinsScav:
        case Technology::BasicWeapons:
        case Technology::Librarys:
        case Technology::FarmUpdates:
        case Technology::WatchTowers:
            return false;
        case Technology::CityWalls:
            return !IsTechnologyDeveloped(Technology::WatchTowers);
        case Technology::FoodCoservation:
            return !IsTechnologyDeveloped(Technology::FarmUpdates);
        case Technology::Alloys:
            return !IsTechnologyDeveloped(Technology::OldRuinsScav);
        case Technology::Chemicals:
            return !IsTechnologyDeveloped(Technology::OldRuinsScav) || !IsTechnologyDeveloped(Technology::BasicWeapons);
        case Technology::Artillery:
            return !IsTechnologyDeveloped(Technology::Chemicals) || !IsTechnologyDeveloped(Technology::Alloys);
        case Technology::Unknown:
            return true;
        default:
            engine::Log::Error("Unknown technology: " + TechnologyName(techID));
            return true;
    }
}

// MakeRecords copies these costs into the records, so a changed cost counts from the next time
// they are built. Raising one can reopen a finished technology in an old save: 240 points saved
// against a new cost of 300 are no longer enough.
float TechManager::GetTechCost(Technology techID) {
    switch (techID) {
        case Technology::None:
            return 0.0f;
        case Technology::OldRuinsScav:
            return 50.0f;
        case Technology::BasicWeapons:
            return 600.0f;
        case Technology::CityWalls:
            return 1000.0f;
        case Technology::Librarys:
            return 240.0f;
        case Technology::FarmUpdates:
            return 500.0f;
        case Technology::WatchTowers:
            return 200.0f;
        case Technology::FoodCoservation:
            return 250.0f;
        case Technology::Alloys:
            return 600.0f;
        case Technology::Chemicals:
            return 400.0f;
        case Technology::Artillery:
            return 700.0f;
        default:
            return 9999.0f;
    }
}

// Gives invested points, not a fraction; compare with GetTechCost for a share.
float TechManager::GetTechProgress(Technology techID) {
    if (const TechnologyDeveloped* record = FindRecord(techID)) return record->progressState;
    engine::Log::Error("Tech not found in currentTechDevelop list!> " + TechnologyName(techID));
    return 0.0f;
}

std::string TechManager::GetTechName(Technology techID) { return TechText(techID, "Title", &TechTexts::title); }

std::string TechManager::GetTechDescription(Technology techID) {
    return TechText(techID, "Desc", &TechTexts::description);
}

std::string TechManager::GetTechBonus(Technology techID) { return TechText(techID, "Bonus", &TechTexts::bonus); }

// Fixed, untranslated names, used here in log messages; GetTechName gives the localised title. An
// unlisted value comes back as its number.
std::string TechManager::TechnologyName(Technology techID) {
    switch (techID) {
        case Technology::None:
            return "None";
        case Technology::OldRuinsScav:
            return "OldRuinsScav";
        case Technology::BasicWeapons:
            return "BasicWeapons";
        case Technology::CityWalls:
            return "CityWalls";
        case Technology::Librarys:
            return "Librarys";
        case Technology::FarmUpdates:
            return "FarmUpdates";
        case Technology::WatchTowers:
            return "WatchTowers";
        case Technology::FoodCoservation:
            return "FoodCoservation";
        case Technology::Alloys:
            return "Alloys";
        case Technology::Chemicals:
            return "Chemicals";
        case Technology::Artillery:
            return "Artillery";
        case Technology::Unknown:
            return "Unknown";
        default:
            return std::to_string(TechNumber(techID));
    }
}

// ---- Selection ----

void TechManager::SetSelectWorkingOn(TechnologyEntry* entry, Technology) {
    // The second parameter is ignored, as the technology is read from the entry itself. A null
    // entry clears the selection and unmarks all entries. Whether the technology is locked or
    // finished is not tested here, so the caller must do it, as Load does.
    if (entry && mCurrentSelectedEntry.Get() == entry) return;
    mCurrentSelectedEntry.Reset(entry);
    for (const auto& handle : TechnologyList)
        if (TechnologyEntry* other = handle.Get()) other->SetGUISelected(other == entry);
}

bool TechManager::PlayerShouldChooseTechnology() {
    if (mCurrentSelectedEntry) return false;
    // Unknown is skipped because its record is no real research goal and would keep the answer
    // true after everything else is finished. Locked technologies count too; while one is open,
    // some open technology has its prerequisites met.
    for (const TechnologyDeveloped& record : currentTechDevelop)
        if (record.techId != Technology::Unknown && !record.IsDeveloped()) return true;
    return false;
}

Technology TechManager::SelectedTechnology() {
    const TechnologyEntry* entry = mCurrentSelectedEntry.Get();
    return entry ? entry->techID : Technology::None;
}

// ---- The panel ----

void TechManager::OpenTechPanelClicked() {
    if (Game::IsGameBlockedByPanel()) return;
    engine::Object* panel = TechPanel.Get();
    if (!panel) return;
    // Activation must come first, since UpdateTechPanel does nothing while the panel is hidden.
    panel->SetActive(true);
    UpdateTechPanel();
}

void TechManager::CloseTechPanelClicked() {
    if (engine::Object* panel = TechPanel.Get()) panel->SetActive(false);
}

void TechManager::UpdateTechPanel() {
    engine::Object* panel = TechPanel.Get();
    // NextTour calls this every turn, so a hidden panel costs nothing; opening it refreshes the
    // entries anyway.
    if (!panel || !panel->ActiveInHierarchy()) return;
    for (const auto& handle : TechnologyList)
        if (TechnologyEntry* entry = handle.Get()) entry->UpdateState();
}
