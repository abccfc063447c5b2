#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "map/TextObject.h"

// The floating texts of the map: a short coloured line at a cell (a yield, a city's
// shortage) that rises and is removed after a second and a half.
class MapTexts {
public:
    // The style of a text: where it starts relative to the cell and its colour.
    enum class TextType { Default = 0, Materials = 1, CityMsg = 2, Gold = 3, TechPoints = 4, Alloys = 5 };

    // The text template by resource path, empty until it is loaded.
    static std::string WritingObject;
    static std::vector<TextObject> ActiveTexts;

    static void AddTextOnMap(const std::string& text, engine::Vector3 position, TextType typr);
    // Makes the text object; moves position by the type's offset. nullptr without a template.
    static engine::Object* CreateNewTextOnMap(const std::string& text, engine::Vector3& position, TextType clr);
    // The path when the template exists, else empty (with a warning).
    static std::string TryLoad(const std::string& path);
    // Every frame, from the game controller: lifts the texts and removes expired ones.
    static void Update(float dt);
    // Destroys every text (leaving the game for the main menu).
    static void KillAll();

    // Where a text of this type starts for a cell at position.
    static engine::Vector3 StartPosition(engine::Vector3 position, TextType type);
    // The start, moved down a line at a time while a text still showing covers it; halfWidth
    // is half the new text's plate, the width it reaches to either side.
    static engine::Vector3 FreeStart(engine::Vector3 start, float halfWidth = 0.0f);
    // Half the width of a text object's plate in the world; 0 without a plate or text.
    static float HalfWidthOf(const engine::Object* text);
    // The type's text colour; none for Default, which keeps the template's.
    static std::optional<engine::Color> ColourOf(TextType type);

    static constexpr const char* TemplatePath = "Prefabs/Writing";
    static constexpr const char* LabelPath = "Canvas/Text";
    static constexpr float TextLifetime = 1.5f;
    // Height of one line of map text with its plate, and how far apart two texts' centres
    // may lie sideways and still cover each other.
    static constexpr float LineSpacing = 0.55f;
    static constexpr float SideReach = 1.2f;
};
