/*
 * Walks an offscreen game from the welcome dialog through its panels, dialogs and end screens to
 * the main menu, and measures the live UI at each stop. The test brings up one state at a time and
 * hands a label to Check, which compares the shown labels with their rectangles and then the shown
 * panels with the Panels table. Both passes bring the layout up to date themselves, so a stop may
 * be checked without running a frame first. State carries over from stop to stop, such as the
 * city's barracks and whichever panels are still open, so the steps depend on their order. Each
 * language and screen size is a case with a scene of its own, torn down at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "ui/GameMenuPanel.h"
#include "ui/HexPanel.h"
#include "ui/InfoPanelHelper.h"
#include "ui/Localization.h"
#include "ui/NotificationText.h"
#include "ui/UnitPanel.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"
#include "units/UnitBase.h"

// Every screen and panel of the game, in English and in Polish, at 1280 x 720 and at
// 1024 x 600: each shown text fits its rectangle, and no panel lies under one that the
// layering puts below it (HUD, side panels, city panel, notices, modal panels).
namespace {

using engine::Object;
using engine::Rect;

struct Size {
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as 1280x720
// instead of its raw bytes.
void PrintTo(const Size& size, std::ostream* os) { *os << size.width << "x" << size.height; }

// Walks up from the object and puts each parent's name in front, so the root comes first, as in
// "/Canvas/Frame/Title". Null gives an empty path.
std::string PathOf(const Object* o) {
    std::string path;
    for (; o; o = o->Parent()) path = "/" + o->Name() + path;
    return path;
}

// An overlap counts only when it is deeper than the inset on both axes, so panels that touch or
// share a rounded edge pass. With a from 0 to 100 and b starting at 99, 99 + 1 < 100 is false and
// they do not intersect; with b starting at 98 that test holds.
bool Intersect(const Rect& a, const Rect& b, float inset = 1.0f) {
    return a.x + inset < b.x + b.width && b.x + inset < a.x + a.width && a.y + inset < b.y + b.height &&
           b.y + inset < a.y + a.height;
}

// Below in the object tree, not on the screen. The walk starts at the object itself, so an object
// counts as below itself; a press that lands on a panel's own graphic is therefore credited to
// that panel.
bool IsBelow(const Object* o, const Object* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Visits a parent before its children. A dead or inactive object ends the walk there, and its
// whole subtree is left out.
void ForEachShown(Object* o, const std::function<void(Object*)>& f) {
    if (!o->IsAlive() || !o->ActiveInHierarchy()) return;
    f(o);
    for (Object* child : o->Children()) ForEachShown(child, f);
}

// The rectangle a label's text may use: its own, cut by the clipping of a scroll view.
void CheckTextsFit(const std::string& screen) {
    // Texts may have changed since the last frame, as with the save messages, and their rectangles
    // are read right below.
    engine::ui::UiSystem::LayoutNow();
    for (Object* root : engine::RootObjects())
        ForEachShown(root, [&](Object* o) {
            auto* label = o->GetComponent<engine::ui::Label>();
            auto* rect = engine::ui::UiRect::Of(o);
            if (!label || !rect || !label->IsActiveAndEnabled() || label->Text().empty()) return;
            engine::ui::UiCanvas* canvas = rect->Canvas();
            if (!canvas || canvas->IsWorld()) return;  // map labels size themselves
            const engine::Vector2 need = label->PreferredSize();
            // The rectangle is scaled by the label's scale relative to its canvas, which takes the
            // canvas's own scale out. A label 200 wide with scale 0.4 on a canvas of scale 0.8
            // gets 200 * 0.5 = 100. The absolute value keeps a mirrored label from getting a
            // negative width.
            const float width = rect->Width() * std::abs(o->LossyScale().x / canvas->Owner()->LossyScale().x);
            const float height = rect->Height() * std::abs(o->LossyScale().y / canvas->Owner()->LossyScale().y);
            // Half a unit of slack absorbs rounding: a need of 200.4 passes in a width of 200, and
            // 200.6 fails.
            EXPECT_LE(need.x, width + 0.5f) << screen << ": \"" << label->Text() << "\" is too wide for " << PathOf(o);
            EXPECT_LE(need.y, height + 0.5f) << screen << ": \"" << label->Text() << "\" is too tall for " << PathOf(o);
        });
}

// The panels by their layer, back to front; the same layer may not overlap either.
struct Layered {
    // Passed to engine::Find as it stands, so it may be a path of parent and child.
    const char* name;
    int layer;
    // A modal panel must sort above every shown panel of a lower layer even where their frames do
    // not touch, and presses on the controls of those panels must not get through it.
    bool modal;
};
// Layer numbers are only compared, so gaps between them mean nothing; layer 1 alone is singled
// out, for the overlap test among side panels. CheckLayers keeps pointers to these entries and
// uses their position to take each pair once.
const std::vector<Layered> Panels{
    {"MainBar", 0, false},           {"MenuButton", 0, false},         {"TechnologyButton", 0, false},
    {"InGamePanel/Seson", 0, false}, {"InGamePanel/Seson2", 0, false}, {"InGamePanel/NextTour", 0, false},
    {"TileDetails", 1, false},       {"UnitPanel", 1, false},          {"EnemyPanel", 1, false},
    {"CityMenu", 2, false},          {"InformationText", 3, false},    {"TechnologyPanel", 9, true},
    {"MainMenuPanel", 10, true},     {"InformationPanel", 10, true},   {"GameOverPanel", 10, true},
    {"GameOverWinPanel", 10, true},
};

// The order belongs to the whole canvas, so two panels on one canvas get the same number and
// neither counts as above the other. An object without a canvas gets -1.
int SortOrderOf(Object* o) {
    auto* rect = engine::ui::UiRect::Of(o);
    engine::ui::UiCanvas* canvas = rect ? rect->Canvas() : nullptr;
    return canvas ? canvas->SortOrder() : -1;
}

// The frame a panel draws: the dialog's canvas is the whole screen, its frame the panel.
Rect FrameOf(Object* o) {
    if (Object* frame = o->FindChild("Frame")) return ScreenRectOf(frame);
    return ScreenRectOf(o);
}

// Works in three passes over the panels found: frames and sort orders pair by pair, then presses
// on the controls under each modal panel, then the notice against the controls of the other
// panels.
void CheckLayers(const std::string& screen) {
    engine::ui::UiSystem::LayoutNow();
    struct Shown {
        const Layered* rule;
        Object* object;
    };
    std::vector<Shown> shown;
    for (const Layered& p : Panels)
        if (Object* o = engine::Find(p.name)) shown.push_back({&p, o});
    for (const Shown& a : shown)
        for (const Shown& b : shown) {
            // The loops meet every pair twice, once each way round. Keeping only the visits where
            // a is on the higher or the same layer leaves one visit for panels of different
            // layers.
            if (&a == &b || a.rule->layer < b.rule->layer) continue;
            const Rect ra = FrameOf(a.object), rb = FrameOf(b.object);
            // Rules point into one vector, so comparing the pointers compares table positions:
            // TileDetails against UnitPanel is tested, and the mirrored visit is not.
            if (a.rule->layer == b.rule->layer) {
                // The HUD is one piece; the side panels must not cover each other.
                if (a.rule->layer == 1 && a.rule < b.rule) {
                    EXPECT_FALSE(Intersect(ra, rb))
                        << screen << ": " << a.rule->name << " and " << b.rule->name << " overlap";
                }
                continue;
            }
            // The higher layer is drawn later and takes the presses first.
            if (Intersect(ra, rb) || a.rule->modal) {
                // Strictly greater: equal sort orders fail too, since they would not settle which
                // panel is in front.
                EXPECT_GT(SortOrderOf(a.object), SortOrderOf(b.object))
                    << screen << ": " << b.rule->name << " lies over " << a.rule->name;
            }
        }
    // A modal panel's backdrop takes every press on the controls of the panels under it
    // (or the backdrop of a modal panel over that one does).
    auto takenByModalFrom = [&](Object* hit, int layer) {
        // Layers at or above the given one count. With the in-game menu (10) open over the
        // technology panel (9), a press caught by the menu satisfies the check made for the
        // technology panel.
        return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
            return s.rule->modal && s.rule->layer >= layer && IsBelow(hit, s.object);
        });
    };
    for (const Shown& modal : shown) {
        if (!modal.rule->modal) continue;
        for (const Shown& other : shown) {
            if (other.rule->layer >= modal.rule->layer) continue;
            ForEachShown(other.object, [&](Object* o) {
                if (!o->GetComponent<engine::ui::Selectable>()) return;
                const Rect r = ScreenRectOf(o);
                // Probes the centre of the control: one at x 100 and 40 wide is pressed at 120. A
                // ray that hits nothing fails the check as well.
                engine::ui::Graphic* hit = engine::ui::UiSystem::Raycast({r.x + r.width / 2, r.y + r.height / 2});
                EXPECT_TRUE(hit && takenByModalFrom(hit->Owner(), modal.rule->layer))
                    << screen << ": " << PathOf(o) << " takes presses over " << modal.rule->name;
            });
        }
    }
    // A notice never covers a control of a shown panel.
    if (Object* notice = engine::Find("InformationText")) {
        const Rect n = ScreenRectOf(notice);
        for (const Shown& other : shown) {
            // Modal panels belong in front of the notice, so their controls are not compared with
            // it.
            if (other.rule->modal || other.object == notice) continue;
            ForEachShown(other.object, [&](Object* o) {
                if (o->GetComponent<engine::ui::Selectable>() && Intersect(ScreenRectOf(o), n))
                    ADD_FAILURE() << screen << ": the notice covers " << PathOf(o);
            });
        }
    }
}

// The trace adds the screen's name to a failure from either pass. The checks inside are non-fatal,
// so one bad label does not stop the walk from reaching the later screens.
void Check(const std::string& screen) {
    SCOPED_TRACE(screen);
    CheckTextsFit(screen);
    CheckLayers(screen);
}

void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::App::Step(1.0f / 60.0f);
}

// The parameters are the language, 0 for English and 1 for Polish, and the screen size.
class ScreensFitAndLayerTest : public ::testing::TestWithParam<std::tuple<int, Size>> {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        // The scene is unloaded first, while the platform is still up; the app's state is reset
        // last, so the next case starts afresh.
        engine::SceneManager::UnloadEverything();
        engine::Platform::Shutdown();
        engine::App::ResetForTests();
        engine::Log::SetQuiet(false);
    }
    // Gives labels such as "main menu (Polish, 1024x600)", so a failure tells which case it came
    // from.
    std::string Name(const std::string& screen) const {
        const auto& [locale, size] = GetParam();
        return screen + (locale == 1 ? " (Polish, " : " (English, ") + std::to_string(size.width) + "x" +
               std::to_string(size.height) + ")";
    }
};

TEST_P(ScreensFitAndLayerTest, EveryScreenAndPanel) {
    const auto& [locale, size] = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld(locale, size.width, size.height));
    // The enemy panel's step further down is skipped when no foe is found, so a world without
    // opponents fails here instead of passing with less checked.
    if (!MapEnemy::AnyEnemyOnMap()) GTEST_FAIL() << "the small world has no opponent";

    Check(Name("welcome dialog"));
    TapWelcomeButton();
    ASSERT_FALSE(Game::IsGameBlockedByPanel());
    Check(Name("map and HUD"));

    // Every notice, one after the other, over the city panel.
    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    // Research at its maximum counts as developed, but the city takes it over only through
    // UpdateUnlockedThings, which must therefore come after this loop.
    for (auto& record : TechManager::currentTechDevelop) record.progressState = record.max;
    city->UpdateUnlockedThings();
    city->AddBuilding(CityBuildingBase::ID_BARRACKS, true);
    Game::myPlayer->SetResource(CommonAssets::Gold, 1000.0f);
    Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 1000.0f);
    for (auto& b : city->mCityBuildings)
        if (b->CreateUnicalID == CityBuildingBase::ID_BARRACKS) {
            // The order goes straight into the barracks' production, without the panel's buttons.
            CreatedUnit order;
            order.Initialize(UnitID::UNIT_SNIPER, UnitBase::GetUnitName(UnitID::UNIT_SNIPER), 15);
            order.productivityGain = 35.0f;
            b->AddUnitToProduction(order);
        }
    Game::ClieckedOnCity(city);
    Steps(2);
    for (const MsgMap& entry : NotificationText::mMap) {
        if (!entry.msg || entry.msg->empty()) continue;
        // The notice is put up and updated by hand, without a frame of the game between two
        // notices; Check then lays out the new text.
        NotificationText::InformUser(entry.id, UnitID::INVALID);
        NotificationText::Update(0.016f);
        Check(Name("city panel with the notice " + std::to_string(static_cast<int>(entry.id))));
    }
    // The width alone tells the two screen sizes apart, as in
    // "walk-save-page-message-pl-1024.png".
    const std::string suffix = (locale == 1 ? "-pl-" : "-en-") + std::to_string(size.width) + ".png";
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("walk-city-with-notice" + suffix));
    // The last notice of the loop would otherwise still be up for the screens that follow.
    NotificationText::ClearText();

    // The city panel stays open underneath, so layers 2 and 9 are compared with both on the
    // screen.
    TechManager::OpenTechPanelClicked();
    Steps(1);
    Check(Name("technology panel over the city panel"));
    // Escape opens the in-game menu whatever else is open: it comes over the technology
    // panel, not hidden under it.
    Game::ShowGameMenu();
    Steps(1);
    Check(Name("in-game menu over the technology panel"));
    // The call that opened the menu also closes it; the technology and city panels are then closed
    // in turn, so that the tile panel is checked without them.
    Game::ShowGameMenu();
    Steps(1);
    TechManager::CloseTechPanelClicked();
    Game::CloseCityMenuClicked();
    Steps(1);

    // The tile panel: a cell, then a building with its switch.
    HexPanel::ShowTileDetails(city->HexId, true);
    Check(Name("tile panel on a cell"));
    // Tries the cells around the city until one takes a building. The farm is tried only where the
    // first kind was refused, and the loop stops at the first success, so one building is placed
    // at most.
    for (HexTileParent* hex : Game::GetHex(city->HexId)->GetRoundHexes())
        if (city->ModifyFarBuilding(hex->tileIndex, CommonAssets::MapBuilding::TreeCutOffSlow, nullptr) ||
            city->ModifyFarBuilding(hex->tileIndex, CommonAssets::MapBuilding::Farm, nullptr)) {
            HexPanel::BuildingWasClicked(city->FindBuildingOnHex(hex->tileIndex));
            Check(Name("tile panel on a map building"));
            break;
        }

    // The unit panels.
    Game::SetSelectedUnit(0, false);
    Steps(1);
    Check(Name("own unit panel"));
    Unit* foe = nullptr;
    // Takes the first unit of the first camp that has one; the second opponent's camps are
    // searched only if the first gave none. The camp keeps ownership, so the pointer is good only
    // while that unit exists.
    for (const auto& player : {MapEnemy::EnemyPlayer1, MapEnemy::EnemySpiders1})
        if (player)
            for (int i = 0; i < player->CityCount() && !foe; ++i)
                if (CityBase* camp = player->GetCity(i))
                    for (const auto& u : camp->mUnits) foe = foe ? foe : u.get();
    if (foe) {
        UnitPanel::ShowEnemyUnitDetails(foe, true);
        Check(Name("enemy unit panel"));
    }

    // The in-game menu's pages.
    Game::ShowGameMenu();
    Steps(1);
    Check(Name("in-game menu"));
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("walk-game-menu" + suffix));
    GameMenuPanel* menu = GameMenuPanel::Find();
    ASSERT_NE(menu, nullptr);
    menu->ShowSavePanel();
    // The message is shown directly, so no save has to be refused or fail for its text to be
    // measured.
    menu->ShowSaveMessage(Localization::Get("MenuSaveDuringTurn", "The game cannot be saved while the turn changes."));
    Check(Name("save page with its message"));
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("walk-save-page-message" + suffix));
    menu->ShowSaveMessage(Localization::Get("MenuSaveFailed", "The game could not be saved."));
    Check(Name("save page with its failure"));
    menu->ShowMainPanel();
    menu->ShowOptionsPanel();
    Check(Name("options page"));
    menu->ShowMainPanel();
    Game::ShowGameMenu();
    Steps(1);

    // The dialogs.
    InfoPanelHelper::AskForAddCivilians(city->HexId);
    Steps(1);
    Check(Name("survivors dialog"));
    // The dialog is answered through its notification instead of a press on its button, which
    // clears the way for the next dialog.
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedRight, InfoType::ADD_CIVIL_UNITS);
    InfoPanelHelper::InformAboutNewTechnology(Technology::CityWalls);
    Steps(1);
    Check(Name("new technology dialog"));
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::NEW_TECH);

    // The end of the game, won and lost.
    for (const char* end : {"GameOverWinPanel", "GameOverPanel"}) {
        // The panels are looked up by name and switched on directly, so neither end has to be
        // played out and one run covers both. Each is switched off again before the next, because
        // they share layer 10.
        std::vector<Object*> panels = engine::FindAllNamed(end);
        ASSERT_FALSE(panels.empty()) << end;
        panels.front()->SetActive(true);
        Check(Name(end));
        panels.front()->SetActive(false);
    }

    // The main menu's three panels and an open drop-down list.
    ASSERT_TRUE(engine::SceneManager::LoadNow("MainMenu"));
    Steps(1);
    Check(Name("main menu"));
    engine::Find("Panel/NewGame")->GetComponent<engine::ui::Button>()->Click();
    Steps(1);
    Check(Name("new game settings"));
    engine::Find("mapSize/MapSizeDropdown")->GetComponent<engine::ui::Dropdown>()->Open();
    Check(Name("map size list"));
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("walk-map-size-list" + suffix));
    // The list is closed before moving on, or it could still be open over the saved games.
    engine::Find("mapSize/MapSizeDropdown")->GetComponent<engine::ui::Dropdown>()->Close();
    engine::Find("Panel/LoadGame")->GetComponent<engine::ui::Button>()->Click();
    Steps(1);
    Check(Name("saved games"));
}

// GoogleTest allows only letters, digits and underscores here and needs the names to be unique,
// hence "Polish1024x600" rather than the label that Name builds.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Size>>& param) {
    const int locale = std::get<0>(param.param);
    const Size size = std::get<1>(param.param);
    return std::string(locale == 1 ? "Polish" : "English") + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

// Two languages times two sizes give four cases, each a full walk.
INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, ScreensFitAndLayerTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Size{1280, 720}, Size{1024, 600})),
                         CaseName);

}  // namespace
