/*
 * Builds the main bar with its row of figures, the technology button, the technology panel and the
 * information dialog. The layout is fixed here, while behaviour belongs to the scripts attached
 * along the way: MainBar, TechPanelScript, TechnologyEntry and InfoPanelScript. The technology
 * button is built before its panel, because the TechPanelScript it creates is what the panel's
 * close handlers call. Listeners reach the scripts through handles and do nothing once a script is
 * gone. Texts that depend on the state of the game start empty or at zero, under names or fields
 * by which they can be found.
 */
#include "content/GamePanels.h"

#include <string>

#include "cities/Technology.h"
#include "content/UiLayers.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiRect.h"
#include "ui/InfoPanelScript.h"
#include "ui/Localization.h"
#include "ui/MainBar.h"
#include "ui/TechPanelScript.h"
#include "ui/TechnologyEntry.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Style;
using engine::ui::UiRect;

// These serve as anchors and as pivots, in fractions of a rectangle with y counted upwards: {0, 1}
// is the top left. An offset from the top is therefore negative and one from the bottom positive.
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 TopRight{1.0f, 1.0f};
constexpr Vector2 BottomLeft{0.0f, 0.0f};
constexpr Vector2 BottomRight{1.0f, 0.0f};
constexpr Vector2 Centre{0.5f, 0.5f};

// Using the same corner for anchor and pivot makes position the plain distance from the parent's
// corner to the element's corner.
Object* Element(Object* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    Object* o = engine::CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(anchor, pivot, position, size);
    return o;
}

// White leaves the sprite's own colours unchanged. Pictures ignore presses so that what lies under
// them gets the press; a caller that wants a clickable picture has to switch this back on, as the
// technology button does.
Image* Picture(Object* parent, const char* name, const char* sprite, Vector2 anchor, Vector2 pivot, Vector2 position,
               Vector2 size) {
    Object* o = Element(parent, name, anchor, pivot, position, size);
    auto* image = o->AddComponent<Image>(engine::Color::White(), engine::Resources::LoadSprite(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// Gives the label a box of fixed size, not one that follows its parent. It ignores presses, so a
// press on the words still reaches the button they lie on.
Label* Text(Object* parent, const char* name, const std::string& text, float size, engine::Color colour,
            engine::TextAlign align, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 box) {
    Object* o = Element(parent, name, anchor, pivot, position, box);
    auto* label = o->AddComponent<Label>(text, size, colour);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
    return label;
}

// ---- Main bar ----

// One figure: a small slate chip with its icon and its number.
float Figure(Object* bar, const char* name, const char* icon, float x, float width) {
    // The chip covers 28 to 76 units below the top. Its middle, at 52, is level with the middle of
    // the HUD's menu button, which covers 24 to 80.
    Object* chip = Element(bar, name, TopLeft, TopLeft, {x, -28.0f}, {width, 48.0f});
    auto* face = chip->AddComponent<Image>(Style::PanelColour);
    face->SetOutline(Style::BorderColour, Style::BorderWidth);
    face->SetRaycastTarget(false);
    Picture(chip, "Icon", icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {32.0f, 32.0f});
    // The box starts at 48, just past the icon that ends at 42, and is 60 narrower than the chip,
    // which leaves 12 at the right. A chip 136 wide has 76 units for its number.
    Label* number = Text(chip, "Text", "0", Style::BodySize, Style::HighlightColour, engine::TextAlign::Right,
                         {0.0f, 0.5f}, {0.0f, 0.5f}, {48.0f, 0.0f}, {width - 60.0f, 40.0f});
    // On one line only: a second line would not fit in the 48 unit chip.
    number->SetWrap(false);
    // Gives the x at which the next figure starts, so the caller can chain the calls and a changed
    // width moves everything to its right.
    return x + width + Style::Grid;
}

// One row along the top, right of the menu button; alloys last, so that while they are
// hidden the row has no gap. Stocks get room for "100000.00", gold for its change beside it.
void BuildMainBar(Object* canvas) {
    Object* bar = engine::CreateObject("MainBar", canvas);
    UiRect* rect = bar->AddComponent<UiRect>();
    // Anchored to both top corners, the bar follows the width of the canvas; the size delta of 0
    // adds nothing to that width, and 96 is the height.
    rect->SetAnchors(TopLeft, TopRight);
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 96.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    bar->AddComponent<MainBar>();

    // Clears the menu button, which ends at 184. From here gold, for example, starts at 200 + 136
    // + 184 = 520 plus two grid gaps.
    float x = 200.0f;
    x = Figure(bar, "PopulationInfo", "UI/MainBar/Population", x, 136.0f);
    x = Figure(bar, "BuildingMats", "UI/MainBar/BuildingMats", x, 184.0f);
    x = Figure(bar, "Gold", "UI/MainBar/Gold", x, 320.0f);
    x = Figure(bar, "TechPoints", "UI/MainBar/TechPoints", x, 112.0f);
    x = Figure(bar, "CulturePoints", "UI/MainBar/CulturePoints", x, 136.0f);
    Figure(bar, "Alloys", "UI/MainBar/Alloys", x, 184.0f);
}

// ---- Technology button ----

TechPanelScript* BuildTechnologyButton(Object* canvas) {
    // The width of 148 is the 112 unit picture, a gap of 12 and the 24 unit progress frame.
    Object* holder = Element(canvas, "TechnologyButton", TopRight, TopRight, {-24.0f, -24.0f}, {148.0f, 112.0f});
    auto* script = holder->AddComponent<TechPanelScript>();

    Image* face = Picture(holder, "Background", "UI/MainBar/TechButton", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                          {112.0f, 112.0f});
    // Picture switches presses off, but the holder has no graphic of its own, so the face must
    // take them or the button could not be pressed.
    face->SetRaycastTarget(true);
    auto* button = holder->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(face);
    // The listener keeps a handle and asks it at each press, so it does not depend on the script
    // outliving the button.
    engine::Handle<TechPanelScript> handle(script);
    button->onClick.AddListener([handle] {
        if (TechPanelScript* s = handle.Get()) s->OpenPenelClicked();
    });

    Object* frame = Element(holder, "ProgressBcg", {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {24.0f, 104.0f});
    auto* well = frame->AddComponent<Image>(Style::WellColour);
    well->SetOutline(Style::BorderColour, Style::BorderWidth);
    well->SetRaycastTarget(false);
    // Starts at height 0 and in the colour for 0, so an empty well shows at first. Being centred,
    // it grows up and down alike when its height is changed; the full 104 would cover the well's
    // border.
    Object* fill = Element(frame, "ProgressCenter", Centre, Centre, {0.0f, 0.0f}, {16.0f, 0.0f});
    fill->AddComponent<Image>(TechPanelScript::FillColour(0.0f))->SetRaycastTarget(false);

    // The script finds its parts through these fields, so they are set once all three objects
    // exist.
    script->bcg.Reset(face->Owner());
    script->ProgressBcg.Reset(frame);
    script->ProgressCenter.Reset(fill);
    return script;
}

// ---- Technology panel ----

constexpr float EntryHeight = 136.0f;
constexpr float TrackWidth = 440.0f;

// The number names the row and is cast to the technology the row stands for, so it has to be a
// value of the Technology enumeration: number 3 gives the row "Tech3" with techID 3.
void BuildTechnologyEntry(Object* list, int number) {
    const std::string rowName = "Tech" + std::to_string(number);
    // The row gets a size but no position here; the button inside it stretches to fill it.
    Object* row = Style::Group(list, rowName, {1344.0f, EntryHeight});
    Object* entryObject = engine::CreateObject("TechButton", row);
    entryObject->AddComponent<UiRect>()->Stretch();
    auto* face = entryObject->AddComponent<Image>(Style::ControlColour);
    auto* button = entryObject->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(face);
    auto* entry = entryObject->AddComponent<TechnologyEntry>();
    entry->techID = static_cast<Technology>(number);
    engine::Handle<TechnologyEntry> handle(entry);
    // A press passes through the handle to the entry itself, which knows its technology from
    // techID, so the listener needs no number.
    button->onClick.AddListener([handle] {
        if (TechnologyEntry* e = handle.Get()) e->SelectTechnology();
    });

    Object* select = engine::CreateObject("Select", entryObject);
    // Covers the whole entry but takes no presses, so the button beneath keeps working while the
    // frame is shown.
    select->AddComponent<UiRect>()->Stretch();
    auto* frame =
        select->AddComponent<Image>(engine::Color::Black(), engine::Resources::LoadSprite("UI/TechPanel/SelectFrame"));
    frame->SetRaycastTarget(false);

    Label* title = Text(entryObject, "Title", "", Style::BodySize, Style::TextColour, engine::TextAlign::Left, TopLeft,
                        TopLeft, {24.0f, -12.0f}, {760.0f, 32.0f});
    title->SetBold(true);
    // The box ends 94 units below the entry's top, and the bonus line begins at 136 - 40 = 96, so
    // there is no room for a taller description. Aligning to the top keeps a single line close to
    // the title.
    Label* description = Text(entryObject, "Description", "", Style::SmallSize, Style::TextColour,
                              engine::TextAlign::Left, TopLeft, TopLeft, {24.0f, -46.0f}, {800.0f, 48.0f});
    description->SetVerticalAlign(Label::VerticalAlign::Top);
    Text(entryObject, "Bonus", "", Style::SmallSize, Style::GoodColour, engine::TextAlign::Left, BottomLeft, BottomLeft,
         {24.0f, 8.0f}, {800.0f, 32.0f});

    // Measured from the right edge, the icon takes 24 to 52, the cost 60 to 160 and the caption
    // starts at 168, which leaves gaps of 8. Widening one means shifting those to its left.
    Text(entryObject, "CostCaption", Localization::Get("TechCostWord", "Cost"), Style::SmallSize,
         Style::MutedTextColour, engine::TextAlign::Right, TopRight, TopRight, {-168.0f, -12.0f}, {160.0f, 32.0f});
    Text(entryObject, "Cost", "", Style::BodySize, Style::HighlightColour, engine::TextAlign::Right, TopRight, TopRight,
         {-60.0f, -12.0f}, {100.0f, 32.0f});
    Picture(entryObject, "CostIcon", "UI/MainBar/TechPoints", TopRight, TopRight, {-24.0f, -14.0f}, {28.0f, 28.0f});

    Label* percent = Text(entryObject, "Progress", "", Style::BodySize, Style::TextColour, engine::TextAlign::Right,
                          BottomRight, BottomRight, {-24.0f, 40.0f}, {200.0f, 32.0f});
    percent->SetWrap(false);

    // The slider is a bar as wide as the track over 0.8, hung with its right edge at the
    // track's left: moving it by 0.8 of its width fills the track.
    Object* track =
        Element(entryObject, "Track", BottomRight, {0.0f, 0.5f}, {-24.0f - TrackWidth, 24.0f}, {TrackWidth, 16.0f});
    auto* well = track->AddComponent<Image>(Style::WellColour);
    well->SetOutline(Style::BorderColour, 1.0f);
    well->SetRaycastTarget(false);
    // Cuts off the part of the slider outside the track. At zero progress the whole bar lies to
    // the left of the track, where it would otherwise be drawn across the bonus line.
    track->AddComponent<engine::ui::RectClip>();
    // The width is 440 / 0.8 = 550, and 0.8 of that is the 440 of the track. At half of that
    // travel the bar has moved 220 units and covers the left half. The anchor at the track's left
    // and the pivot at the bar's right give the empty start.
    Object* slider = Element(track, "Slider", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {TrackWidth / 0.8f, 12.0f});
    slider->AddComponent<Image>(Style::HighlightColour)->SetRaycastTarget(false);

    // Made last so that the veil darkens the texts and the track as well. It takes no presses, so
    // a locked entry still calls SelectTechnology, and it is up to that method what to do.
    Object* locked = engine::CreateObject("Locked", entryObject);
    locked->AddComponent<UiRect>()->Stretch();
    locked->AddComponent<Image>(engine::Color{0.0f, 0.0f, 0.0f, 0.45f})->SetRaycastTarget(false);
    // Sits at the same offset and height as the percentage, so the lock takes the place at the
    // right end of that line.
    Picture(locked, "LockIcon", "UI/TechPanel/Lock", BottomRight, BottomRight, {-24.0f, 40.0f}, {32.0f, 32.0f});

    entry->progressSlider.Reset(slider);
    entry->title.Reset(title->Owner());
    entry->description.Reset(description->Owner());
    entry->progress.Reset(percent->Owner());
    // The cost and the bonus were made without keeping their labels, so they are found by name
    // here; renaming either object above must be matched in these lookups.
    entry->techCost.Reset(entryObject->FindChild("Cost"));
    entry->UnlockDescription.Reset(entryObject->FindChild("Bonus"));
    entry->selectGraphicsImage.Reset(select);
    entry->LockedTech.Reset(locked);
}

void BuildTechnologyPanel(Object* canvas, TechPanelScript* script) {
    // The panel comes with a child "Backdrop" carrying a Backdrop component; the lookup further
    // down uses both without a test and so relies on it.
    Object* panel = Style::ModalPanel(canvas, "TechnologyPanel", {1440.0f, 936.0f});
    Style::RectOf(panel)->Place(Centre, Centre, {0.0f, -24.0f}, {1440.0f, 936.0f});
    engine::Handle<TechPanelScript> handle(script);
    // One handler serves both the backdrop and the close button; each keeps its own copy with its
    // own handle.
    auto close = [handle] {
        if (TechPanelScript* s = handle.Get()) s->ClosePenelClicked();
    };
    // A press beside the panel closes it, as the close button does.
    panel->FindChild("Backdrop")->GetComponent<engine::ui::Backdrop>()->onPressed.AddListener(close);

    Label* title = Style::Title(panel, "Title", Localization::Get("TechPanelTitle", "Technologies"));
    Style::RectOf(title->Owner())->Place(TopLeft, TopLeft, {40.0f, -24.0f}, {800.0f, Style::ControlHeight});
    auto* closeButton = Style::MakeButton(panel, "Close", Localization::Get("TechPanelClose", "Close"), close);
    Style::RectOf(closeButton->Owner())->Place(TopRight, TopRight, {-40.0f, -24.0f}, {200.0f, Style::ControlHeight});

    auto* view = Style::MakeScrollView(panel, "ScrollView", {1376.0f, 800.0f});
    // The view stands 32 above the panel's bottom and is 800 high, so its top is 936 - 832 = 104
    // below the panel's top, which leaves that strip to the title and the close button. Its 1376
    // units hold the rows of 1344.
    Style::RectOf(view->Owner())->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 32.0f}, {1376.0f, 800.0f});
    Object* content = view->Owner()->FindChild("Viewport/Content");
    // Both ends are included, and each whole number between them gets a row, so the enumeration
    // has to run without gaps from the first to the last. A technology added after Artillery gets
    // no row until the upper end is changed.
    for (int number = static_cast<int>(Technology::OldRuinsScav); number <= static_cast<int>(Technology::Artillery);
         ++number)
        BuildTechnologyEntry(content, number);
}

// ---- Dialog ----

constexpr Vector2 DialogSize{1120.0f, 600.0f};

// The caption stays empty here, under the name "ButtonText". The button is returned without a
// listener, so the caller has to attach one.
engine::ui::Button* DialogButton(Object* parent, const char* name, float x) {
    Object* o = Element(parent, name, BottomRight, BottomRight, {x, 32.0f}, {240.0f, 56.0f});
    auto* face = o->AddComponent<Image>(Style::ControlColour);
    face->SetOutline(Style::BorderColour, Style::BorderWidth);
    auto* button = o->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(face);
    Object* caption = engine::CreateObject("ButtonText", o);
    caption->AddComponent<UiRect>()->Stretch(Style::Grid * 2, 0.0f, Style::Grid * 2, 0.0f);
    auto* label = caption->AddComponent<Label>("", Style::BodySize, Style::TextColour);
    label->SetAlignment(engine::TextAlign::Centre);
    label->SetRaycastTarget(false);
    return button;
}

void BuildInformationPanel() {
    // Its own canvas over everything else: a dialog waits for its answer.
    Object* dialog = Style::Canvas("InformationPanel", UiLayers::Modal);
    auto* script = dialog->AddComponent<InfoPanelScript>();
    Style::MakeBackdrop(dialog);

    Object* frame = Style::Panel(dialog, "Frame", DialogSize);
    Style::RectOf(frame)->Place(Centre, Centre, {0.0f, 0.0f}, DialogSize);

    // Offsets in this dialog count from the middle of the screen: half of 1120 by 600 puts the
    // frame's left edge at -560 and its top at 300.
    const float left = -DialogSize.x * 0.5f;
    const float top = DialogSize.y * 0.5f;
    // A height of 536 is the frame's 600 less a margin of 32 above and below.
    Object* picture = Element(dialog, "Panel", Centre, {0.0f, 1.0f}, {left + 32.0f, top - 32.0f}, {400.0f, 536.0f});
    picture->AddComponent<Image>(engine::Color::White(), engine::Resources::LoadSprite("UI/PanelImgs/Start2"))
        ->SetRaycastTarget(false);

    // The text column starts at -560 + 32 + 400 + 40 = -88. Its width is 560 - 40 + 88 = 608,
    // which leaves 40 free at the frame's right edge.
    const float textLeft = left + 32.0f + 400.0f + 40.0f;
    const float textWidth = DialogSize.x * 0.5f - 40.0f - textLeft;
    Label* title = Text(dialog, "Title", "", Style::TitleSize, Style::HighlightColour, engine::TextAlign::Left, Centre,
                        TopLeft, {textLeft, top - 32.0f}, {textWidth, 48.0f});
    title->SetBold(true);
    // Runs from 212 down to -172. The buttons reach up to -300 + 32 + 56 = -212, so 40 units stay
    // free between them and the text.
    Label* body = Text(dialog, "MainText", "", Style::BodySize, Style::TextColour, engine::TextAlign::Left, Centre,
                       TopLeft, {textLeft, top - 88.0f}, {textWidth, 384.0f});
    body->SetVerticalAlign(Label::VerticalAlign::Top);

    // Despite its name this is a plain rectangle the size of the frame. The dialog object covers
    // the whole screen, so the buttons need this one to be anchored to the frame's corner.
    Object* buttons = engine::CreateObject("Canvas", dialog);
    buttons->AddComponent<UiRect>()->Place(Centre, Centre, {0.0f, 0.0f}, DialogSize);
    engine::Handle<InfoPanelScript> handle(script);
    DialogButton(buttons, "Button1", -40.0f)->onClick.AddListener([handle] {
        if (InfoPanelScript* s = handle.Get()) s->Button1Clicked();
    });
    // One button width and a gap of 16 to the left of the first button, at -296.
    DialogButton(buttons, "Button2", -40.0f - 240.0f - 16.0f)->onClick.AddListener([handle] {
        if (InfoPanelScript* s = handle.Get()) s->Button2Clicked();
    });
}

}  // namespace

void BuildGamePanels() {
    // The main bar and the technology control are part of the HUD; the technology panel
    // is modal, on a canvas of the same name (the game looks it up as
    // "Canvas/TechnologyPanel") over the map's panels and under the in-game menu.
    Object* canvas = Style::Canvas("Canvas", UiLayers::Hud);
    BuildMainBar(canvas);
    // Kept because the panel built next has no script of its own; its close handlers go to the one
    // on this button.
    TechPanelScript* script = BuildTechnologyButton(canvas);
    BuildTechnologyPanel(Style::Canvas("Canvas", UiLayers::Technology), script);
    BuildInformationPanel();
}
