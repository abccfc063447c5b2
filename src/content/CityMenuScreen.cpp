/*
 * Lays out the city panel and supplies the templates for the rows of its building list. A static
 * initialiser registers those templates by name, while BuildCityMenu makes the canvas, the lines
 * of figures and an empty scroll list. Both are put together from the same small helpers for
 * rects, labels, pictures and buttons. Names, figures and prices start as empty labels, so only
 * their place and style are settled here. Row buttons reach their control components through
 * handles.
 */
#include "content/CityMenuScreen.h"

#include "content/UiLayers.h"

#include <string>

#include "core/Game.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalList.h"
#include "ui/BuildingManage.h"
#include "ui/BuildingWorkersTile.h"
#include "ui/CityBuildingUnderConstructionData.h"
#include "ui/CreatedUnitControl.h"
#include "ui/Localization.h"
#include "ui/UnitAdd.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Style;
using engine::ui::UiRect;

// Anchors and pivots are fractions of a rect with y running upwards, so an offset from a top
// corner is negative to go down and one from a right corner is negative to go left: TopLeft with
// {16, -8} means 16 in and 8 down.
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 TopRight{1.0f, 1.0f};
constexpr Vector2 BottomLeft{0.0f, 0.0f};
constexpr Vector2 BottomRight{1.0f, 0.0f};
constexpr Vector2 MidLeft{0.0f, 0.5f};
constexpr Vector2 MidRight{1.0f, 0.5f};

constexpr float PanelWidth = 560.0f;
// Entries are made at the width the panel scales them to, so they keep scale 1.
constexpr float EntryWidth = PanelWidth * 0.86f;
// Leaves 4 above and below the 44-high fields and buttons centred in a unit row.
constexpr float RowHeight = 52.0f;

// The rect hangs on a single anchor point and keeps its size when the parent changes; use Filler
// for a child that must follow its parent.
Object* Element(Object* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    Object* o = engine::CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(anchor, pivot, position, size);
    return o;
}

Object* Filler(Object* parent, const char* name) {
    Object* o = engine::CreateObject(name, parent);
    o->AddComponent<UiRect>()->Stretch();
    return o;
}

// The label takes no raycasts, so a press on the words goes to whatever lies under them.
Label* Text(Object* parent, const char* name, const std::string& text, float size, engine::Color colour,
            engine::TextAlign align, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 box) {
    Object* o = Element(parent, name, anchor, pivot, position, box);
    auto* label = o->AddComponent<Label>(text, size, colour);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
    return label;
}

Image* Picture(Object* parent, const char* name, const char* sprite, Vector2 anchor, Vector2 pivot, Vector2 position,
               Vector2 size) {
    Object* o = Element(parent, name, anchor, pivot, position, size);
    auto* image = o->AddComponent<Image>(engine::Color::White(), engine::Resources::LoadSprite(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// One value serves as both anchor and pivot, so the offset moves the button's own corner:
// BottomRight with {-16, 8} leaves 16 to its right and 8 below. It is made without a click
// handler; callers add theirs to onClick, in some cases after putting the control component on the
// button itself.
engine::ui::Button* SmallButton(Object* parent, const char* name, const std::string& caption, Vector2 anchor,
                                Vector2 position, Vector2 size) {
    engine::ui::Button* button = Style::MakeButton(parent, name, caption, nullptr);
    Style::RectOf(button->Owner())->Place(anchor, anchor, position, size);
    // Small captions need less margin: longer words ("Przyspiesz") keep inside the face.
    if (auto* text = button->Owner()->GetComponentInChildren<Label>(true)) {
        text->SetFontSize(Style::SmallSize);
        Style::RectOf(text->Owner())->Stretch(Style::Grid, 0.0f, Style::Grid, 0.0f);
    }
    return button;
}

// The card behind an entry: a control face with a thin warm edge.
void Card(Object* root, Vector2 size) {
    // Gives the root its UiRect and Image, so a template calls Card first, before it adds children
    // or fetches the Image to recolour it.
    root->AddComponent<UiRect>()->Place({0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.0f}, size);
    auto* face = root->AddComponent<Image>(Style::ControlColour);
    face->SetOutline({Style::BorderColour.r, Style::BorderColour.g, Style::BorderColour.b, 0.6f}, 1.0f);
    face->SetRaycastTarget(false);
}

// ---- Templates of the building list ----

void GroupHeader(Object& root, const char* key, const char* fallback) {
    // The text takes 32 of the 40 height, with 4 left below it for the rule and 4 above.
    root.AddComponent<UiRect>()->Place({0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {EntryWidth, 40.0f});
    Label* text = Text(&root, "Text", Localization::Get(key, fallback), Style::BodySize, Style::HighlightColour,
                       engine::TextAlign::Left, BottomLeft, BottomLeft, {4.0f, 4.0f}, {EntryWidth - 8.0f, 32.0f});
    text->SetBold(true);
    Object* rule = Element(&root, "Rule", BottomLeft, BottomLeft, {0.0f, 0.0f}, {EntryWidth, 2.0f});
    rule->AddComponent<Image>(Style::BorderColour)->SetRaycastTarget(false);
}

void BuildingEntryTemplate(Object& root) {
    constexpr float height = 136.0f;
    Card(&root, {EntryWidth, height});
    // The rows of unit types and orders stack under the building's own block; the
    // entry's height follows them.
    auto* list = root.AddComponent<engine::ui::VerticalList>();
    list->SetSpacing(5.0f);
    list->SetPadding({0.0f, 0.0f, 0.0f, 8.0f});
    // The building's own block is one child of the list, with a fixed height of 136. Its texts and
    // button hang deeper, on "inner", so they are placed by their offsets and not stacked as rows.
    Object* outer = Element(&root, "Canvas", TopLeft, TopLeft, {0.0f, 0.0f}, {EntryWidth, height});
    Object* inner = Filler(outer, "Canvas");

    Text(inner, "BuildingName", "", Style::BodySize, Style::TextColour, engine::TextAlign::Left, TopLeft, TopLeft,
         {16.0f, -8.0f}, {300.0f, 32.0f})
        ->SetBold(true);
    // The box runs from 40 to 80 down, right to the top of the worker slot (136 - 8 - 48 = 80).
    // Top alignment keeps a one-line bonus close under the name.
    Label* bonus = Text(inner, "BuildingBonus", "", Style::SmallSize, Style::MutedTextColour, engine::TextAlign::Left,
                        TopLeft, TopLeft, {16.0f, -40.0f}, {EntryWidth - 32.0f, 40.0f});
    bonus->SetVerticalAlign(Label::VerticalAlign::Top);

    Object* background = Element(inner, "Background", BottomLeft, BottomLeft, {16.0f, 8.0f}, {48.0f, 48.0f});
    auto* well = background->AddComponent<Image>(Style::WellColour);
    well->SetOutline(Style::BorderColour, 1.0f);
    well->SetRaycastTarget(false);
    // The muted picture lies beneath and the white one of "WorkersFull" covers it, so hiding
    // "WorkersFull" makes the slot look empty. Unlike the well and the white picture, the muted
    // one is not told to ignore raycasts: it sits on the object that carries BuildingWorkersTile.
    Object* workers = Filler(background, "Workers");
    auto* off = workers->AddComponent<Image>(Style::MutedTextColour, engine::Resources::LoadSprite("UI/MainBar/Population"));
    off->SetPreserveAspect(true);
    workers->AddComponent<BuildingWorkersTile>();
    Object* full = Filler(workers, "WorkersFull");
    auto* on = full->AddComponent<Image>(engine::Color::White(), engine::Resources::LoadSprite("UI/MainBar/Population"));
    on->SetPreserveAspect(true);
    on->SetRaycastTarget(false);

    Picture(inner, "Image", "UI/MainBar/Population", BottomLeft, BottomLeft, {80.0f, 16.0f}, {28.0f, 28.0f});
    Text(inner, "BuildingWorkers", "", Style::BodySize, Style::TextColour, engine::TextAlign::Left, BottomLeft,
         BottomLeft, {116.0f, 14.0f}, {140.0f, 32.0f});

    engine::ui::Button* destroy = SmallButton(inner, "Destroy", Localization::Get("CityDestroyBuilding", "Demolish"),
                                              BottomRight, {-16.0f, 8.0f}, {136.0f, 48.0f});
    // The listener keeps a handle, not a bare pointer: once the component is gone, Get gives null
    // and the click does nothing.
    engine::Handle<BuildingManage> control(destroy->Owner()->AddComponent<BuildingManage>());
    destroy->onClick.AddListener([control] {
        if (BuildingManage* c = control.Get()) c->DestroyBuildingClicked();
    });
}

void UnitsAvailableTemplate(Object& root) {
    Card(&root, {EntryWidth, RowHeight});
    // Replaces the control colour that Card has just set, so the row stands out from the
    // building's card around it.
    root.GetComponent<Image>()->SetColour(Style::WellColour);
    auto* add = root.AddComponent<UnitAdd>();
    engine::Handle<UnitAdd> control(add);
    Object* outer = Filler(&root, "Canvas");
    Object* inner = Filler(outer, "Canvas");

    // From left to right in the 481.6 width: name 8 to 136, count field 140 to 204, gold icon 212
    // to 234 and cost 236 to 288, alloys icon 294 to 316 and cost 318 to 382, then the button from
    // 391.6 to 475.6. The gaps are narrow, so widening one piece means moving those after it.
    Text(inner, "text1", "", Style::SmallSize, Style::TextColour, engine::TextAlign::Left, MidLeft, MidLeft,
         {8.0f, 0.0f}, {128.0f, 40.0f});
    Picture(inner, "gold", "UI/MainBar/Gold", MidLeft, MidLeft, {212.0f, 0.0f}, {22.0f, 22.0f});
    Text(inner, "cost", "", Style::SmallSize, Style::HighlightColour, engine::TextAlign::Right, MidLeft, MidLeft,
         {236.0f, 0.0f}, {52.0f, 32.0f});
    Picture(inner, "alloys", "UI/MainBar/Alloys", MidLeft, MidLeft, {294.0f, 0.0f}, {22.0f, 22.0f});
    Text(inner, "costAll", "", Style::SmallSize, Style::HighlightColour, engine::TextAlign::Right, MidLeft, MidLeft,
         {318.0f, 0.0f}, {64.0f, 32.0f});

    engine::ui::InputField* count = Style::MakeInputField(outer, "UnitsCount");
    Style::RectOf(count->Owner())->Place(MidLeft, MidLeft, {140.0f, 0.0f}, {64.0f, 44.0f});
    count->SetContentType(engine::ui::InputField::ContentType::IntegerNumber);
    // Four characters cap the order at 9999. The control gets the raw text at each change, which
    // can be empty while the player retypes the number.
    count->SetCharacterLimit(4);
    count->onValueChanged.AddListener([control](const std::string& text) {
        if (UnitAdd* c = control.Get()) c->SetUnitWantedSize(text);
    });

    SmallButton(outer, "Add", Localization::Get("CityTrainUnit", "Train"), MidRight, {-6.0f, 0.0f}, {84.0f, 44.0f})
        ->onClick.AddListener([control] {
            if (UnitAdd* c = control.Get()) c->OnClickAddUnit();
        });
}

void UnitsCreatingTemplate(Object& root) {
    Card(&root, {EntryWidth, RowHeight});
    root.GetComponent<Image>()->SetColour(Style::WellColour);
    Object* outer = Filler(&root, "Canvas");
    // The order's name over its progress, so that the two buttons get room for their words.
    Text(outer, "text1", "", Style::SmallSize, Style::TextColour, engine::TextAlign::Left, MidLeft, MidLeft,
         {8.0f, 11.0f}, {232.0f, 24.0f});
    Text(outer, "text2", "", Style::SmallSize, Style::HighlightColour, engine::TextAlign::Left, MidLeft, MidLeft,
         {8.0f, -11.0f}, {232.0f, 24.0f});
    // Cancel spans 363.6 to 475.6 of the row and the hurry button 245.6 to 357.6, while the texts
    // end at 240. The offset of -124 is Cancel's 6 and 112 plus a gap of 6, so it must change
    // along with Cancel's width.
    engine::ui::Button* cancel = SmallButton(outer, "Cancel", Localization::Get("CityCancel", "Cancel"), MidRight,
                                             {-6.0f, 0.0f}, {112.0f, 44.0f});
    // Both buttons go through the control on "Cancel": only it knows the building and the order.
    engine::Handle<CreatedUnitControl> control(cancel->Owner()->AddComponent<CreatedUnitControl>());
    cancel->onClick.AddListener([control] {
        if (CreatedUnitControl* c = control.Get()) c->OnCancleClicked();
    });
    SmallButton(outer, "SpeedUp", Localization::Get("CitySpeedUp", "Hurry"), MidRight, {-124.0f, 0.0f},
                {112.0f, 44.0f})
        ->onClick.AddListener([control] {
            if (CreatedUnitControl* c = control.Get()) c->OnSpeedUpClicked();
        });
}

void BuildingConstructionTemplate(Object& root) {
    Card(&root, {EntryWidth, 112.0f});
    // Sits on the root, unlike the finished building's control, which is on its button; the Cancel
    // listener below reaches it through this handle.
    engine::Handle<CityBuildingUnderConstructionData> data(root.AddComponent<CityBuildingUnderConstructionData>());
    Text(&root, "BuildingName", "", Style::BodySize, Style::TextColour, engine::TextAlign::Left, TopLeft, TopLeft,
         {16.0f, -8.0f}, {320.0f, 32.0f})
        ->SetBold(true);
    Text(&root, "BuildingStatus", "", Style::BodySize, Style::HighlightColour, engine::TextAlign::Left, TopLeft,
         TopLeft, {16.0f, -44.0f}, {320.0f, 32.0f});

    // The slot ends 56 down and Cancel begins 60 down (112 - 8 - 44), which leaves 4 between them.
    Object* workers = Element(&root, "Workers", TopRight, TopRight, {-16.0f, -8.0f}, {48.0f, 48.0f});
    // Here the well shares its object with BuildingWorkersTile, so it is left open to raycasts and
    // only the picture above it ignores them.
    auto* well = workers->AddComponent<Image>(Style::WellColour);
    well->SetOutline(Style::BorderColour, 1.0f);
    workers->AddComponent<BuildingWorkersTile>();
    Object* full = Filler(workers, "WorkersFull");
    auto* on = full->AddComponent<Image>(engine::Color::White(), engine::Resources::LoadSprite("UI/MainBar/Population"));
    on->SetPreserveAspect(true);
    on->SetRaycastTarget(false);

    SmallButton(&root, "Cancel", Localization::Get("CityCancel", "Cancel"), BottomRight, {-16.0f, 8.0f},
                {136.0f, 44.0f})
        ->onClick.AddListener([data] {
            if (CityBuildingUnderConstructionData* d = data.Get()) d->DestroyBuildingClicked();
        });
}

void BuildingAvailableTemplate(Object& root) {
    Card(&root, {EntryWidth, 120.0f});
    Object* outer = Filler(&root, "Canvas");
    Object* inner = Filler(outer, "Canvas");
    Text(inner, "BuildingName", "", Style::BodySize, Style::TextColour, engine::TextAlign::Left, TopLeft, TopLeft,
         {16.0f, -8.0f}, {280.0f, 32.0f})
        ->SetBold(true);
    // Ends at 306 across, short of the price column and the button, which both begin at 329.6
    // (481.6 - 16 - 136).
    Label* bonus = Text(inner, "BuildingBonus", "", Style::SmallSize, Style::MutedTextColour, engine::TextAlign::Left,
                        TopLeft, TopLeft, {16.0f, -44.0f}, {290.0f, 68.0f});
    bonus->SetVerticalAlign(Label::VerticalAlign::Top);
    // The price icons stack here, one under the other.
    Object* cost = Element(inner, "Cost", TopRight, TopRight, {-16.0f, -8.0f}, {136.0f, 56.0f});
    // Two price rows of 26 and one spacing of 4 fill the 56 exactly. The box ends 64 down and the
    // button begins 68 down (120 - 8 - 44), so a third price would run into the button.
    auto* costList = cost->AddComponent<engine::ui::VerticalList>();
    costList->SetSpacing(4.0f);
    costList->SetChildAlignment(engine::TextAlign::Right);
    // The box keeps its 56 however many prices it holds.
    costList->SetFitsHeight(false);

    engine::ui::Button* create = SmallButton(inner, "create", Localization::Get("CityBuildBuilding", "Build"),
                                             BottomRight, {-16.0f, 8.0f}, {136.0f, 44.0f});
    engine::Handle<BuildingManage> control(create->Owner()->AddComponent<BuildingManage>());
    create->onClick.AddListener([control] {
        if (BuildingManage* c = control.Get()) c->AddBuildingClicked();
    });
}

// The amount is right-aligned and ends 32 from the right edge, where the icon takes 24, so amounts
// of any length end 8 before the icon and line up between rows.
void CostTemplate(Object& root, const char* icon) {
    root.AddComponent<UiRect>()->Place({0.5f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {136.0f, 26.0f});
    Object* canvas = Filler(&root, "Canvas");
    Text(canvas, "text", "", Style::SmallSize, Style::HighlightColour, engine::TextAlign::Right, MidRight, MidRight,
         {-32.0f, 0.0f}, {100.0f, 26.0f});
    Picture(canvas, "Icon", icon, MidRight, MidRight, {0.0f, 0.0f}, {24.0f, 24.0f});
}

// The lambda runs during static initialisation, and the constant exists to trigger it. The
// builders run later, when a template is instantiated, so their localised captions are looked up
// then and not here.
const bool templatesRegistered = [] {
    using engine::Resources;
    // GroupHeader and CostTemplate need more than the root object, so small lambdas supply the
    // rest to fit the one-argument builder.
    Resources::RegisterTemplate("Prefabs/UI/BuildingStart",
                                [](Object& r) { GroupHeader(r, "CityBuiltHeader", "Buildings"); });
    Resources::RegisterTemplate("Prefabs/UI/BuildingConstStart",
                                [](Object& r) { GroupHeader(r, "CityConstructionHeader", "Under construction"); });
    Resources::RegisterTemplate("Prefabs/UI/BuildingAvailableStart",
                                [](Object& r) { GroupHeader(r, "CityAvailableHeader", "Available to build"); });
    Resources::RegisterTemplate("Prefabs/UI/BuildingEntry", BuildingEntryTemplate);
    Resources::RegisterTemplate("Prefabs/UI/UnitsAvailable", UnitsAvailableTemplate);
    Resources::RegisterTemplate("Prefabs/UI/UnitsCreating", UnitsCreatingTemplate);
    Resources::RegisterTemplate("Prefabs/UI/BuildingConstruction", BuildingConstructionTemplate);
    Resources::RegisterTemplate("Prefabs/UI/BuildingAvailable", BuildingAvailableTemplate);
    Resources::RegisterTemplate("Prefabs/UI/Costs/CostMaterials",
                                [](Object& r) { CostTemplate(r, "UI/MainBar/BuildingMats"); });
    Resources::RegisterTemplate("Prefabs/UI/Costs/CostGold", [](Object& r) { CostTemplate(r, "UI/MainBar/Gold"); });
    return true;
}();

// ---- The panel ----

// One line of figures: its icon, then its labels from left to right.
Object* FigureLine(Object* panel, const char* name, const char* icon, float y) {
    // Callers step y by 44 for these 40-high lines (-76, -120, -164), which leaves 4 between them;
    // the mood line at -208 keeps the same step.
    Object* line = Element(panel, name, TopLeft, TopLeft, {24.0f, y}, {PanelWidth - 48.0f, 40.0f});
    Picture(line, "Icon", icon, MidLeft, MidLeft, {0.0f, 0.0f}, {32.0f, 32.0f});
    return line;
}

Label* Figure(Object* line, const char* name, float x, float width, engine::Color colour = Style::TextColour) {
    Label* label = Text(line, name, "", Style::BodySize, colour, engine::TextAlign::Left, MidLeft, MidLeft, {x, 0.0f},
                        {width, 36.0f});
    // Without wrapping, a figure too long for its width stays on one line instead of breaking into
    // a second one.
    label->SetWrap(false);
    return label;
}

}  // namespace

void BuildCityMenu() {
    // Over the map and the HUD, under the dialogs and the notices.
    Object* canvas = Style::Canvas("CityCanvas", UiLayers::CityPanel);
    Object* panel = Style::Panel(canvas, "CityMenu", {PanelWidth, 720.0f});
    UiRect* rect = Style::RectOf(panel);
    // Anchoring to both left corners makes the height follow the canvas, so the 720 given above no
    // longer counts. The height is the canvas's less 96: 80 free at the top from the offset and 16
    // at the bottom, so a canvas 1080 high gives a panel of 984.
    rect->SetAnchors(BottomLeft, TopLeft);
    rect->SetPivot(TopLeft);
    rect->SetSizeDelta({PanelWidth, -96.0f});
    rect->SetAnchoredPosition({16.0f, -80.0f});
    // Presses on the panel stay on it and do not reach the map below.
    panel->GetComponent<Image>()->SetRaycastTarget(true);

    Label* name = Style::Title(panel, "CityName", "");
    Style::RectOf(name->Owner())->Place(TopLeft, TopLeft, {24.0f, -16.0f}, {360.0f, Style::ControlHeight});
    auto* close = Style::MakeButton(panel, "Close", Localization::Get("CityMenuClose", "Close"),
                                    [] { Game::CloseCityMenuClicked(); });
    Style::RectOf(close->Owner())->Place(TopRight, TopRight, {-16.0f, -16.0f}, {136.0f, Style::ControlHeight});

    Object* population = FigureLine(panel, "Population", "UI/MainBar/Population", -76.0f);
    Figure(population, "PopulationText", 40.0f, 80.0f, Style::HighlightColour);
    Figure(population, "PopulationChange", 124.0f, 72.0f, Style::GoodColour);
    // A fixed caption, so its text is set right here; the number beside it is a label of its own.
    Figure(population, "FreeCaption", 220.0f, 120.0f, Style::MutedTextColour)
        ->SetText(Localization::Get("CityFreeWord", "Free:"));
    Figure(population, "FreePopulation", 300.0f, 80.0f);

    Object* food = FigureLine(panel, "Food", "UI/CityPanel/Food", -120.0f);
    Figure(food, "FoodProductionText", 40.0f, 72.0f, Style::GoodColour);
    Figure(food, "FoodConsumption", 112.0f, 72.0f, Style::LossColour);
    Figure(food, "FoodProductionChange", 184.0f, 96.0f);
    Figure(food, "FoodStorage", 296.0f, 200.0f, Style::MutedTextColour);

    Object* gold = FigureLine(panel, "Gold", "UI/MainBar/Gold", -164.0f);
    Figure(gold, "GoldProduction", 40.0f, PanelWidth - 96.0f, Style::HighlightColour);

    // Built by hand and not with FigureLine, which would add a single fixed icon; this line needs
    // three.
    Object* mood = Element(panel, "Happines", TopLeft, TopLeft, {24.0f, -208.0f}, {PanelWidth - 48.0f, 40.0f});
    for (const char* icon : {"Happiness1", "Happiness2", "Happiness3"}) {
        // "Happiness" has nine letters, so index 9 is the digit: "Happiness2" loads
        // "Map/Extra/mood/Happy2". A renamed icon must keep its digit at that position.
        const std::string sprite = std::string("Map/Extra/mood/Happy") + icon[9];
        // All three share one spot, so which mood is seen depends on which of them are shown.
        Picture(mood, icon, sprite.c_str(), MidLeft, MidLeft, {0.0f, 0.0f}, {32.0f, 32.0f});
    }
    Figure(mood, "HappinessText", 40.0f, 300.0f);

    auto* view = Style::MakeScrollView(panel, "Scroll View", {PanelWidth - 32.0f, 400.0f}, "HereListOfBuildings");
    // Replaces the size given above, so the list grows with the panel. The mood line ends 248
    // down, and the 260 kept free at the top leaves 12 below it.
    Style::RectOf(view->Owner())->Stretch(16.0f, 16.0f, 16.0f, 260.0f);
    // The last part of the path is the content name passed to MakeScrollView; the two must stay
    // the same, as the result is used without a null check.
    Object* content = view->Owner()->FindChild("Viewport/HereListOfBuildings");
    auto* list = content->GetComponent<engine::ui::VerticalList>();
    // Entries keep their own EntryWidth of 481.6 instead of being stretched to the view, which is
    // 528 wide (560 less 16 on each side).
    list->SetControlsChildWidth(false);
    list->SetPadding({0.0f, 0.0f, 8.0f, 8.0f});
}
