// The map-building menu a city's cell carries ("Prefabs/map/UIButtons/BuildingMenu"):
// the build icon and one button per map building, each with its hover ring and a hit
// shape in front of the cell and its building; and the tree cutter's mode switch of the
// tile panel ("Prefabs/map/BuildingUIOptions/CutTreeOptions").
#include <string>

#include "engine/HitShape.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Style.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "ui/CutTreeSelection.h"
#include "ui/Localization.h"
#include "ui/MapButtonHandler.h"

namespace {

using engine::Object;
using engine::Vector3;

// In front of the cell (0) and of its map building (-1).
constexpr float MenuDepth = -1.5f;
constexpr int ButtonOrder = 30;
constexpr int RingOrder = 31;
constexpr float ButtonRadius = 0.28f;

// A round button with its picture, its hit shape and its hover ring.
void MenuButton(Object& menu, const char* name, const char* sprite, const char* hoverName, Vector3 local) {
    Object* button = engine::CreateObject(name, &menu);
    button->SetLocalPosition(local);
    button->AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite(sprite), ButtonOrder);
    button->AddComponent<engine::HitShape>()->SetCircle(ButtonRadius);
    button->AddComponent<MapButtonHandler>();
    Object* ring = engine::CreateObject(hoverName, button);
    ring->SetLocalPosition({0.0f, 0.0f, -0.01f});
    ring->AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite("UI/MapMenu/Selected"), RingOrder);
}

void BuildBuildingMenu(Object& menu) {
    MenuButton(menu, "Build", "UI/MapMenu/Build", "selected", {0.0f, 0.0f, MenuDepth});
    // The column opens to the right of the build icon and runs down the cell.
    Object* start = engine::CreateObject("StartPosition", &menu);
    start->SetLocalPosition({0.72f, 0.0f, MenuDepth});
    MenuButton(menu, "CutTreeButtonSlow", "UI/MapMenu/CutTree", "OnMouseOver", {0.72f, 0.0f, MenuDepth});
    MenuButton(menu, "BuildAFarm", "UI/MapMenu/Farm", "select", {0.72f, 0.0f, MenuDepth});
    MenuButton(menu, "BuildAGatherMats", "UI/MapMenu/Gather", "select", {0.72f, 0.0f, MenuDepth});
    MenuButton(menu, "BuildAWatchTower", "UI/MapMenu/WatchTower", "select", {0.72f, 0.0f, MenuDepth});
}

void BuildCutTreeOptions(Object& root) {
    root.AddComponent<engine::ui::UiRect>()->SetSize({256.0f, 104.0f});
    auto* selection = root.AddComponent<CutTreeSelection>();
    engine::ui::Toggle* slow = engine::ui::Style::MakeToggle(
        &root, "SlowCut", Localization::Get("CutTreeModeSlow", "Cut and replant"), true);
    engine::ui::Style::RectOf(slow->Owner())->Place({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {256.0f, 48.0f});
    engine::ui::Toggle* fast =
        engine::ui::Style::MakeToggle(&root, "FastCut", Localization::Get("CutTreeModeFast", "Clear cut"), false);
    engine::ui::Style::RectOf(fast->Owner())->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {256.0f, 48.0f});
    selection->SlowCutObj.Reset(slow->Owner());
    selection->FastCutObj.Reset(fast->Owner());
    slow->onValueChanged.AddCall(&CutTreeSelection::ModeChanged, selection, true);
    fast->onValueChanged.AddCall(&CutTreeSelection::ModeChanged, selection, false);
}

const bool menuRegistered = engine::Resources::RegisterTemplate("Prefabs/map/UIButtons/BuildingMenu", BuildBuildingMenu);
const bool cutTreeRegistered =
    engine::Resources::RegisterTemplate("Prefabs/map/BuildingUIOptions/CutTreeOptions", BuildCutTreeOptions);

}  // namespace
