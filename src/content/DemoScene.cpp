#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

// A tiny scene for checking the engine end to end: a camera, and a badge made from a
// template with a sprite and a world text under it.
namespace {
const bool badgeRegistered = engine::Resources::RegisterTemplate("Demo/Badge", [](engine::Object& root) {
    auto sprite = engine::Resources::LoadSprite("Demo/Badge");
    if (!sprite) engine::Log::Warning("Sprite Demo/Badge not found");
    root.AddComponent<engine::SpriteRenderer>(sprite);

    engine::Object* label = engine::CreateObject("Label", &root);
    label->SetLocalPosition({0.0f, -1.5f, -0.1f});
    label->AddComponent<engine::TextLabel>("Tarnhollow", 0.42f, engine::Color(0.91f, 0.76f, 0.42f));  // #e8c26a
});

const bool demoRegistered = engine::SceneManager::Register("Demo", [] {
    engine::Object* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->SetLocalPosition({0.0f, -0.25f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(2.25f);

    engine::Resources::Instantiate("Demo/Badge", {0.0f, 0.25f, 0.0f});
});
}  // namespace
