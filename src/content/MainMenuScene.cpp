/*
 * Builds the start menu: a camera, the display settings, the NewGame controller and one canvas
 * with the menu column, three panels on the right and a loading sign. The controller is created
 * before the canvas contents, because the buttons capture a pointer to it. Most texts are made
 * empty and filled through Localized, which ties them to a translation key, so that picking a
 * language can refresh them in place. The three right-hand panels share one position and none is
 * hidden here. The scene builder is registered under its name when the program starts.
 */
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/LocalisationService.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiRect.h"
#include "ui/LanguageChange.h"
#include "ui/Localization.h"
#include "ui/LocalizedText.h"
#include "ui/NewGame.h"
#include "ui/ResolutionManager.h"

// The "MainMenu" scene: the title and the menu column on the left, and on the right one
// of three panels (an empty one with a greeting, the new-game settings, the save slots).
namespace {

using engine::Object;
using engine::Vector2;
using engine::ui::Label;
using engine::ui::Style;

// Rows are 720 wide inside a panel of 880, which leaves 80 at each side.
constexpr float PanelWidth = 880.0f;
constexpr float PanelHeight = 640.0f;
constexpr float RowWidth = 720.0f;

// Keeps the widget's text (a label, a button's caption) in the running language: the
// menu switches language while it is on show.
template <class Widget>
Widget* Localized(Widget* widget, const char* key, const char* fallback) {
    // The component sits on the widget's own object and is refreshed at once, which is why callers
    // can create the widget with an empty text. The same widget is returned, so the call can wrap
    // the creation.
    widget->Owner()
        ->template AddComponent<LocalizedText>(std::vector<LocalizedText::Entry>{{key, fallback}})
        ->Refresh();
    return widget;
}

// The position of a name in the list is the id passed to ChangeLanguage, so the order of
// AvailableLocales has to be kept. With no locales the list still gets one entry, so the drop-down
// is not empty.
std::vector<std::string> LanguageOptions() {
    std::vector<std::string> names;
    for (const engine::Locale& locale : engine::LocalisationService::AvailableLocales()) names.push_back(locale.name);
    if (names.empty()) names.push_back("English");
    return names;
}

// The right-hand panel, centred in the space beside the menu column.
Object* SidePanel(Object* canvas, const char* name, const char* titleKey, const char* titleFallback) {
    // The three panels made through here lie on the same spot, 240 right of the middle. On a
    // canvas 1920 wide, for example, they cover 760 to 1640, clear of the menu column, which ends
    // at 96 + 480 = 576.
    Object* panel = Style::Panel(canvas, name, {PanelWidth, PanelHeight});
    Style::RectOf(panel)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {240, -40}, {PanelWidth, PanelHeight});
    Label* heading = Localized(Style::Title(panel, "Title", ""), titleKey, titleFallback);
    Style::RectOf(heading->Owner())->Place({0, 1}, {0, 1}, {40, -32}, {PanelWidth - 80, Style::ControlHeight});
    return panel;
}

// A caption on the left and a drop-down filling the rest of the row; the row's name and
// the drop-down's name make the path the menu looks up.
engine::ui::Dropdown* DropdownRow(Object* parent, const char* rowName, const char* dropdownName,
                                  const LocalizedText::Entry& caption, const std::vector<LocalizedText::Entry>& options,
                                  int value, float y) {
    Object* row = Style::Group(parent, rowName, {RowWidth, Style::ControlHeight + 16});
    Style::RectOf(row)->Place({0.5f, 1}, {0.5f, 1}, {0, y}, {RowWidth, Style::ControlHeight + 16});
    Label* label = Localized(Style::Text(row, "Caption", ""), caption.first.c_str(), caption.second.c_str());
    Style::RectOf(label->Owner())->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {240, Style::ControlHeight});
    // The drop-down is made with the right number of empty options, and the LocalizedText below
    // supplies one entry for each, so the options change language too. The start value is an index
    // into the list.
    engine::ui::Dropdown* dropdown =
        Style::MakeDropdown(row, dropdownName, std::vector<std::string>(options.size()), value);
    dropdown->Owner()->AddComponent<LocalizedText>(options)->Refresh();
    // 720 - 256 = 464 units, which leaves 16 between the drop-down and the 240 unit caption.
    Style::RectOf(dropdown->Owner())->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {RowWidth - 256, Style::ControlHeight + 8});
    return dropdown;
}

// With x at -160 and 160 the 280 unit buttons end at -20 and begin at 20, a gap of 40. The text is
// set through the key, so the button is made without one.
engine::ui::Button* BottomButton(Object* panel, const char* name, const char* key, const char* fallback, float x,
                                 std::function<void()> onClick) {
    engine::ui::Button* button = Localized(Style::MakeButton(panel, name, "", std::move(onClick)), key, fallback);
    Style::RectOf(button->Owner())->Place({0.5f, 0}, {0.5f, 0}, {x, 40}, {280, 64});
    return button;
}

void BuildMenuColumn(Object* canvas, NewGame* menu) {
    Object* column = Style::Panel(canvas, "Panel", {480, 840});
    Style::RectOf(column)->Place({0, 0.5f}, {0, 0.5f}, {96, -40}, {480, 840});

    // The title is set directly and not through Localized, so it reads the same in every language.
    Label* title =
        Style::Text(column, "GameTitle", "Tarnhollow", 56.0f, Style::HighlightColour, engine::TextAlign::Centre);
    title->SetBold(true);
    Style::RectOf(title->Owner())->Place({0.5f, 1}, {0.5f, 1}, {0, -48}, {416, 80});
    Label* subtitle = Localized(
        Style::Text(column, "Subtitle", "", Style::BodySize, Style::MutedTextColour, engine::TextAlign::Centre),
        "MenuSubtitle", "After the cataclysm");
    Style::RectOf(subtitle->Owner())->Place({0.5f, 1}, {0.5f, 1}, {0, -128}, {416, 40});

    // Pairs each button's object name, translation key and fallback with the NewGame method it
    // calls, so another menu line needs only another row in the table.
    struct Entry {
        const char* name;
        const char* key;
        const char* fallback;
        void (NewGame::*call)();
    };
    const Entry entries[] = {
        {"NewGame", "MenuNewGame", "New game", &NewGame::ShowNewGameSettings},
        {"LoadGame", "MenuLoadGame", "Load game", &NewGame::LoadGameScene},
        {"Exit", "MenuExit", "Exit", &NewGame::ExitGame},
    };
    // Tops at -232, -328 and -424: a step of 96 with buttons 72 high leaves gaps of 24.
    float y = -232;
    for (const Entry& entry : entries) {
        engine::ui::Button* button =
            Localized(Style::MakeButton(column, entry.name, "", {}), entry.key, entry.fallback);
        // The method pointer is copied into the listener, because the table is local and is gone
        // by the time a button is pressed.
        button->onClick.AddListener([menu, call = entry.call] { (menu->*call)(); });
        Style::RectOf(button->Owner())->Place({0.5f, 1}, {0.5f, 1}, {0, y}, {384, 72});
        y -= 96;
    }

    Label* languageCaption =
        Localized(Style::Text(column, "LanguageCaption", "", Style::SmallSize, Style::MutedTextColour), "MenuLanguage",
                  "Language");
    Style::RectOf(languageCaption->Owner())->Place({0.5f, 0}, {0.5f, 0}, {0, 120}, {384, 32});
    // Locale names are shown as they come and are not translated, so this list needs no refresh
    // when the language changes.
    engine::ui::Dropdown* language =
        Style::MakeDropdown(column, "Language", LanguageOptions(), LanguageChange::GetCurrentLanguage());
    Style::RectOf(language->Owner())->Place({0.5f, 0}, {0.5f, 0}, {0, 48}, {384, 64});
    // The language must change before the refresh, or the texts would be read again in the old
    // one. The listener is added after the start value is set, so building the menu does not
    // trigger a change.
    language->onValueChanged.AddListener([](int id) {
        LanguageChange::ChangeLanguage(id);
        LocalizedText::RefreshAll();
    });
}

void BuildEmptyPanel(Object* canvas) {
    Object* panel = SidePanel(canvas, "PanelEmpty", "MenuWelcomeTitle", "Welcome, leader");
    Label* text = Localized(Style::Text(panel, "Text", "", Style::BodySize, Style::TextColour), "MenuWelcome",
                            "The old world lies in ruins. Found your city, send scouts into the fog, and drive the "
                            "bandits and spiders from the land.");
    // Wraps the greeting within the 800 unit box and starts it at the top, so a longer translation
    // grows downwards.
    text->SetWrap(true);
    text->SetVerticalAlign(Label::VerticalAlign::Top);
    Style::RectOf(text->Owner())->Place({0, 1}, {0, 1}, {40, -112}, {PanelWidth - 80, 200});
}

void BuildNewGamePanel(Object* canvas, NewGame* menu) {
    Object* panel = SidePanel(canvas, "NewGamePanel", "MenuNewGameTitle", "A new world");
    // The order of the options matters, since the choice is an index: 0 is small, 1 medium and 2
    // large. The list starts at small.
    DropdownRow(panel, "mapSize", "MapSizeDropdown", {"MenuMapSize", "Map size"},
                {{"MapSmall", "Small (30 x 30)"}, {"MapMedium", "Medium (50 x 45)"}, {"MapLarge", "Large (70 x 65)"}},
                0, -136);
    // Starts at index 1, which is Medium; putting an option in front would shift this start value.
    DropdownRow(panel, "Dificulty", "DifficultyDropdown", {"MenuDifficulty", "Difficulty"},
                {{"Easy", "Easy"}, {"Medium", "Medium"}, {"Hard", "Hard"}}, 1, -232);
    // Goes back to the greeting. The handles are read at the press, and a panel that is gone is
    // skipped, so the other one is still switched.
    BottomButton(panel, "Back", "MenuBack", "Back", -160, [menu] {
        if (Object* p = menu->newGamePanel.Get()) p->SetActive(false);
        if (Object* p = menu->emptyPanel.Get()) p->SetActive(true);
    });
    BottomButton(panel, "Begin", "MenuBegin", "Begin", 160, [menu] { menu->EnterGameScene(); });
}

void BuildLoadGamePanel(Object* canvas, NewGame* menu) {
    Object* panel = SidePanel(canvas, "LoadGamePanel", "MenuLoadTitle", "Saved games");
    Object* slots = Style::Group(panel, "Canvas", {RowWidth, 4 * 80});
    Style::RectOf(slots)->Place({0.5f, 1}, {0.5f, 1}, {0, -120}, {RowWidth, 4 * 80});
    // Names and labels count from 1 while LoadSelected gets the index from 0: the slot "Save1"
    // passes 0. A step of 80 with slots 64 high leaves gaps of 16, and four of them fill the
    // group's 320 units.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Save" + std::to_string(i + 1);
        engine::ui::Button* slot = Style::MakeButton(slots, name, "", [menu, i] { menu->LoadSelected(i); });
        Object* slotObject = slot->Owner();
        Style::RectOf(slotObject)->Place({0.5f, 1}, {0.5f, 1}, {0, -80.0f * static_cast<float>(i)}, {RowWidth, 64});
        // The slot's label is its own child "t", left-aligned like a list row.
        if (Object* caption = slotObject->FindChild("Text")) caption->SetActive(false);
        // A start text in the same form for each slot; it is set without a translation key, so a
        // language change leaves it alone.
        Label* t = Style::Text(slotObject, "t", "Save " + std::to_string(i + 1) + ": (empty)");
        Style::RectOf(t->Owner())->Stretch(24, 0, 24, 0);
    }
    // The same return to the greeting as on the new-game panel, only with the load panel's handle.
    BottomButton(panel, "Back", "MenuBack", "Back", -160, [menu] {
        if (Object* p = menu->LoadGamePanel.Get()) p->SetActive(false);
        if (Object* p = menu->emptyPanel.Get()) p->SetActive(true);
    });
    BottomButton(panel, "Load", "MenuLoad", "Load", 160, [menu] { menu->LoadClicked(); });
}

// The sign hangs in a group of its own, so it can be switched on and off while the group
// "placeholder" keeps its place. It is left visible here.
void BuildLoading(Object* canvas) {
    Object* placeholder = Style::Group(canvas, "placeholder", {480, 96});
    Style::RectOf(placeholder)->Place({0.5f, 0}, {0.5f, 0}, {240, 24}, {480, 96});
    Object* loading = Style::Panel(placeholder, "Loading", {480, 96});
    Label* text =
        Localized(Style::Text(loading, "Text", "", Style::TitleSize, Style::HighlightColour, engine::TextAlign::Centre),
                  "Loading", "Loading...");
    Style::RectOf(text->Owner())->Stretch();
}

void BuildMainMenu() {
    Object* cameraObject = engine::CreateObject("Main Camera");
    // Set back on the z axis, as the game scene's camera is, so that it is not in the plane of
    // objects at z 0.
    cameraObject->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->SetMain(true);
    cameraObject->AddComponent<engine::AudioSource>();

    // The window the program opened stays as it is; the display settings keep within it.
    Object* display = engine::CreateObject("ResolutionManager");
    // Passes on the size and mode the window has at this moment, so the settings start from the
    // real window and not from fixed numbers.
    display->AddComponent<ResolutionManager>(
        engine::Screen::Width(), engine::Screen::Height(),
        engine::Screen::IsFullScreen() ? engine::FullScreenMode::FullScreenWindow : engine::FullScreenMode::Windowed);

    Object* controller = engine::CreateObject("MainMenu");
    // The controller has an object of its own outside the canvas, so switching panels off does not
    // touch it.
    NewGame* menu = controller->AddComponent<NewGame>();

    Object* canvas = Style::Canvas("Canvas");
    // Made first so that the column and the panels lie over it; it takes no presses.
    Object* backdrop = Style::Group(canvas, "Background");
    Style::RectOf(backdrop)->Stretch();
    backdrop->AddComponent<engine::ui::Image>(engine::Color::FromHex("#101820"))->SetRaycastTarget(false);

    BuildMenuColumn(canvas, menu);
    BuildEmptyPanel(canvas);
    BuildNewGamePanel(canvas, menu);
    BuildLoadGamePanel(canvas, menu);
    BuildLoading(canvas);
}

// Registration happens while this constant is initialised, before the menu is asked for by name;
// the value itself is not read here.
const bool mainMenuRegistered = engine::SceneManager::Register("MainMenu", BuildMainMenu);

}  // namespace
