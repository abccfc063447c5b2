/*
 * Builds the pause menu as one full-screen panel with a backdrop and three pages: the main
 * choices, the save slots and the options. Buttons that leave the menu call the Game component,
 * found at the moment of the press; the others call the GameMenuPanel component on the panel,
 * which handles page changes, saving and the options. That component is added before the pages,
 * because their listeners capture its pointer. No page is hidden here, so showing one at a time is
 * left to the component.
 */
#include "content/GameMenuScreen.h"

#include <functional>
#include <string>

#include "core/Game.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Style.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "map/CommonAssets.h"
#include "ui/GameMenuPanel.h"
#include "ui/Localization.h"
#include "content/UiLayers.h"

namespace {

using engine::Object;
using engine::ui::Label;
using engine::ui::Style;

constexpr float PageWidth = 720.0f;
constexpr float PageHeight = 640.0f;

// Gives the first Game component on an object named "Game", or null when there is none, so callers
// test the result before use.
Game* FindGame() {
    for (Object* o : engine::FindAllNamed("Game"))
        if (Game* game = o->GetComponent<Game>()) return game;
    return nullptr;
}

// The heading hangs 32 units below the page's top edge and is 80 units narrower than the page,
// which leaves 40 at each side.
Object* Page(Object* parent, const char* name, const std::string& title) {
    Object* page = Style::Panel(parent, name, {PageWidth, PageHeight});
    Label* heading = Style::Title(page, "Title", title);
    heading->SetAlignment(engine::TextAlign::Centre);
    Style::RectOf(heading->Owner())->Place({0.5f, 1}, {0.5f, 1}, {0, -32}, {PageWidth - 80, Style::ControlHeight});
    return page;
}

// The offset y runs from the page's top edge to the button's top edge, so it is negative. The
// callers step by 96 and the buttons are 72 high, which leaves gaps of 24.
void PageButton(Object* page, const char* name, const std::string& caption, float y, std::function<void()> onClick) {
    engine::ui::Button* button = Style::MakeButton(page, name, caption, std::move(onClick));
    Style::RectOf(button->Owner())->Place({0.5f, 1}, {0.5f, 1}, {0, y}, {400, 72});
}

// The offset x runs from the page's middle to the button's middle. At -152 and 152, two buttons
// 264 wide end at -20 and begin at 20, a gap of 40.
void BottomButton(Object* page, const char* name, const std::string& caption, float x, std::function<void()> onClick) {
    engine::ui::Button* button = Style::MakeButton(page, name, caption, std::move(onClick));
    Style::RectOf(button->Owner())->Place({0.5f, 0}, {0.5f, 0}, {x, 40}, {264, 64});
}

void BuildMainPage(Object* panel, GameMenuPanel* menu) {
    Object* page = Page(panel, "Panel", Localization::Get("GameMenuTitle", "Game paused"));
    PageButton(page, "Continue", Localization::Get("MenuContinue", "Continue"), -136, [] {
        if (Game* game = FindGame()) game->Continue();
    });
    // The captured pointer is to the component on the panel that holds this page, so the button
    // and its target belong to the same object tree.
    PageButton(page, "Save", Localization::Get("MenuSave", "Save game"), -232, [menu] { menu->ShowSavePanel(); });
    PageButton(page, "Options", Localization::Get("MenuOptions", "Options"), -328, [menu] { menu->ShowOptionsPanel(); });
    PageButton(page, "MainMenu", Localization::Get("MenuMainMenu", "Main menu"), -424, [] {
        if (Game* game = FindGame()) game->MainMenu();
    });
}

void BuildSavePage(Object* panel, GameMenuPanel* menu) {
    Object* page = Page(panel, "SavePanel", Localization::Get("MenuSaveTitle", "Save the game"));
    // Four slots at a step of 80 take 320 units, from 120 to 440 below the top. The message
    // follows at 448 to 520, and the bottom buttons start at 640 - 104 = 536, so a fifth slot
    // would not fit without moving these.
    Object* slots = Style::Group(page, "Canvas", {PageWidth - 96, 4 * 80});
    Style::RectOf(slots)->Place({0.5f, 1}, {0.5f, 1}, {0, -120}, {PageWidth - 96, 4 * 80});
    for (int i = 0; i < 4; ++i) {
        // Object names count from 1 but the menu is given the index from 0: the third slot is
        // "Save3" and calls SetSaveSlotActive(2).
        engine::ui::Button* slot = Style::MakeButton(slots, "Save" + std::to_string(i + 1), "",
                                                     [menu, i] { menu->SetSaveSlotActive(i); });
        Object* slotObject = slot->Owner();
        Style::RectOf(slotObject)->Place({0.5f, 1}, {0.5f, 1}, {0, -80.0f * static_cast<float>(i)}, {PageWidth - 96, 64});
        // The button's own caption is switched off in favour of the child "t", which spans the
        // slot with a margin of 24 at each side.
        if (Object* caption = slotObject->FindChild("Text")) caption->SetActive(false);
        Label* t = Style::Text(slotObject, "t", "Save " + std::to_string(i + 1) + ": (empty)");
        Style::RectOf(t->Owner())->Stretch(24, 0, 24, 0);
    }
    // Why a save did not happen; hidden while saves go through.
    Label* message = Style::Text(page, "Message", "", Style::BodySize, Style::WarningColour, engine::TextAlign::Centre);
    // Wrapping lets a longer reason run over several lines within the 72 unit box instead of past
    // the page's edges.
    message->SetWrap(true);
    Style::RectOf(message->Owner())->Place({0.5f, 1}, {0.5f, 1}, {0, -448}, {PageWidth - 96, 72});
    message->Owner()->SetActive(false);
    BottomButton(page, "Back", Localization::Get("MenuBack", "Back"), -152, [menu] { menu->ShowMainPanel(); });
    BottomButton(page, "SaveButton", Localization::Get("MenuSave", "Save game"), 152, [menu] { menu->SaveClicked(); });
}

void BuildOptionsPage(Object* panel, GameMenuPanel* menu) {
    Object* page = Page(panel, "OptionsPanel", Localization::Get("MenuOptions", "Options"));
    // The two rows inside are 64 high and start at 0 and -88, so they use 152 of the group's 200
    // units.
    Object* options = Style::Group(page, "Options", {PageWidth - 96, 200});
    Style::RectOf(options)->Place({0.5f, 1}, {0.5f, 1}, {0, -120}, {PageWidth - 96, 200});

    Object* music = Style::Group(options, "MusicSound", {PageWidth - 96, 64});
    Style::RectOf(music)->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {PageWidth - 96, 64});
    Label* caption = Style::Text(music, "Caption", Localization::Get("MenuVolume", "Volume"));
    Style::RectOf(caption->Owner())->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {200, Style::ControlHeight});
    // Runs from 0 to 1 and starts at the volume in force when the menu is built. The listener is
    // added after that, so setting the start value does not reach OnVolumeChanged.
    engine::ui::Slider* volume = Style::MakeSlider(music, "VolumeSlider", 0, 1, CommonAssets::GAME_VOLUME);
    // The row is 624 wide; less 216 this gives 408, which leaves 16 units between the slider and
    // the 200 unit caption.
    Style::RectOf(volume->Owner())->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {PageWidth - 96 - 216, Style::ControlHeight});
    volume->onValueChanged.AddListener([menu](float) { menu->OnVolumeChanged(); });

    Object* fullScreen = Style::Group(options, "fullScreen", {PageWidth - 96, 64});
    Style::RectOf(fullScreen)->Place({0.5f, 1}, {0.5f, 1}, {0, -88}, {PageWidth - 96, 64});
    engine::ui::Toggle* toggle =
        Style::MakeToggle(fullScreen, "Toggle", Localization::Get("MenuFullScreen", "Full screen"), false);
    Style::RectOf(toggle->Owner())->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {PageWidth - 96, Style::ControlHeight});
    toggle->onValueChanged.AddListener([menu](bool) { menu->OnFullScreenChanged(); });

    BottomButton(page, "Cancel", Localization::Get("MenuCancel", "Cancel"), -152, [menu] { menu->CancelOptions(); });
    BottomButton(page, "Confirm", Localization::Get("MenuConfirm", "Confirm"), 152, [menu] { menu->ConfirmClicked(); });
}

}  // namespace

void BuildGameMenu() {
    // The menu's control belongs to the HUD (BuildGameHud); the panel is modal, over
    // everything but an open drop-down list.
    Object* canvas = Style::Canvas("GameMenuCanvas", UiLayers::Modal);

    Object* panel = Style::Group(canvas, "MainMenuPanel");
    Style::RectOf(panel)->Stretch();
    // The backdrop is made before the pages so that they lie over it.
    Style::MakeBackdrop(panel);
    GameMenuPanel* menu = panel->AddComponent<GameMenuPanel>();
    BuildMainPage(panel, menu);
    BuildSavePage(panel, menu);
    BuildOptionsPage(panel, menu);
}
