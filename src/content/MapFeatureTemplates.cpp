// Templates of the cell features: forest pictures (seven tree groups shown by density,
// three joins toward forested neighbours) and the two kinds of ruins.
#include <string>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

namespace {

using engine::Object;
using engine::Vector3;

// Features are still layers of the map, drawn through the renderer's cached chunks.
engine::SpriteRenderer* Picture(Object& obj, const char* sprite, int order = 0) {
    auto* renderer = obj.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite(sprite), order);
    renderer->SetStillLayer(true);
    return renderer;
}

Object& Child(Object& parent, const char* name, Vector3 local = {}) {
    Object* child = engine::CreateObject(name, &parent);
    child->SetLocalPosition(local);
    return *child;
}

// Tree groups listed far (upper) first so nearer groups draw over them; scale shrinks
// the whole forest toward the cell centre (mountain forests leave room for the peaks).
void ForestPicture(Object& forest, float spread, float size) {
    struct Group {
        const char* name;
        float x, y;
    };
    static constexpr Group joins[3] = {{"Forest0", -0.68f, 1.10f}, {"Forest1", 0.68f, 1.10f}, {"Forest2", 1.34f, 0.10f}};
    for (const Group& join : joins) {
        Object& o = Child(forest, join.name, {join.x, join.y, 0});
        o.SetLocalScale({size, size, 1});
        Picture(o, "Map/tree/trees", 0);
    }
    static constexpr Group groups[7] = {{"T5", 0.40f, 0.72f},  {"T7", -0.52f, 0.60f}, {"T2", 0.84f, 0.24f},
                                        {"T3", 0.00f, 0.06f},  {"T1", -0.88f, 0.02f}, {"T6", 0.52f, -0.42f},
                                        {"T4", -0.46f, -0.48f}};
    Object& main = Child(forest, "Main");
    // The game looks the groups up as Main/T1..Main/T7; they are made in drawing order.
    for (const Group& group : groups) {
        Object& o = Child(main, group.name, {group.x * spread, group.y * spread, 0});
        o.SetLocalScale({size, size, 1});
        Picture(o, "Map/tree/trees", 1);
    }
}

const bool forestRegistered = engine::Resources::RegisterTemplate("Prefabs/MapFeatures/Forest", [](Object& forest) {
    ForestPicture(forest, 1.0f, 1.0f);
});

const bool mountainForestRegistered =
    engine::Resources::RegisterTemplate("Prefabs/MapFeatures/TreeOnMountains", [](Object& forest) {
        ForestPicture(forest, 1.05f, 0.75f);
    });

const bool ruins1Registered = engine::Resources::RegisterTemplate("Prefabs/MapFeatures/Ruins1", [](Object& ruins) {
    Picture(ruins, "Map/MapModyfications/rouins1");
});

const bool ruins2Registered = engine::Resources::RegisterTemplate("Prefabs/MapFeatures/Ruins2", [](Object& ruins) {
    Picture(ruins, "Map/buildings/nest/N1EmptySummer");
});

}  // namespace
