/*
 * Builds the static layout of two bottom-centre panels on one shared canvas: the player's unit
 * with its gauge, figures and action row, and a smaller one for foreign units. The texts start
 * empty and are meant to be filled through the objects' names, so a renamed object breaks whatever
 * looks it up. Small helpers place pictures, labels and bars from a panel's top left corner.
 * MakeActionButton is shared by the row and by the separately registered disband template, and
 * ActionHint links a hovered button to the caption line of the panel above it.
 */
#include "content/UnitPanels.h"

#include "content/UiLayers.h"

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiRect.h"
#include "ui/UnitActionScript.h"
#include "ui/UnitActionStrings.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Style;
using engine::ui::UiRect;

// Anchors and pivots are fractions of a rectangle with y pointing up, so a position measured from
// TopLeft goes down with a negative y, while one from BottomLeft goes up with a positive y.
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 BottomLeft{0.0f, 0.0f};
constexpr Vector2 BottomCentre{0.5f, 0.0f};

constexpr Vector2 UnitPanelSize{784.0f, 288.0f};
constexpr Vector2 EnemyPanelSize{560.0f, 208.0f};
constexpr float ButtonSide = 64.0f;
constexpr float ButtonGap = 24.0f;
constexpr float IconSide = 32.0f;

Object* Element(Object* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    Object* o = engine::CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(anchor, pivot, position, size);
    return o;
}

// Pictures and labels here are decoration: with raycasts off they do not take the pointer from
// what lies beneath them.
Image* Picture(Object* parent, const char* name, const char* sprite, Vector2 position, Vector2 size) {
    Object* o = Element(parent, name, TopLeft, TopLeft, position, size);
    auto* image = o->AddComponent<Image>(Color::White(), engine::Resources::LoadSprite(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// The label starts empty and on a single line; a caller that needs several lines must turn
// wrapping back on, as the enemy description does.
Label* Text(Object* parent, const char* name, float size, Color colour, Vector2 position, Vector2 box,
            engine::TextAlign align = engine::TextAlign::Left) {
    Label* label = Style::Text(parent, name, "", size, colour, align);
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    Style::RectOf(label->Owner())->Place(TopLeft, TopLeft, position, box);
    return label;
}

// A flat bar of the health gauge; the bars grow up from the gauge's foot.
Image* Bar(Object* panel, const char* name, Color colour) {
    // The pivot is the bar's bottom left corner, 152 below the panel's top, so a change of height
    // moves only the upper edge. At the full 128 that edge is 24 below the top, level with the
    // picture frame.
    Object* o = Element(panel, name, TopLeft, BottomLeft, {24.0f, -152.0f}, {16.0f, 128.0f});
    auto* image = o->AddComponent<Image>(colour);
    image->SetRaycastTarget(false);
    return image;
}

// While the pointer rests on an action button its caption shows in the panel's hint line
// and the button's face lights up.
class ActionHint : public engine::Component {
public:
    // Pointer events alone drive this component, so it needs no frame updates.
    ActionHint() { runsEachFrame = false; }

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerEnter(const engine::PointerEvent&) override { Show(true); }
    void OnPointerExit(const engine::PointerEvent&) override { Show(false); }

private:
    // The owner is the icon object, so its parent is the button that carries the face image. A
    // missing face, hint line or script only skips its own part of the work.
    void Show(bool on) {
        Object* face = Owner()->Parent();
        if (auto* image = face ? face->GetComponent<Image>() : nullptr)
            image->SetColour(on ? Style::SelectedColour : Style::ControlColour);
        Label* hint = nullptr;
        // Climbs from the button until some ancestor has a child "ActionHint" with a label. A
        // button in the row finds it one step up, at the panel; one placed inside a holder needs
        // more steps, which is why the depth is not fixed.
        for (Object* o = face; o && !hint; o = o->Parent())
            if (Object* line = o->FindChild("ActionHint")) hint = line->GetComponent<Label>();
        // The action is read at the moment of hovering, so a param1 assigned after the button was
        // built is respected.
        const auto* script = Owner()->GetComponent<UnitActionScript>();
        if (hint && script) hint->SetText(on ? UnitActionStrings::GetActionText(static_cast<UnitActions>(script->param1)) : "");
    }
};

// An action button: the face, its icon "ActionItem" and the marker "Select", both with a
// click forwarder; the panel wires them to the unit.
void MakeActionButton(Object& button, const char* icon) {
    // The button must already have its UiRect: Element supplies it in the row, BuildDisbandButton
    // for the template. The face ignores the pointer, leaving it to the icon, which carries the
    // hint and the click forwarder.
    auto* face = button.AddComponent<Image>(Style::ControlColour);
    face->SetOutline(Style::BorderColour, Style::BorderWidth);
    face->SetRaycastTarget(false);

    Object* item = engine::CreateObject("ActionItem", &button);
    // The inset of 8 on each side leaves the icon 48 by 48 within a 64 unit button.
    item->AddComponent<UiRect>()->Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    item->AddComponent<Image>(Color::White(), engine::Resources::LoadSprite(icon))->SetPreserveAspect(true);
    item->AddComponent<UnitActionScript>();
    item->AddComponent<ActionHint>();

    Object* select = engine::CreateObject("Select", &button);
    select->AddComponent<UiRect>()->Stretch();
    // The fill is clear, so only the outline shows and the icon stays visible inside it.
    auto* ring = select->AddComponent<Image>(Color::Clear());
    ring->SetOutline(Style::HighlightColour, 2.0f * Style::BorderWidth);
    select->AddComponent<UnitActionScript>();
}

void BuildDisbandButton(Object& root) {
    root.AddComponent<UiRect>()->SetSize({ButtonSide, ButtonSide});
    MakeActionButton(root, "UI/UnitActions/Disband");
}

const bool disbandRegistered = engine::Resources::RegisterTemplate("Prefabs/UI/UnitPanel/UnitDisband", BuildDisbandButton);

void BuildOwnUnitPanel(Object* canvas) {
    Object* panel = Style::Panel(canvas, "UnitPanel", UnitPanelSize);
    Style::RectOf(panel)->Place(BottomCentre, BottomCentre, {0.0f, 2.0f * Style::Grid}, UnitPanelSize);

    // The gauge: the most men, all men (the wounded included), the healthy ones.
    Bar(panel, "UnitHPMax", Style::WellColour);
    // The three bars share one rectangle, so the order from the largest figure to the smallest
    // lets each shorter bar lie over the taller one.
    Bar(panel, "UnitWounded", Style::WarningColour);
    Bar(panel, "UnitHPGreen", Style::GoodColour);

    Object* frame = Element(panel, "ImageFrame", TopLeft, TopLeft, {48.0f, -24.0f}, {128.0f, 128.0f});
    auto* well = frame->AddComponent<Image>(Style::WellColour);
    well->SetOutline(Style::BorderColour, Style::BorderWidth / 2.0f);
    well->SetRaycastTarget(false);
    // A sibling of the frame, not its child, so it is placed in panel units: 8 further in on each
    // side, 128 - 16 = 112. Moving the frame does not move it.
    Picture(panel, "Image", "Units/Scout", {56.0f, -32.0f}, {112.0f, 112.0f});

    // The tile panel uses this object name too, so a search by name should start from this panel.
    Label* name = Style::Title(panel, "TileDescription1", "");
    name->SetWrap(false);
    name->SetRaycastTarget(false);
    Style::RectOf(name->Owner())->Place(TopLeft, TopLeft, {200.0f, -12.0f}, {560.0f, Style::ControlHeight});
    Text(panel, "UnitStatus", Style::BodySize, Style::GoodColour, {200.0f, -60.0f}, {560.0f, 32.0f});

    // Each value starts 40 after its icon, and 8 units separate it from the next pair: 240 + 136 =
    // 376, then 384. The last value ends at 712 + 48 = 760, which keeps the 24 margin of the 784
    // wide panel.
    Picture(panel, "PowerIcon", "UI/UnitActions/Sword", {200.0f, -100.0f}, {IconSide, IconSide});
    Text(panel, "PowerValue", Style::BodySize, Style::TextColour, {240.0f, -100.0f}, {136.0f, IconSide});
    Picture(panel, "DeffIcon", "UI/UnitActions/Shield", {384.0f, -100.0f}, {IconSide, IconSide});
    Text(panel, "DeffValue", Style::BodySize, Style::TextColour, {424.0f, -100.0f}, {136.0f, IconSide});
    Picture(panel, "SizeIcon", "UI/UnitActions/Men", {568.0f, -100.0f}, {IconSide, IconSide});
    Text(panel, "UnitSize", Style::BodySize, Style::TextColour, {608.0f, -100.0f}, {56.0f, IconSide});
    Picture(panel, "PointsIcon", "UI/UnitActions/Steps", {672.0f, -100.0f}, {IconSide, IconSide});
    Text(panel, "UnitActionPoints", Style::BodySize, Style::TextColour, {712.0f, -100.0f}, {48.0f, IconSide});

    Text(panel, "Upkeep", Style::SmallSize, Style::HighlightColour, {200.0f, -140.0f}, {184.0f, 28.0f});
    Text(panel, "Exp", Style::SmallSize, Style::TextColour, {392.0f, -140.0f}, {200.0f, 28.0f});
    Text(panel, "WoundedInfo", Style::SmallSize, Style::LossColour, {600.0f, -140.0f}, {160.0f, 28.0f});

    // ActionHint finds this line by its name while climbing from a button, so it must keep the
    // name and stay a child of the panel.
    Text(panel, "ActionHint", Style::SmallSize, Style::MutedTextColour, {24.0f, -172.0f}, {736.0f, 28.0f},
         engine::TextAlign::Centre);

    // The actions in one row, turning between units at both ends; a hidden action keeps
    // its place so the others never move under the pointer. Founding and joining a city
    // share a place: no unit offers both.
    struct Slot {
        const char* name;
        const char* icon;  // nullptr: a holder filled from the template
        int place;
    };
    const Slot row[] = {{"UnitSelectLeft", "UI/UnitActions/SelectLeft", 0},
                        {"UnitHold", "UI/UnitActions/Hold", 1},
                        {"UnitScout", "UI/UnitActions/Scout", 2},
                        {"UnitHeal", "UI/UnitActions/Heal", 3},
                        {"UnitHeal2", "UI/UnitActions/Recruit", 4},
                        {"UnitCreateCity", "UI/UnitActions/CreateCity", 5},
                        {"UnitJoinCity", "UI/UnitActions/JoinCity", 5},
                        {"DisbandPlace", nullptr, 6},
                        {"UnitSelectRight", "UI/UnitActions/SelectRight", 7}};
    constexpr int Places = 8;
    // Eight places and seven gaps make 512 + 168 = 680, so the row starts at (784 - 680) / 2 = 52.
    // Place 5 then lies at 52 + 5 * 88 = 492. Places must count distinct positions, not table
    // rows, since two rows share one.
    const float rowWidth = Places * ButtonSide + (Places - 1) * ButtonGap;
    const float left = (UnitPanelSize.x - rowWidth) / 2.0f;
    for (const Slot& slot : row) {
        const float x = left + static_cast<float>(slot.place) * (ButtonSide + ButtonGap);
        Object* o = Element(panel, slot.name, BottomLeft, BottomLeft, {x, 2.0f * Style::Grid}, {ButtonSide, ButtonSide});
        // A holder gets only its rectangle here, the same size as a button, so the disband button
        // fits it exactly.
        if (slot.icon) MakeActionButton(*o, slot.icon);
    }
}

// Takes the same bottom-centre spot as the unit panel, so the two overlap when both are visible.
// Several object names are also the same in both, which makes a lookup depend on the panel it
// starts from.
void BuildEnemyPanel(Object* canvas) {
    Object* panel = Style::Panel(canvas, "EnemyPanel", EnemyPanelSize);
    Style::RectOf(panel)->Place(BottomCentre, BottomCentre, {0.0f, 2.0f * Style::Grid}, EnemyPanelSize);

    Label* name = Style::Title(panel, "UnitName", "");
    name->SetWrap(false);
    name->SetRaycastTarget(false);
    Style::RectOf(name->Owner())->Place(TopLeft, TopLeft, {24.0f, -12.0f}, {512.0f, Style::ControlHeight});

    Label* description = Text(panel, "Description", Style::SmallSize, Style::TextColour, {24.0f, -64.0f}, {512.0f, 72.0f});
    // The box is 72 high for running text, so it wraps and starts at the top, unlike the one-line
    // labels.
    description->SetWrap(true);
    description->SetVerticalAlign(Label::VerticalAlign::Top);

    // The row ends 152 + 32 = 184 below the top, 24 above the panel's foot, and its last value
    // ends at 352 + 184 = 536, 24 from the right edge.
    Picture(panel, "PowerIcon", "UI/UnitActions/Sword", {24.0f, -152.0f}, {IconSide, IconSide});
    Text(panel, "PowerValue", Style::BodySize, Style::TextColour, {64.0f, -152.0f}, {96.0f, IconSide});
    Picture(panel, "DeffIcon", "UI/UnitActions/Shield", {168.0f, -152.0f}, {IconSide, IconSide});
    Text(panel, "DeffValue", Style::BodySize, Style::TextColour, {208.0f, -152.0f}, {96.0f, IconSide});
    Picture(panel, "SizeIcon", "UI/UnitActions/Men", {312.0f, -152.0f}, {IconSide, IconSide});
    Text(panel, "UnitSize", Style::BodySize, Style::TextColour, {352.0f, -152.0f}, {184.0f, IconSide});
}

}  // namespace

void BuildUnitPanels() {
    Object* canvas = Style::Canvas("UnitCanvas", UiLayers::Panels);
    BuildOwnUnitPanel(canvas);
    BuildEnemyPanel(canvas);
}
