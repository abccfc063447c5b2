/*
 * Puts short texts on the map and keeps them in one shared list until they expire. AddTextOnMap
 * has CreateNewTextOnMap shift the position by style, build the object, fill its label and look
 * for a line clear of the listed texts. Only then does the new text join the list, so the search
 * does not meet the text itself. Update ages the entries and drops the expired ones.
 */
#include "map/MapTexts.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/TextLabel.h"
#include "map/CommonAssets.h"
#include "map/MapTextPlate.h"

std::string MapTexts::WritingObject;
std::vector<TextObject> MapTexts::ActiveTexts;

namespace {
// Only the records are dropped here; unlike KillAll, this does not call Destroy on the objects.
const engine::StaticReset mapTextsReset([] {
    MapTexts::WritingObject.clear();
    MapTexts::ActiveTexts.clear();
});
}  // namespace

engine::Vector3 MapTexts::StartPosition(engine::Vector3 position, TextType type) {
    const float d = CommonAssets::HexDistance;
    // Materials and tech points move in opposite directions, so their starts lie 0.25 hex
    // distances apart on both axes when one cell yields both.
    switch (type) {
        case TextType::Materials:
            return {position.x - 0.15f * d, position.y - 0.15f * d, position.z};
        case TextType::TechPoints:
            return {position.x + 0.1f * d, position.y + 0.1f * d, position.z};
        default:
            return position;
    }
}

float MapTexts::HalfWidthOf(const engine::Object* text) {
    const engine::Object* label = text ? text->FindChild(LabelPath) : nullptr;
    const auto* plate = label ? label->GetComponent<MapTextPlate>() : nullptr;
    engine::Rect rect;
    // A missing object, label, plate or text ends as 0, which leaves FreeStart with SideReach as
    // the least reach.
    if (!plate || !plate->PlateRect(plate->CurrentPose(), rect)) return 0.0f;
    return rect.width * 0.5f;
}

engine::Vector3 MapTexts::FreeStart(engine::Vector3 start, float halfWidth) {
    // Several yields of one cell come in the same frame: each takes the line under the last.
    // A long line (a city's shortage) reaches over the next cell, so the reach sideways is
    // the two plates' half widths where that is more than a short text's.
    for (size_t tries = 0; tries <= ActiveTexts.size(); ++tries) {
        // Each pass checks the whole list again, since moving down a line can run into a text that
        // was clear before. The pass limit ends the search even when no line is free: with three
        // texts listed, start drops at most four lines.
        bool covered = false;
        for (const TextObject& text : ActiveTexts) {
            const float y = text.Position.y + TextObject::RiseSpeed * text.Lifetime;
            // Half widths of 1.0 and 0.8 give a reach of 1.8, while 0.5 and 0.5 give 1.0 and are
            // raised to 1.2.
            const float reach = std::max(SideReach, halfWidth + HalfWidthOf(text.obj.Get()));
            // The small tolerance lets a text exactly one line away count as free despite float
            // rounding.
            if (std::fabs(text.Position.x - start.x) < reach && std::fabs(y - start.y) < LineSpacing - 0.001f) {
                covered = true;
                break;
            }
        }
        if (!covered) break;
        start.y -= LineSpacing;
    }
    return start;
}

std::optional<engine::Color> MapTexts::ColourOf(TextType type) {
    switch (type) {
        case TextType::Materials:
            return engine::Color{0.8705883f, 0.7215686f, 0.5294118f, 1.0f};
        case TextType::CityMsg:
            return engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
        case TextType::Gold:
            return engine::Color{1.0f, 0.9215686f, 0.01568628f, 1.0f};
        case TextType::TechPoints:
            return engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        case TextType::Alloys:
            return engine::Color{0.6901961f, 0.7686275f, 0.8705883f, 1.0f};
        default:
            return std::nullopt;
    }
}

void MapTexts::AddTextOnMap(const std::string& text, engine::Vector3 position, TextType typr) {
    engine::Object* obj = CreateNewTextOnMap(text, position, typr);
    if (!obj) return;
    // The call above changed position by reference, so the record holds the place found and not
    // the one passed in.
    ActiveTexts.emplace_back(obj, text, position, TextLifetime);
}

engine::Object* MapTexts::CreateNewTextOnMap(const std::string& text, engine::Vector3& position, TextType clr) {
    if (WritingObject.empty()) WritingObject = TryLoad(TemplatePath);
    if (WritingObject.empty()) {
        engine::Log::Warning("WritingObject prefab not loaded, cannot add text.");
        return nullptr;
    }
    position = StartPosition(position, clr);
    engine::Object* obj = engine::Resources::Instantiate(WritingObject, position);
    if (!obj) return nullptr;

    engine::Object* textObject = obj->FindChild(LabelPath);
    auto* label = textObject ? textObject->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) {
        engine::Log::Warning("WritingObject prefab has no text component at Canvas/Text.");
        position = FreeStart(position);
        obj->SetPosition(position);
        return obj;
    }
    if (const auto colour = ColourOf(clr)) label->SetColour(*colour);
    label->SetText(text);
    // Its width is known once it holds its text: only then can it find a free line.
    position = FreeStart(position, HalfWidthOf(obj));
    obj->SetPosition(position);
    return obj;
}

std::string MapTexts::TryLoad(const std::string& path) {
    if (engine::Resources::HasTemplate(path)) return path;
    engine::Log::Warning("Prefab " + path + " not found in Resources.");
    return {};
}

void MapTexts::Update(float dt) {
    // From the end, so removing a text leaves the ones still to visit where they are.
    for (size_t i = ActiveTexts.size(); i-- > 0;) {
        TextObject& text = ActiveTexts[i];
        text.Update(dt);
        if (text.IsExpired()) {
            // Destroy needs the entry, and erase ends the reference to it, so this order matters.
            text.Destroy();
            ActiveTexts.erase(ActiveTexts.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void MapTexts::KillAll() {
    for (TextObject& text : ActiveTexts) text.Destroy();
    ActiveTexts.clear();
}
