#include "map/TextObject.h"

#include <utility>

TextObject::TextObject(engine::Object* object, std::string text, engine::Vector3 position, float maxLifetime)
    : Text(std::move(text)), Position(position), MaxLifetime(maxLifetime), obj(object) {}

void TextObject::Update(float dt) {
    Lifetime += dt;
    // Its scene may have gone without the text being removed; it still expires.
    if (engine::Object* o = obj.Get()) o->SetPosition({Position.x, Position.y + RiseSpeed * Lifetime, Position.z});
}

void TextObject::Destroy() {
    engine::Object* o = obj.Get();
    obj.Reset();
    if (!o) return;
    o->SetActive(false);
    engine::Destroy(o);
}
