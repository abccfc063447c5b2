/*
 * Puts the overlay of the running game on two screen canvases: one at the Hud sort order for the
 * turn dial, the next-turn button, the season rows and the menu button, and one at the Modal order
 * for the two end-of-game panels. BuildGameHud creates the canvases, and the local helpers fill
 * them with named objects. Presses go out through listeners, to the Game component for the next
 * turn and to a MenuButton component for the menu. The end panels are left inactive, since nothing
 * here shows them.
 */
#include "content/GameHud.h"

#include <string>

#include "core/Game.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "content/UiLayers.h"
#include "engine/ui/Style.h"
#include "ui/Localization.h"
#include "ui/MenuButton.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::UiRect;

const engine::Color Slate = engine::Color::FromHex("#1f2a33");
const engine::Color Border = engine::Color::FromHex("#c9a45c");
const engine::Color Body = engine::Color::FromHex("#ece6d6");
const engine::Color Gold = engine::Color::FromHex("#e8c26a");

// Anchor and pivot are fractions of the parent and of the element itself, with y counted upwards,
// and position is the offset between the two points. With the anchor at the bottom right, x
// therefore has to be negative to stay on the screen.
Object& Element(Object& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    Object* o = engine::CreateObject(name, &parent);
    o->AddComponent<UiRect>()->Place(anchor, pivot, position, size);
    return *o;
}

// The label fills its parent but for 12 units at the left and right, so aligned text keeps clear
// of the outline.
engine::ui::Label* Text(Object& parent, const std::string& text, float size, engine::Color colour, engine::TextAlign align) {
    Object* o = engine::CreateObject("Text", &parent);
    o->AddComponent<UiRect>()->Stretch(12.0f, 0.0f, 12.0f, 0.0f);
    auto* label = o->AddComponent<engine::ui::Label>(text, size, colour);
    label->SetAlignment(align);
    return label;
}

// Bottom right, where the thumb of a right hand rests: the dial around the round control,
// the season label and its turn number to the left of it.
void BuildInGamePanel(Object& canvas) {
    Object* panel = engine::CreateObject("InGamePanel", &canvas);
    panel->AddComponent<UiRect>()->Stretch();

    const Vector2 corner{1.0f, 0.0f};
    // The dial, the pointer and the button share one centre, 136 units in from the right and
    // bottom edges. The 224 unit dial thus runs from 24 to 248 units off each edge; if one of the
    // three moves, the others must move with it.
    Object& dial = Element(*panel, "TourToRotate", corner, {0.5f, 0.5f}, {-136.0f, 136.0f}, {224.0f, 224.0f});
    dial.AddComponent<engine::ui::Image>(engine::Color::White(), engine::Resources::LoadSprite("UI/hud/TourDial"))
        ->SetRaycastTarget(false);
    // Takes no presses, like the dial: otherwise its square would catch presses well outside the
    // 120 unit button.
    Object& pointer = Element(*panel, "TourPointer", corner, {0.5f, 0.5f}, {-136.0f, 136.0f}, {224.0f, 224.0f});
    pointer.AddComponent<engine::ui::Image>(engine::Color::White(), engine::Resources::LoadSprite("UI/hud/TourPointer"))
        ->SetRaycastTarget(false);

    Object& next = Element(*panel, "NextTour", corner, {0.5f, 0.5f}, {-136.0f, 136.0f}, {120.0f, 120.0f});
    auto* image = next.AddComponent<engine::ui::Image>(engine::Color::White(), engine::Resources::LoadSprite("UI/hud/NextTurn"));
    auto* button = next.AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    // The Game component is looked up at the press and not captured, so the listener keeps no
    // pointer to it. With no such object the press does nothing.
    button->onClick.AddListener([] {
        for (Object* o : engine::FindAllNamed("Game"))
            if (Game* game = o->GetComponent<Game>()) game->NextTourEnter();
    });

    // The right edge at -264 leaves 16 units to the dial's left edge at -248. This row covers
    // heights 120 to 176, and the second row starts at 176, directly on top of it.
    Object& season = Element(*panel, "Seson", corner, {1.0f, 0.0f}, {-264.0f, 120.0f}, {300.0f, 56.0f});
    season.AddComponent<engine::ui::Image>(Slate)->SetOutline(Border, 2.0f);
    // The number is joined straight to the word, so a translation has to bring its own trailing
    // space, as the fallback does.
    Text(season, Localization::Get("Season", "Season ") + "0.0", 22.0f, Gold, engine::TextAlign::Right);

    Object& season2 = Element(*panel, "Seson2", corner, {1.0f, 0.0f}, {-264.0f, 176.0f}, {300.0f, 48.0f});
    season2.AddComponent<engine::ui::Image>(Slate)->SetOutline(Border, 2.0f);
    Text(season2, Localization::Get("Winter", "Winter"), 22.0f, Body, engine::TextAlign::Right);
}

void BuildEndPanel(Object& canvas, const char* name, const std::string& title) {
    Object& panel = Element(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 240.0f});
    // A veil over the whole screen, then the frame and its title over it.
    engine::ui::Style::MakeBackdrop(&panel);
    // The frame is a child of its own, made after the backdrop, so that it lies over the veil; an
    // image on the panel itself would lie beneath it.
    Object* frame = engine::CreateObject("Frame", &panel);
    frame->AddComponent<UiRect>()->Stretch();
    frame->AddComponent<engine::ui::Image>(Slate)->SetOutline(Border, 3.0f);
    auto* label = Text(panel, title, 30.0f, Gold, engine::TextAlign::Centre);
    label->SetBold(true);
    // Switching off the parent hides the veil, the frame and the title together, so one
    // SetActive(true) on the named panel brings them all back.
    panel.SetActive(false);
}

// Top left, beside the main bar: the control that opens the in-game menu.
void BuildMenuControl(Object& canvas) {
    // Made with an empty handler because the listener needs the MenuButton component, which can
    // only be added once the button's object exists.
    engine::ui::Button* open =
        engine::ui::Style::MakeButton(&canvas, "MenuButton", Localization::Get("MenuButton", "Menu"), {});
    // Ends at 24 + 160 = 184 units from the left; the main bar's first figure starts at 200, so
    // widening this button means moving that row.
    engine::ui::Style::RectOf(open->Owner())->Place({0, 1}, {0, 1}, {24, -24}, {160, 56});
    MenuButton* control = open->Owner()->AddComponent<MenuButton>();
    open->onClick.AddListener([control] { control->MenuClicked(); });
}

}  // namespace

void BuildGameHud() {
    Object* canvas = engine::CreateObject("HudCanvas");
    canvas->AddComponent<engine::ui::UiCanvas>(engine::ui::UiCanvas::Mode::Screen)->SetSortOrder(UiLayers::Hud);
    canvas->AddComponent<UiRect>();
    BuildInGamePanel(*canvas);
    BuildMenuControl(*canvas);

    // The end of the game is modal: over every panel, and nothing under it takes a press.
    Object* end = engine::CreateObject("EndCanvas");
    end->AddComponent<engine::ui::UiCanvas>(engine::ui::UiCanvas::Mode::Screen)->SetSortOrder(UiLayers::Modal);
    end->AddComponent<UiRect>();
    BuildEndPanel(*end, "GameOverPanel", Localization::Get("GameOverLost", "Your last city is gone. The game is lost."));
    BuildEndPanel(*end, "GameOverWinPanel", Localization::Get("GameOverWin", "No enemy is left. Victory!"));
}
