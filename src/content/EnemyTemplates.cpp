// The opponents' places: the bandit camp ("Prefabs/Miasta/EnemyCamp1") with its picture
// and name, and the spider nest ("Prefabs/Miasta/SpiderNest"), whose look is the forest
// or ruins of its cell, with its name.
#include <string>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "map/MapTextPlate.h"
#include "units/EnemyCamp.h"
#include "units/SpiderNest.h"

namespace {

using engine::Object;
using engine::Vector3;

Object& Child(Object& parent, const char* name, Vector3 local = {}) {
    Object* child = engine::CreateObject(name, &parent);
    child->SetLocalPosition(local);
    return *child;
}

// The place's name under it, in the warm highlight of the map texts, on a dark plate so
// it reads on sand and snow alike.
void NameLabel(Object& place) {
    Object& label = Child(place, "CityName", {0.0f, -0.92f, -0.06f});
    auto* text = label.AddComponent<engine::TextLabel>("", 0.3f, engine::Color::FromHex("#e8c26a"));
    text->SetBold(true);
    label.AddComponent<MapTextPlate>();
}

void BuildCamp(Object& camp) {
    camp.AddComponent<EnemyCamp>();
    // The winter look swaps the sprite of "Town". It stands in the upper half of the cell, so
    // the garrison's figures at the centre leave the palisade and tents in sight.
    Object& picture = Child(camp, "Town", {0.0f, 0.5f, -0.03f});
    picture.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite("Map/buildings/barbarianCamp2_small"), 2)
        ->SetStillLayer(true);
    NameLabel(camp);
}

void BuildNest(Object& nest) {
    nest.AddComponent<SpiderNest>();
    NameLabel(nest);
}

const bool campRegistered = engine::Resources::RegisterTemplate("Prefabs/Miasta/EnemyCamp1", BuildCamp);
const bool nestRegistered = engine::Resources::RegisterTemplate("Prefabs/Miasta/SpiderNest", BuildNest);

}  // namespace
