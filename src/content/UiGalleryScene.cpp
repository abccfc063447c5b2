/*
 * Registers a demonstration scene whose builder makes its own camera, one canvas and one panel,
 * then fills the panel in two columns. The left column is stacked by a vertical list: Row makes a
 * captioned line and FillControl fits a control into the space beside the caption. The right
 * column is a scroll view that BuildingEntry fills from a fixed table. Most positions are set by
 * hand against the 1264 by 848 panel, so changing one size means checking its neighbours.
 */
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Style.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalList.h"

// Every kind of widget on one panel, to judge the look at a glance (and to try them by hand).
namespace {
using namespace engine;
using namespace engine::ui;

// A labelled row: the caption on the left, the control filling the rest.
Object* Row(Object* parent, const std::string& name, const std::string& caption) {
    // The caption takes the leftmost 160 of the row's 560 units. The control is not made here: the
    // caller parents it to the returned row, then passes it to FillControl.
    Object* row = Style::Group(parent, name, {560, Style::ControlHeight});
    Label* label = Style::Text(row, "Caption", caption, Style::BodySize, Style::TextColour);
    Style::RectOf(label->Owner())->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {160, Style::ControlHeight});
    return row;
}

// Stretches the control over its row, less the caption. In a 560 wide row the width becomes 560 -
// 176 = 384, and moving the centre right by 88 puts it from 176 to 560, which leaves 16 units
// after the 160 wide caption. Both numbers must change together: the shift is half of the width
// taken away.
void FillControl(Object* control) {
    UiRect* rect = Style::RectOf(control);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({-176, 0});
    rect->SetAnchoredPosition({88, 0});
}

// Each text is pinned to its own corner of the 520 by 96 box. The title covers 12 to 44 from the
// top and the bonus 44 to 84, so they meet without overlapping; a taller title would run into the
// bonus.
Object* BuildingEntry(Object* list, const std::string& name, const std::string& bonus, const std::string& workers) {
    Object* entry = Style::Group(list, name, {520, 96});
    entry->AddComponent<Image>(Style::ControlColour);
    Label* title = Style::Text(entry, "BuildingName", name, Style::BodySize, Style::TextColour);
    title->SetBold(true);
    Style::RectOf(title->Owner())->Place({0, 1}, {0, 1}, {16, -12}, {300, 32});
    Label* info = Style::Text(entry, "BuildingBonus", bonus, Style::SmallSize, Style::MutedTextColour);
    Style::RectOf(info->Owner())->Place({0, 0}, {0, 0}, {16, 12}, {320, 40});
    Label* count = Style::Text(entry, "BuildingWorkers", workers, Style::SmallSize, Style::HighlightColour, TextAlign::Right);
    Style::RectOf(count->Owner())->Place({1, 1}, {1, 1}, {-16, -12}, {140, 32});
    // The name is captured by copy because the callback outlives this call, while the reference
    // may point to a temporary string, as it does when the gallery passes its table's char
    // pointers.
    Button* destroy = Style::MakeButton(entry, "Destroy", "Destroy", [name] { Log::Info("Destroy " + name); });
    Style::RectOf(destroy->Owner())->Place({1, 0}, {1, 0}, {-16, 8}, {128, Style::ControlHeight - 8});
    if (Label* caption = destroy->Owner()->GetComponentInChildren<Label>()) caption->SetFontSize(Style::SmallSize);
    return entry;
}

void BuildGallery() {
    Object* cameraObject = CreateObject("Main Camera");
    cameraObject->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetMain(true);

    Object* canvas = Style::Canvas("Canvas");
    Object* panel = Style::Panel(canvas, "GalleryPanel", {1264, 848});

    Label* title = Style::Title(panel, "Title", "Interface gallery");
    Style::RectOf(title->Owner())->Place({0, 1}, {0, 1}, {40, -24}, {800, Style::ControlHeight});
    // The rule's final width comes from its anchors, which span the panel: 1264 - 80 = 1184. The
    // zero width given at creation is replaced by the size delta.
    Object* rule = Style::Group(panel, "Rule", {0, 2});
    Style::RectOf(rule)->SetAnchors({0, 1}, {1, 1});
    Style::RectOf(rule)->SetSizeDelta({-80, 2});
    Style::RectOf(rule)->SetAnchoredPosition({0, -88});
    rule->AddComponent<Image>(Style::BorderColour)->SetColour({Style::BorderColour.r, Style::BorderColour.g,
                                                                Style::BorderColour.b, 0.5f});

    // Left column: texts and controls, stacked by a list.
    Object* column = Style::Group(panel, "Controls", {560, 0});
    // The left column covers 40 to 600 across the panel and the right one 664 to 1224, which
    // leaves 64 units between them and a margin of 40 at both sides.
    Style::RectOf(column)->Place({0, 1}, {0, 1}, {40, -112}, {560, 0});
    VerticalList* stack = column->AddComponent<VerticalList>();
    stack->SetSpacing(16);
    stack->SetChildAlignment(TextAlign::Left);
    stack->SetControlsChildWidth(true);

    Style::Text(column, "English", "The quick brown fox jumps over the lazy dog.");
    Style::Text(column, "Polish", "Zażółć gęślą jaźń — pchnąć w tę łódź jeża.");
    Label* rich = Style::Text(column, "Rich",
                              "Gold <color=#e8c26a>+12</color>, food <color=#7cc47a>+5</color>, "
                              "happiness <color=#d9614c>-3</color>, <b>bold</b> and <size=17>small</size>",
                              Style::BodySize);
    Style::RectOf(rich->Owner())->SetHeight(40);
    Label* small = Style::Text(column, "Small", "Small print: discovered in 87.50%", Style::SmallSize,
                               Style::MutedTextColour);
    Style::RectOf(small->Owner())->SetHeight(24);

    Object* buttons = Style::Group(column, "Buttons", {560, Style::ControlHeight});
    Button* next = Style::MakeButton(buttons, "Continue", "Continue", [] { Log::Info("Continue"); });
    // Two halves of 272 in a 560 wide group leave a gap of 16. The second one is anchored and
    // pivoted on the right edge, so its offset stays zero; the toggles below use the same split.
    Style::RectOf(next->Owner())->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {272, Style::ControlHeight});
    Button* off = Style::MakeButton(buttons, "Locked", "Not available", {});
    off->SetInteractable(false);
    Style::RectOf(off->Owner())->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {272, Style::ControlHeight});

    Object* toggles = Style::Group(column, "Toggles", {560, Style::ControlHeight});
    Toggle* fullScreen = Style::MakeToggle(toggles, "fullScreen", "Full screen", true);
    Style::RectOf(fullScreen->Owner())->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {272, Style::ControlHeight});
    Toggle* slowCut = Style::MakeToggle(toggles, "SlowCut", "Slow cutting", false);
    Style::RectOf(slowCut->Owner())->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {272, Style::ControlHeight});

    Slider* volume = Style::MakeSlider(Row(column, "MusicSound", "Volume"), "VolumeSlider", 0, 1, 0.65f);
    FillControl(volume->Owner());
    Dropdown* difficulty =
        Style::MakeDropdown(Row(column, "Dificulty", "Difficulty"), "DifficultyDropdown", {"Easy", "Medium", "Hard"}, 1);
    FillControl(difficulty->Owner());
    InputField* name = Style::MakeInputField(Row(column, "CityName", "City name"), "A", "Name your city");
    // The sample has 16 characters, or 19 bytes in UTF-8, so it fits the limit of 24 set after it
    // by either count.
    name->SetTextWithoutNotify("Gródek nad Wisłą");
    name->SetCharacterLimit(24);
    FillControl(name->Owner());
    InputField* empty = Style::MakeInputField(Row(column, "UnitsCount", "Men"), "Count", "How many men?");
    empty->SetContentType(InputField::ContentType::IntegerNumber);
    FillControl(empty->Owner());

    // Right column: a scrolling list of building entries.
    Label* listTitle = Style::Text(panel, "ListTitle", "Buildings", Style::BodySize, Style::HighlightColour);
    listTitle->SetBold(true);
    Style::RectOf(listTitle->Owner())->Place({1, 1}, {1, 1}, {-40, -108}, {560, 32});
    // The height of 660 set by Place replaces the 672 given here. The list then ends 148 + 660 =
    // 808 below the panel's top, exactly where the hint begins, 40 above the bottom.
    ScrollView* scroll = Style::MakeScrollView(panel, "Scroll View", {560, 672}, "HereListOfBuildings");
    Style::RectOf(scroll->Owner())->Place({1, 1}, {1, 1}, {-40, -148}, {560, 660});
    // Relies on the scroll view's content carrying a VerticalList; the result is used without a
    // null check.
    scroll->Content()->Owner()->GetComponent<VerticalList>()->SetPadding({0, 0, 0, 0});
    struct Entry {
        const char* name;
        const char* bonus;
        const char* workers;
    };
    // Seven entries of 96 come to 672 even without spacing, more than the 660 of the view, so
    // there is something to scroll. An empty workers string leaves that corner blank.
    const Entry entries[] = {
        {"Town Center", "Food +2, gold +1 per turn", "20 / 20"}, {"Barracks", "Trains soldiers", "12 / 20"},
        {"Library", "Research +15%", "5 / 10"},                 {"Walls", "Defence +25%", ""},
        {"Granary", "Food storage +50", "8 / 10"},              {"Market", "Gold +10%", "0 / 10"},
        {"Workshop", "Materials +2", "3 / 10"},
    };
    for (const Entry& e : entries) BuildingEntry(scroll->Content()->Owner(), e.name, e.bonus, e.workers);

    Label* hint = Style::Text(panel, "Hint", "Drag or use the wheel to scroll the list.", Style::SmallSize,
                              Style::MutedTextColour, TextAlign::Right);
    Style::RectOf(hint->Owner())->Place({1, 0}, {1, 0}, {-40, 16}, {560, 24});
}

// The initialiser runs during static initialisation and hands over the builder; nothing is created
// until the builder is called.
const bool galleryRegistered = SceneManager::Register("UiGallery", BuildGallery);
}  // namespace
