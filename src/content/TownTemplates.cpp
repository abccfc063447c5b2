// The player's town ("Prefabs/Miasta/Town1"): the town picture with its trees, the mood
// icons, the six road pieces toward the neighbours and the editable name under the town.
#include <string>

#include "cities/PlayerCity.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Object;
using engine::Vector3;

// The town's pictures are still layers of the map, drawn through the renderer's cached chunks.
engine::SpriteRenderer* Picture(Object& obj, const std::string& sprite, int order = 0) {
    auto* renderer = obj.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite(sprite), order);
    renderer->SetStillLayer(true);
    return renderer;
}

Object& Child(Object& parent, const char* name, Vector3 local = {}) {
    Object* child = engine::CreateObject(name, &parent);
    child->SetLocalPosition(local);
    return *child;
}

// The editable name: a small world canvas under the town, 100 canvas units a world unit.
void NameField(Object& town) {
    Object& square = Child(town, "Square", {0.0f, -0.98f, -0.06f});
    Object& canvasObject = Child(square, "Canvas");
    canvasObject.SetLocalScale({0.01f, 0.01f, 1.0f});
    canvasObject.AddComponent<engine::ui::UiCanvas>(engine::ui::UiCanvas::Mode::World);
    canvasObject.AddComponent<engine::ui::UiRect>()->SetSize({190.0f, 40.0f});

    Object& field = Child(canvasObject, "A");
    auto* rect = field.AddComponent<engine::ui::UiRect>();
    rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 40.0f});
    auto* background = field.AddComponent<engine::ui::Image>(engine::Color::FromHex("#1f2a33e6"));
    background->SetOutline(engine::Color::FromHex("#c9a45c"), 2.0f);
    auto* input = field.AddComponent<engine::ui::InputField>();
    input->SetTargetGraphic(background);
    input->SetCharacterLimit(0);

    Object& text = Child(field, "Text");
    text.AddComponent<engine::ui::UiRect>()->Stretch(8.0f, 2.0f, 8.0f, 2.0f);
    auto* label = text.AddComponent<engine::ui::Label>("", 24.0f, engine::Color::FromHex("#ece6d6"));
    label->SetBold(true);
    input->SetTextLabel(label);

    // The player's edit is taken when the field lets go of the keyboard.
    auto* city = town.GetComponent<PlayerCity>();
    engine::Handle<PlayerCity> cityHandle(city);
    input->onEndEdit.AddListener([cityHandle](const std::string&) {
        if (PlayerCity* c = cityHandle.Get()) c->NameChanged();
    });
}

void BuildTown(Object& town) {
    town.AddComponent<PlayerCity>();

    // Roads lie under the town, on the ground between the cell's features and the houses.
    const char* roads[6] = {"road0_UL", "road1_UR", "road2_R", "road3_DR", "road4_DL", "road5_L"};
    for (int k = 0; k < 6; ++k) {
        Object& road = Child(town, ("road" + std::to_string(k)).c_str(), {0.0f, 0.0f, -0.025f});
        Picture(road, std::string("Map/Extra/road/") + roads[k], 0);
    }

    Object& picture = Child(town, "Town", {0.0f, 0.1f, -0.03f});
    Picture(picture, "Map/buildings/town/styleTown", 2);
    Object& trees = Child(picture, "Tr1");
    struct Tree {
        float x, y, scale;
    };
    for (const Tree& t : {Tree{-0.85f, 0.55f, 0.45f}, Tree{0.9f, 0.5f, 0.4f}, Tree{0.95f, -0.35f, 0.35f}}) {
        Object& tree = Child(trees, "Tree", {t.x, t.y, 0.001f});
        tree.SetLocalScale({t.scale, t.scale, 1.0f});
        Picture(tree, "Map/tree/trees", 1);
    }

    Object& mood = Child(town, "Happy", {0.78f, 0.78f, -0.05f});
    for (const char* name : {"Happy1", "Happy2", "Happy3"})
        Picture(Child(mood, name), std::string("Map/Extra/mood/") + name, 3);

    NameField(town);
}

const bool townRegistered = engine::Resources::RegisterTemplate("Prefabs/Miasta/Town1", BuildTown);

}  // namespace
