#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "ui/MyUnitUiButton.h"
#include "ui/NotifyMe.h"

class Unit;

// The unit panel ("UnitPanel"): the selected human unit's name, picture, figures, health
// bar and action buttons; and the smaller panel of a foreign unit ("EnemyPanel"). At
// most one of them shows. Scene objects are found by name on first use, and found again
// once their scene is gone; the one instance listens to every action button.
class UnitPanel : public NotifyMe {
public:
    UnitPanel() = default;
    // Takes its buttons with it.
    ~UnitPanel() override;

    // ---- The foreign-unit panel ----
    static engine::Handle<engine::Object> UnitEnemyPanel;
    static engine::Handle<engine::Object> UnitEnemyName;
    static engine::Handle<engine::Object> UnitEnemyPower;
    static engine::Handle<engine::Object> UnitEnemyDeff;
    static engine::Handle<engine::Object> UnitEnemyDetails;
    static engine::Handle<engine::Object> UnitEnemySize;

    // ---- The own-unit panel ----
    static engine::Handle<engine::Object> UnitDetailsPanel;
    static engine::Handle<engine::Object> UnitName;
    static engine::Handle<engine::Object> UnitActionPoints;
    static engine::Handle<engine::Object> UnitSize;
    static engine::Handle<engine::Object> UnitImage;
    static engine::Handle<engine::Object> DisbandPlace;
    static engine::Handle<engine::Object> UnitStatus;
    static engine::Handle<engine::Object> UnitPower;
    static engine::Handle<engine::Object> UnitDeff;
    static engine::Handle<engine::Object> GoldUpkeep;
    static engine::Handle<engine::Object> UnitHP;
    static engine::Handle<engine::Object> UnitHP2;
    static engine::Handle<engine::Object> UnitHP0;
    static engine::Handle<engine::Object> WoundedInfo;
    static engine::Handle<engine::Object> Experience;

    static std::vector<MyUnitUiButton> mButtons;
    static UnitPanel* MyInstance;
    // Set once any unit's details were shown; nothing clears it.
    static bool mVisible;
    // The units whose details are on show (compared, never read): a change to any other
    // unit must not write its figures under the shown unit's name.
    static const Unit* mShownUnit;
    static const Unit* mShownEnemyUnit;

    static bool InitPanel(bool show);
    static bool InitEnemyPanel(bool show);
    static void ShowUnitDetails(Unit* iUnit, bool show);
    static void ShowEnemyUnitDetails(Unit* iUnit, bool show);
    static void UpdateUnitState(Unit* iUnit);
    static void UpdateAvailableButtons(Unit* iUnit);
    static void UpdateHP(Unit* iUnit);
    static void InitComponents();
    static void LoadEnemyPanel();
    static bool IsVisible() { return mVisible; }

    // The strength the panel shows: ((level × 0.03 + 1) × healthy men) × attack, truncated.
    static int ShownStrength(const Unit& unit);

    void OnNotify(NotifyType type, int actionID, int param2) override;

private:
    static void DestroyButtons();
};
