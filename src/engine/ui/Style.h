#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/TextStyle.h"

namespace engine {
class Object;
}

namespace engine::ui {

class Backdrop;
class Button;
class Dropdown;
class InputField;
class Label;
class ScrollView;
class Slider;
class Toggle;
class UiRect;
class VerticalList;

// The game's one look, and builders that make styled UI objects in a line each. Sizes are
// reference pixels (1920 × 1080); everything sits on an 8-pixel grid and every control is
// at least 48 pixels tall. Each builder makes the object under parent, centred in it with
// a sensible size; place it with UiRect::Place or Stretch afterwards.
//
//   Object* canvas = Style::Canvas("Canvas");
//   Object* panel = Style::Panel(canvas, "CityMenu", {640, 720});
//   Style::Title(panel, "Title", "City");
//   Style::MakeButton(panel, "Close", "Close", [] { Game::CloseCityMenuClicked(); });
class Style {
public:
    // Palette.
    // Opaque: a panel must hide whatever lies under it (the map, another panel).
    static constexpr Color PanelColour{0x1f / 255.0f, 0x2a / 255.0f, 0x33 / 255.0f, 1.0f};
    static constexpr Color BorderColour{0xc9 / 255.0f, 0xa4 / 255.0f, 0x5c / 255.0f, 1.0f};
    static constexpr Color TextColour{0xec / 255.0f, 0xe6 / 255.0f, 0xd6 / 255.0f, 1.0f};
    static constexpr Color HighlightColour{0xe8 / 255.0f, 0xc2 / 255.0f, 0x6a / 255.0f, 1.0f};
    static constexpr Color GoodColour{0x7c / 255.0f, 0xc4 / 255.0f, 0x7a / 255.0f, 1.0f};
    static constexpr Color WarningColour{0xe3 / 255.0f, 0xa0 / 255.0f, 0x3a / 255.0f, 1.0f};
    static constexpr Color LossColour{0xd9 / 255.0f, 0x61 / 255.0f, 0x4c / 255.0f, 1.0f};
    // Controls: a face a little lighter than the panel, a well darker than it.
    static constexpr Color ControlColour{0x2e / 255.0f, 0x3d / 255.0f, 0x49 / 255.0f, 1.0f};
    static constexpr Color WellColour{0x14 / 255.0f, 0x1c / 255.0f, 0x22 / 255.0f, 1.0f};
    static constexpr Color SelectedColour{0x3d / 255.0f, 0x50 / 255.0f, 0x5e / 255.0f, 1.0f};
    static constexpr Color MutedTextColour{0xec / 255.0f, 0xe6 / 255.0f, 0xd6 / 255.0f, 0.5f};

    // Type sizes and spacing.
    static constexpr float TitleSize = 30.0f;
    static constexpr float BodySize = 22.0f;
    static constexpr float SmallSize = 17.0f;
    static constexpr float Grid = 8.0f;
    static constexpr float ControlHeight = 48.0f;
    static constexpr float BorderWidth = 2.0f;

    // A screen canvas at the root of the scene.
    static Object* Canvas(const std::string& name = "Canvas", int sortOrder = 0);
    // A canvas standing in the world at position; size in canvas units, worldPerUnit world
    // units per canvas unit (0.01: 100 canvas units a world unit, as sprites are drawn).
    static Object* WorldCanvas(const std::string& name, Object* parent, Vector3 position, Vector2 size,
                               float worldPerUnit = 0.01f);
    // A plain UI object with a rectangle (a group, a row).
    static Object* Group(Object* parent, const std::string& name, Vector2 size = {100, 100});
    // The dark slate panel with its warm border.
    static Object* Panel(Object* parent, const std::string& name, Vector2 size);
    // A full-screen veil that makes a panel modal: made as the panel's first child.
    static Backdrop* MakeBackdrop(Object* panel);
    // A modal panel: a veil over the screen that takes every press beside the panel, then
    // the panel's frame (child "Frame") over it; the panel's own content goes on top.
    static Object* ModalPanel(Object* parent, const std::string& name, Vector2 size);

    static Label* Text(Object* parent, const std::string& name, const std::string& text, float size = BodySize,
                       Color colour = TextColour, TextAlign align = TextAlign::Left);
    static Label* Title(Object* parent, const std::string& name, const std::string& text);

    // A button with its caption in the child "Text".
    static Button* MakeButton(Object* parent, const std::string& name, const std::string& caption,
                              std::function<void()> onClick);
    // A check box with a caption to its right (the caption in the child "Label").
    static Toggle* MakeToggle(Object* parent, const std::string& name, const std::string& caption, bool isOn = false);
    // A horizontal slider with the children "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider* MakeSlider(Object* parent, const std::string& name, float min = 0, float max = 1, float value = 0);
    // A drop-down with its caption in "Label" and an arrow.
    static Dropdown* MakeDropdown(Object* parent, const std::string& name, const std::vector<std::string>& options,
                                  int value = 0);
    // A one-line field with "Text Area/Text" and "Text Area/Placeholder".
    static InputField* MakeInputField(Object* parent, const std::string& name, const std::string& placeholder = "");
    // A scroll view "name/Viewport/contentName" whose content carries a VerticalList, with a
    // thin bar on the right.
    static ScrollView* MakeScrollView(Object* parent, const std::string& name, Vector2 size,
                                      const std::string& contentName = "Content");

    static UiRect* RectOf(Object* object);
};

}  // namespace engine::ui
