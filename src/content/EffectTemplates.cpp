// Templates of the map's passing effects: the winter cloud and the floating map text.
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "map/MapTextPlate.h"

namespace {

using engine::Object;

// One soft cloud picture, tinted a cold grey-blue so it reads as a passing shade on the
// snow and as a haze on darker ground. The clouds fade it in from nothing: it starts clear.
const bool cloudRegistered = engine::Resources::RegisterTemplate("Prefabs/map/Clouds1", [](Object& cloud) {
    cloud.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite("Map/Extra/cloud"), 0)
        ->SetColour({0.62f, 0.7f, 0.82f, 0.0f});
});

// A bold line in the world, drawn in front of everything on the map, units (at -3)
// included. Its own colour (off-white) is what a text without a type colour keeps; the
// plate behind it turns light under the dark type colours, so each reads on any ground.
const bool writingRegistered = engine::Resources::RegisterTemplate("Prefabs/Writing", [](Object& writing) {
    Object* canvas = engine::CreateObject("Canvas", &writing);
    canvas->SetLocalPosition({0.0f, 0.0f, -4.0f});
    Object* text = engine::CreateObject("Text", canvas);
    auto* label = text->AddComponent<engine::TextLabel>(
        "", 0.42f, engine::Color{0xec / 255.0f, 0xe6 / 255.0f, 0xd6 / 255.0f, 1.0f});
    label->SetBold(true);
    text->AddComponent<MapTextPlate>(0.2f);
});

}  // namespace
