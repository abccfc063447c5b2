/*
 * Builds the tile details panel on a canvas of its own: a title, a body text, a group for building
 * options and a deconstruct button. Each piece is created under the panel and then pinned to one
 * of its corners. Both texts start empty, and a press on the button goes to a script on the
 * button's own object.
 */
#include "content/TilePanel.h"

#include "content/UiLayers.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiRect.h"
#include "ui/Localization.h"
#include "ui/TileDetailScript.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Label;
using engine::ui::Style;

// Fractions of the parent with y up, so pieces pinned to the top need negative y offsets to move
// down into the panel.
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 BottomLeft{0.0f, 0.0f};
constexpr Vector2 BottomRight{1.0f, 0.0f};

constexpr Vector2 PanelSize{480.0f, 320.0f};
constexpr float Inset = 3.0f * Style::Grid;

}  // namespace

void BuildTilePanel() {
    Object* canvas = Style::Canvas("TileCanvas", UiLayers::Panels);
    Object* panel = Style::Panel(canvas, "TileDetails", PanelSize);
    // Bottom left, clear of the turn dial on the right and the notices at the top.
    Style::RectOf(panel)->Place(BottomLeft, BottomLeft, {2.0f * Style::Grid, 2.0f * Style::Grid}, PanelSize);

    Label* title = Style::Title(panel, "TileDescription1", "");
    title->SetWrap(false);
    Style::RectOf(title->Owner())->Place(TopLeft, TopLeft, {Inset, -2.0f * Style::Grid},
                                         {PanelSize.x - 2.0f * Inset, Style::ControlHeight});

    Label* body = Style::Text(panel, "TileDescription2", "");
    body->SetVerticalAlign(Label::VerticalAlign::Top);
    // Starts 8 grid steps below the panel's top and ends at 23; the group and button below are
    // measured from the bottom instead.
    Style::RectOf(body->Owner())->Place(TopLeft, TopLeft, {Inset, -8.0f * Style::Grid},
                                        {PanelSize.x - 2.0f * Inset, 15.0f * Style::Grid});

    // The tree cutter's mode switch lands here, bottom left; deconstruction sits right.
    Object* options = Style::Group(panel, "BuildingOptions", {256.0f, 104.0f});
    // The size equals the root size in the CutTreeOptions template, so keep the two in step.
    Style::RectOf(options)->Place(BottomLeft, BottomLeft, {Inset - Style::Grid, 2.0f * Style::Grid}, {256.0f, 104.0f});

    engine::ui::Button* destroy =
        Style::MakeButton(panel, "destroy", Localization::Get("DeconstructWord", "Deconstruct"), nullptr);
    Style::RectOf(destroy->Owner())->Place(BottomRight, BottomRight, {-Inset, 2.0f * Style::Grid},
                                           {22.0f * Style::Grid, Style::ControlHeight});
    auto* script = destroy->Owner()->AddComponent<TileDetailScript>();
    destroy->onClick.AddCall(&TileDetailScript::DestroyBuildingClicked, script);
}
