#include "map/Clouds.h"

#include <algorithm>

#include "core/Game.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticState.h"
#include "engine/Time.h"
#include "map/CommonAssets.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"

namespace {

// Half the size of the cloud picture, and how far the camera may move after the logic
// of a frame before drawing it, in world units.
constexpr float PictureMargin = 1.0f;
constexpr float CameraMoveMargin = 1.5f;

struct ScreenCache {
    int64_t frame = -1;
    bool hasCamera = false;
    engine::Rect area;
};
ScreenCache screenCache;

const engine::StaticReset cloudsReset([] { screenCache = ScreenCache{}; });

}  // namespace

Clouds::Clouds(bool v, int index) : Visible(v), shownVisible(v) {
    stepsSinceShown = (index < 0 ? -index : index) % OffScreenRefresh;
    Load(index);
}

void Clouds::Load(int HexId) {
    const bool hasTemplate = engine::Resources::HasTemplate(TemplatePath);
    const float h = 0.4f * CommonAssets::HexDistance;
    HexDist = h;

    HexTileParent* cell = Game::GetHex(HexId);
    engine::Object* cellObject = nullptr;
    if (cell) {
        if (HexTile* tile = cell->hexTile.Get())
            cellObject = tile->Owner();
        else
            cellObject = cell->hexGameObject.Get();
    }
    const engine::Vector3 at = cellObject ? cellObject->Position() : HexTileParent::GetSpawnPosition(HexId);
    // The clouds hang under the cell's object, so they go with the cell.
    engine::Object* holder = cellObject ? cellObject : HexTileParent::MapHolder();
    const float x = at.x, y = at.y, z = at.z + CloudDepth;

    struct Placement {
        float time;
        engine::Vector3 placed, start, end;
    };
    const Placement placements[4] = {
        {0.0f, {x - h, y, z}, {x - h, y, z}, {x + h, y, z}},
        {35.0f, {x, y - h / 2, z}, {x - h, y - h / 2, z}, {x + h, y, z}},
        {35.0f, {x, y + h / 2, z}, {x - h, y + h / 2, z}, {x + h, y, z}},
        {70.0f, {x + h, y + h / 2, z}, {x - h, y + h / 2, z}, {x + h, y, z}},
    };
    clouds.reserve(clouds.size() + 4);
    for (const Placement& p : placements) {
        engine::Object* obj = hasTemplate ? engine::Resources::Instantiate(TemplatePath, p.placed, holder) : nullptr;
        clouds.emplace_back(p.time, p.placed, p.start, p.end, Speed, MaxAlpha, obj, Visible);
    }

    driftArea = {x - h - PictureMargin, y - h / 2 - PictureMargin, 2 * h + 2 * PictureMargin, h + 2 * PictureMargin};
}

void Clouds::Update(float dt, float terrainCoverage) {
    for (CloudSettings& cloud : clouds)
        if (cloud.hasObject) cloud.Step(dt);

    if (Visible != shownVisible) {
        shownVisible = Visible;
        for (CloudSettings& cloud : clouds)
            if (engine::Object* obj = cloud.hasObject ? cloud.cloudObj.Get() : nullptr) obj->SetActive(Visible);
        stepsSinceShown = OffScreenRefresh;
    }
    // Hidden clouds run on in numbers only.
    if (!Visible) return;
    if (++stepsSinceShown >= OffScreenRefresh || OnScreen()) {
        stepsSinceShown = 0;
        Show();
    }
}

void Clouds::Update1(CloudSettings& cloud, float dt) {
    if (!cloud.hasObject) return;
    engine::Object* obj = cloud.cloudObj.Get();
    if (obj && obj->ActiveSelf() != Visible) obj->SetActive(Visible);
    cloud.Step(dt);
    if (obj) {
        SetAlpha(obj, cloud.alpha);
        cloud.shownAlpha = cloud.alpha;
        obj->SetPosition(cloud.position);
        cloud.shownPosition = cloud.position;
    }
}

void Clouds::SetAlpha(engine::Object* obj, float alpha) {
    auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    engine::Color colour = renderer->GetColour();
    if (colour.a == alpha) return;
    colour.a = alpha;
    renderer->SetColour(colour);
}

void Clouds::Show() {
    for (CloudSettings& cloud : clouds) {
        engine::Object* obj = cloud.hasObject ? cloud.cloudObj.Get() : nullptr;
        if (!obj) continue;
        if (cloud.alpha != cloud.shownAlpha) {
            SetAlpha(obj, cloud.alpha);
            cloud.shownAlpha = cloud.alpha;
        }
        if (cloud.position != cloud.shownPosition) {
            obj->SetPosition(cloud.position);
            cloud.shownPosition = cloud.position;
        }
    }
}

bool Clouds::OnScreen() const {
    engine::Rect area;
    return !ScreenArea(area) || area.Overlaps(driftArea);
}

bool Clouds::ScreenArea(engine::Rect& area) {
    const int64_t frame = engine::Time::FrameCount();
    if (screenCache.frame != frame) {
        screenCache.frame = frame;
        const engine::Camera* camera = engine::Camera::Main();
        screenCache.hasCamera = camera != nullptr;
        if (camera) {
            engine::Rect seen = camera->ViewRectAt(CloudDepth);
            const float m = CameraMoveMargin;
            screenCache.area = {seen.x - m, seen.y - m, seen.width + 2 * m, seen.height + 2 * m};
        }
    }
    area = screenCache.area;
    return screenCache.hasCamera;
}
