#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

// One floating map text: it rises from its start position and is removed once its
// lifetime has passed. It owns its scene object.
class TextObject {
public:
    std::string Text;
    engine::Vector3 Position;  // the start position
    float Lifetime = 0.0f;
    float MaxLifetime = 0.0f;
    engine::Handle<engine::Object> obj;

    TextObject(engine::Object* object, std::string text, engine::Vector3 position, float maxLifetime);

    // Ages the text and lifts its object: 0.5 world units a second.
    void Update(float dt);
    bool IsExpired() const { return Lifetime >= MaxLifetime; }
    // Hides and destroys the object.
    void Destroy();

    static constexpr float RiseSpeed = 0.5f;
};
