/*
 * Fills and switches the two unit panels, whose handles, buttons and shown units are static state
 * shared by the whole class. ShowUnitDetails and ShowEnemyUnitDetails open a panel, record the
 * unit and write its fixed texts; UpdateUnitState then writes the changing figures and can be
 * called again whenever a unit changes. Handles are looked up when the panel's own handle is
 * empty. Button clicks come back through OnNotify, which passes them to Game.
 */
#include "ui/UnitPanel.h"

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "engine/StaticState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "ui/HexPanel.h"
#include "ui/Localization.h"
#include "units/Unit.h"
#include "units/UnitBase.h"

engine::Handle<engine::Object> UnitPanel::UnitEnemyPanel;
engine::Handle<engine::Object> UnitPanel::UnitEnemyName;
engine::Handle<engine::Object> UnitPanel::UnitEnemyPower;
engine::Handle<engine::Object> UnitPanel::UnitEnemyDeff;
engine::Handle<engine::Object> UnitPanel::UnitEnemyDetails;
engine::Handle<engine::Object> UnitPanel::UnitEnemySize;
engine::Handle<engine::Object> UnitPanel::UnitDetailsPanel;
engine::Handle<engine::Object> UnitPanel::UnitName;
engine::Handle<engine::Object> UnitPanel::UnitActionPoints;
engine::Handle<engine::Object> UnitPanel::UnitSize;
engine::Handle<engine::Object> UnitPanel::UnitImage;
engine::Handle<engine::Object> UnitPanel::DisbandPlace;
engine::Handle<engine::Object> UnitPanel::UnitStatus;
engine::Handle<engine::Object> UnitPanel::UnitPower;
engine::Handle<engine::Object> UnitPanel::UnitDeff;
engine::Handle<engine::Object> UnitPanel::GoldUpkeep;
engine::Handle<engine::Object> UnitPanel::UnitHP;
engine::Handle<engine::Object> UnitPanel::UnitHP2;
engine::Handle<engine::Object> UnitPanel::UnitHP0;
engine::Handle<engine::Object> UnitPanel::WoundedInfo;
engine::Handle<engine::Object> UnitPanel::Experience;
std::vector<MyUnitUiButton> UnitPanel::mButtons;
// Never freed: its buttons belong to scenes that are gone by the end of the process.
UnitPanel* UnitPanel::MyInstance = new UnitPanel();
bool UnitPanel::mVisible = false;
const Unit* UnitPanel::mShownUnit = nullptr;
const Unit* UnitPanel::mShownEnemyUnit = nullptr;

namespace {

using Field = engine::Handle<engine::Object>;

// Emptying the handles makes the next InitPanel or InitEnemyPanel search again. MyInstance is left
// alone, since it holds no scene objects of its own.
const engine::StaticReset unitPanelReset([] {
    for (Field* f : {&UnitPanel::UnitEnemyPanel, &UnitPanel::UnitEnemyName, &UnitPanel::UnitEnemyPower,
                     &UnitPanel::UnitEnemyDeff, &UnitPanel::UnitEnemyDetails, &UnitPanel::UnitEnemySize,
                     &UnitPanel::UnitDetailsPanel, &UnitPanel::UnitName, &UnitPanel::UnitActionPoints,
                     &UnitPanel::UnitSize, &UnitPanel::UnitImage, &UnitPanel::DisbandPlace, &UnitPanel::UnitStatus,
                     &UnitPanel::UnitPower, &UnitPanel::UnitDeff, &UnitPanel::GoldUpkeep, &UnitPanel::UnitHP,
                     &UnitPanel::UnitHP2, &UnitPanel::UnitHP0, &UnitPanel::WoundedInfo, &UnitPanel::Experience})
        f->Reset();
    // The scene these buttons stood in is gone already.
    UnitPanel::mButtons.clear();
    // Hiding a panel leaves this flag set; the reset puts it back to false.
    UnitPanel::mVisible = false;
    UnitPanel::mShownUnit = nullptr;
    UnitPanel::mShownEnemyUnit = nullptr;
});

// A panel is found in the scene (active objects only), its parts below it (hidden too).
void FindIfEmpty(Field& field, const char* name) {
    if (!field) field.Reset(engine::Find(name));
}

// Without a panel the field stays empty, and a later call tries again. The panel must therefore be
// looked up before its parts.
void FindChildIfEmpty(Field& field, const Field& panel, const char* path) {
    if (field) return;
    engine::Object* parent = panel.Get();
    field.Reset(parent ? parent->FindChild(path) : nullptr);
}

void SetActive(const Field& field, bool active) {
    if (engine::Object* o = field.Get()) o->SetActive(active);
}

// A missing object or label is skipped silently, so callers need not test each field first.
void SetText(const Field& field, const std::string& text) {
    engine::Object* o = field.Get();
    if (auto* label = o ? o->GetComponentInChildren<engine::ui::Label>(true) : nullptr) label->SetText(text);
}

// " (+3)" or " (-2)" after a figure that differs from its base.
std::string WithBonus(int value, int base) {
    std::string text = std::to_string(value);
    // Only the plus sign is added by hand, because to_string already writes the minus. A value of
    // 33 over a base of 30 gives "33 (+3)"; equal values give just "30".
    if (value != base) text += " (" + std::string(value - base >= 0 ? "+" : "") + std::to_string(value - base) + ")";
    return text;
}

// Gives -1 when there is no human player. The buttons carry this index and return it in OnNotify.
int IndexInHumanUnits(const Unit* unit) { return Game::myPlayer ? Game::myPlayer->IndexOfUnit(unit) : -1; }

}  // namespace

UnitPanel::~UnitPanel() { DestroyButtons(); }

void UnitPanel::DestroyButtons() {
    // Each button is destroyed before the list is cleared, unlike in the reset, where clearing is
    // enough because the scene has gone.
    for (MyUnitUiButton& button : mButtons) button.Destroy();
    mButtons.clear();
}

// Opening this panel closes the foreign one. The two methods call each other only with false, and
// a call with false does not call back, so the recursion ends after one step. The result merely
// repeats the argument, even if no panel was found.
bool UnitPanel::InitPanel(bool show) {
    if (!UnitDetailsPanel) InitComponents();
    if (show) InitEnemyPanel(false);
    // Forgetting the unit on hiding makes UpdateUnitState ignore it until it is shown again.
    if (!show) mShownUnit = nullptr;
    SetActive(UnitDetailsPanel, show);
    return show;
}

// The mirror of InitPanel: opening the foreign panel hides the own-unit panel and forgets its
// unit.
bool UnitPanel::InitEnemyPanel(bool show) {
    if (!UnitEnemyPanel) LoadEnemyPanel();
    if (show) InitPanel(false);
    if (!show) mShownEnemyUnit = nullptr;
    SetActive(UnitEnemyPanel, show);
    return show;
}

void UnitPanel::InitComponents() {
    FindIfEmpty(UnitDetailsPanel, "UnitPanel");
    // A reference to the static handle, so the lookups below use the panel found just above.
    const Field& panel = UnitDetailsPanel;
    FindChildIfEmpty(UnitName, panel, "TileDescription1");
    FindChildIfEmpty(UnitActionPoints, panel, "UnitActionPoints");
    FindChildIfEmpty(UnitSize, panel, "UnitSize");
    FindChildIfEmpty(UnitImage, panel, "Image");
    FindChildIfEmpty(DisbandPlace, panel, "DisbandPlace");
    FindChildIfEmpty(UnitStatus, panel, "UnitStatus");
    FindChildIfEmpty(UnitPower, panel, "PowerValue");
    FindChildIfEmpty(UnitDeff, panel, "DeffValue");
    FindChildIfEmpty(GoldUpkeep, panel, "Upkeep");
    FindChildIfEmpty(UnitHP, panel, "UnitHPGreen");
    FindChildIfEmpty(UnitHP2, panel, "UnitWounded");
    FindChildIfEmpty(UnitHP0, panel, "UnitHPMax");
    FindChildIfEmpty(WoundedInfo, panel, "WoundedInfo");
    FindChildIfEmpty(Experience, panel, "Exp");

    // Old buttons go first, so running this again cannot leave two sets in the list.
    DestroyButtons();
    engine::Object* panelObject = panel.Get();
    if (!panelObject) return;
    // Nine buttons follow; reserving room for them keeps the vector from moving buttons while it
    // is being filled.
    mButtons.reserve(9);
    // This entry gives a prefab path with DisbandPlace as parent; the other eight give a plain
    // name with the panel itself.
    mButtons.emplace_back("Prefabs/UI/UnitPanel/UnitDisband", DisbandPlace.Get(), UnitActions::Disband, true);
    mButtons.emplace_back("UnitHold", panelObject, UnitActions::Wait, false);
    mButtons.emplace_back("UnitSelectLeft", panelObject, UnitActions::SelectPrev, false);
    mButtons.emplace_back("UnitSelectRight", panelObject, UnitActions::SelectNext, false);
    mButtons.emplace_back("UnitScout", panelObject, UnitActions::Scout, false);
    mButtons.emplace_back("UnitHeal", panelObject, UnitActions::Healing, false);
    mButtons.emplace_back("UnitHeal2", panelObject, UnitActions::LookForMoreUnits, false);
    mButtons.emplace_back("UnitCreateCity", panelObject, UnitActions::CreateNewTown, false);
    mButtons.emplace_back("UnitJoinCity", panelObject, UnitActions::MergeWithCity, false);
}

void UnitPanel::LoadEnemyPanel() {
    FindIfEmpty(UnitEnemyPanel, "EnemyPanel");
    // The panel has to be active to be found, so it is hidden only afterwards. Its parts can still
    // be found below it while it is hidden.
    SetActive(UnitEnemyPanel, false);
    const Field& panel = UnitEnemyPanel;
    FindChildIfEmpty(UnitEnemyName, panel, "UnitName");
    FindChildIfEmpty(UnitEnemyPower, panel, "PowerValue");
    FindChildIfEmpty(UnitEnemyDeff, panel, "DeffValue");
    FindChildIfEmpty(UnitEnemyDetails, panel, "Description");
    FindChildIfEmpty(UnitEnemySize, panel, "UnitSize");
}

void UnitPanel::ShowUnitDetails(Unit* iUnit, bool show) {
    InitPanel(show);
    // The panel has been switched by now, so a null unit skips only the filling.
    if (!iUnit || !show) return;
    mVisible = true;
    // Must be set before UpdateAvailableButtons, whose closing UpdateUnitState call skips a human
    // unit that is not the shown one.
    mShownUnit = iUnit;
    HexPanel::ShowTileDetails(iUnit->UnitOnHex, true);
    SetText(UnitName, iUnit->Name);
    SetText(UnitActionPoints, std::to_string(iUnit->ActionPoints));
    SetText(UnitSize, std::to_string(iUnit->UnitCount));
    if (engine::Object* picture = UnitImage.Get()) {
        std::shared_ptr<engine::Sprite> sprite = UnitBase::GetUnitSprite(iUnit->unitType);
        if (auto* image = picture->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
        // Without a sprite the picture is hidden, and a later unit that has one brings it back.
        picture->SetActive(sprite != nullptr);
    }
    UpdateAvailableButtons(iUnit);
}

void UnitPanel::UpdateAvailableButtons(Unit* iUnit) {
    if (!iUnit) return;
    const std::vector<UnitActions> actions = iUnit->GetUnitActions();
    // The index is a position in the player's list, so buttons need this refresh if the unit's
    // position changes.
    const int index = IndexInHumanUnits(iUnit);
    for (MyUnitUiButton& button : mButtons) {
        const bool offered = std::find(actions.begin(), actions.end(), button.mAction) != actions.end();
        button.SetActive(offered);
        // Buttons not offered keep their old index, but they are inactive until a later pass
        // offers them and sets it anew.
        if (offered) button.SetUintID(index);
    }
    UpdateUnitState(iUnit);
}

int UnitPanel::ShownStrength(const Unit& unit) {
    const float healthy = static_cast<float>(unit.UnitCount - unit.UnitWoundedCount);
    const float level = static_cast<float>(unit.GetLevel());
    // With 20 men, 5 of them wounded, level 2 and attack 4, this is 1.06 × 15 × 4 = 63.6, shown as
    // 63.
    return static_cast<int>(((level * 0.03f + 1.0f) * healthy) * static_cast<float>(unit.attack));
}

void UnitPanel::UpdateUnitState(Unit* iUnit) {
    if (!iUnit || !iUnit->PlayerOwner) return;
    const int healthy = iUnit->UnitCount - iUnit->UnitWoundedCount;
    const int power = ShownStrength(*iUnit);

    // A foreign unit gets power and defence only, and just while it is the one shown. Ownership is
    // tested first because each panel remembers its own unit.
    if (iUnit->PlayerOwner != Game::myPlayer.get()) {
        if (iUnit != mShownEnemyUnit || !UnitEnemyPower || !UnitEnemyDeff) return;
        SetText(UnitEnemyPower, std::to_string(power));
        SetText(UnitEnemyDeff, std::to_string(iUnit->GetDefense(false)));
        return;
    }
    if (iUnit != mShownUnit) return;

    SetText(UnitStatus, iUnit->GetActualState());
    // The base leaves out the level factor, so the bracket shows what levels add: a power of 63
    // over 4 × 15 = 60 reads "63 (+3)".
    SetText(UnitPower, WithBonus(power, iUnit->attack * healthy));
    SetText(UnitDeff, WithBonus(iUnit->GetDefense(false), iUnit->deffPoints * healthy));
    SetText(GoldUpkeep, Localization::Get("Upkeep1", "Upkeep: ") + engine::Format::Fixed(iUnit->GetUpkeepCostPerTurn(), 2));
    if (iUnit->UnitWoundedCount <= 0) {
        SetActive(WoundedInfo, false);
    } else {
        SetActive(WoundedInfo, true);
        SetText(WoundedInfo, std::to_string(iUnit->UnitWoundedCount) + Localization::Get("WOUNDED1", " WOUNDED"));
    }
    // Civilians get an empty text, which also wipes the level left by the unit shown before.
    SetText(Experience, iUnit->IsUnitCivilian()
                            ? std::string()
                            : Localization::Get("ExperienceTxt", "Level: ") + iUnit->GetLevelString());
    // ShowUnitDetails has written this already; it is repeated so that a refresh on its own also
    // shows spent points.
    SetText(UnitActionPoints, std::to_string(iUnit->ActionPoints));
    UpdateHP(iUnit);
}

// Scales both bars against the height of UnitHP0, which itself is never resized here. With a
// maximum of 20, 18 men, 4 wounded and a height of 100, UnitHP2 becomes 90 high and UnitHP 70; the
// difference of 20 is the wounded share.
void UnitPanel::UpdateHP(Unit* iUnit) {
    engine::Object* full = UnitHP0.Get();
    engine::ui::UiRect* fullRect = full ? engine::ui::UiRect::Of(full) : nullptr;
    if (!iUnit || !fullRect) return;
    const float h = fullRect->Height();
    // A unit without a maximum shows empty bars rather than dividing by zero.
    const float most = static_cast<float>(iUnit->UnitMaxCount);
    // The casts come before the division, as dividing whole numbers would give 0 for any unit
    // below its maximum.
    const float all = most > 0.0f ? static_cast<float>(iUnit->UnitCount) / most * h : 0.0f;
    const float healthy =
        most > 0.0f ? static_cast<float>(iUnit->UnitCount - iUnit->UnitWoundedCount) / most * h : 0.0f;
    auto place = [fullRect](const Field& bar, float height) {
        engine::Object* o = bar.Get();
        engine::ui::UiRect* rect = o ? engine::ui::UiRect::Of(o) : nullptr;
        if (!rect) return;
        rect->SetHeight(height);
        // Both bars take the full bar's anchored position, so they differ in height alone.
        rect->SetAnchoredPosition(fullRect->AnchoredPosition());
    };
    place(UnitHP2, all);
    place(UnitHP, healthy);
}

void UnitPanel::ShowEnemyUnitDetails(Unit* iUnit, bool show) {
    InitEnemyPanel(show);
    if (!iUnit || !show) return;
    mVisible = true;
    // Recorded before the closing UpdateUnitState call, which would otherwise leave power and
    // defence unwritten.
    mShownEnemyUnit = iUnit;
    HexPanel::ShowTileDetails(iUnit->UnitOnHex, true);
    SetText(UnitEnemyName, iUnit->Name);
    SetText(UnitEnemyDetails, iUnit->GetDescription());
    SetText(UnitEnemySize, Localization::Get("SizeTxt", "Size: ") + std::to_string(iUnit->UnitCount));
    UpdateUnitState(iUnit);
}

void UnitPanel::OnNotify(NotifyType type, int actionID, int param2) {
    // The order is swapped on purpose: the listener receives the action first and the unit index
    // second, while Game takes the index first.
    if (type == NotifyType::Clicked) Game::PlayerUnitActionClicked(param2, actionID);
}
