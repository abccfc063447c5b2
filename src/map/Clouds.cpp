#include "map/Clouds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Game.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticState.h"
#include "map/CommonAssets.h"
#include "map/HexGrid.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"

namespace {

// Half the size of the cloud picture (1.5 x 0.9), rounded up, in world units.
constexpr float PictureMargin = 1.0f;

// Writes the clouds the camera sees after every other frame hook has had its turn at the
// camera, so none is drawn behind its motion.
class CloudsOnScreen : public engine::Component {
public:
    int FrameOrder() const override { return std::numeric_limits<int>::max(); }
    void OnFrame() override { Clouds::ShowOnScreen(); }
};

struct ClockList {
    std::vector<std::weak_ptr<CloudClock>> live;
    // The clock cells made now join, while it has not been stepped.
    std::weak_ptr<CloudClock> newest;
    engine::Handle<engine::Object> hook;
};
ClockList clocks;

const engine::StaticReset cloudsReset([] { clocks = ClockList{}; });

void MakeHook() {
    if (clocks.hook.Get()) return;
    engine::Object* hook = engine::CreateObject("CloudsOnScreen");
    hook->AddComponent<CloudsOnScreen>();
    clocks.hook = hook;
}

std::shared_ptr<CloudClock> Register(std::shared_ptr<CloudClock> clock) {
    clocks.live.push_back(clock);
    return clock;
}

// The four clouds of a cell relative to its centre: start time, where placed, where a run
// starts. All share the end point (h, 0).
struct Placement {
    float time;
    engine::Vector3 placed, start;
};
std::array<Placement, 4> Placements(float h) {
    return {{{0.0f, {-h, 0.0f, 0.0f}, {-h, 0.0f, 0.0f}},
             {35.0f, {0.0f, -h / 2, 0.0f}, {-h, -h / 2, 0.0f}},
             {35.0f, {0.0f, h / 2, 0.0f}, {-h, h / 2, 0.0f}},
             {70.0f, {h, h / 2, 0.0f}, {-h, h / 2, 0.0f}}}};
}

CloudSettings Motion(const Placement& p, float h) {
    return CloudSettings(p.time, p.placed, p.start, {h, 0.0f, 0.0f}, Clouds::Speed, Clouds::MaxAlpha, nullptr, true);
}

}  // namespace

// ---- The shared motion ----

CloudClock::CloudClock(float h)
    : hexDist(h),
      motion{Motion(Placements(h)[0], h), Motion(Placements(h)[1], h), Motion(Placements(h)[2], h),
             Motion(Placements(h)[3], h)} {}

void CloudClock::Step(float dt) {
    joinable = false;
    for (CloudSettings& cloud : motion) cloud.Step(dt);
    ++revision;
}

void Clouds::StepAll(float dt) {
    size_t kept = 0;
    for (size_t i = 0; i < clocks.live.size(); ++i) {
        if (std::shared_ptr<CloudClock> clock = clocks.live[i].lock()) {
            clock->Step(dt);
            if (kept != i) clocks.live[kept] = std::move(clocks.live[i]);
            ++kept;
        }
    }
    clocks.live.resize(kept);
    // The hook goes with its scene; clouds carried into another one find it again.
    if (kept > 0) MakeHook();
    ShowOnScreen();
}

void Clouds::ShowOnScreen() {
    const auto& cells = Game::myMapOfHexes;
    const HexGrid grid = HexTileParent::Grid();
    const int count = std::min(grid.Count(), static_cast<int>(cells.size()));
    const engine::Camera* camera = engine::Camera::Main();
    const float hd = CommonAssets::HexDistance;
    if (count <= 0) return;
    if (!camera || !(hd > 0.0f)) {
        // Nothing decides what is seen: every cell is.
        for (const auto& cell : cells)
            if (cell && cell->clouds) cell->clouds->ShowIfBehind();
        return;
    }
    // The rows and columns whose clouds can reach into the view: a cell's clouds drift
    // within h of its centre across and h/2 up and down, and their pictures reach beyond.
    // Even rows lie half a cell left of the column's odd-row place.
    const engine::Rect seen = camera->ViewRectAt(CloudDepth);
    if (!std::isfinite(seen.x) || !std::isfinite(seen.y) || !std::isfinite(seen.width) || !std::isfinite(seen.height))
        return;
    const float h = 0.4f * hd;
    const float reachX = h + PictureMargin;
    const float reachY = h / 2 + PictureMargin;
    const float rowStep = 0.75f * hd;
    auto clamped = [](float v, int last) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(last))); };
    const int firstRow = clamped(std::floor((seen.y - reachY) / rowStep), grid.Height - 1);
    const int lastRow = clamped(std::ceil((seen.y + seen.height + reachY) / rowStep), grid.Height - 1);
    const int firstCol = clamped(std::floor((seen.x - reachX) / hd), grid.Width - 1);
    const int lastCol = clamped(std::ceil((seen.x + seen.width + reachX + hd / 2) / hd), grid.Width - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            const int at = row * grid.Width + col;
            if (at >= count) break;
            HexTileParent* cell = cells[static_cast<size_t>(at)].get();
            if (cell && cell->clouds) cell->clouds->ShowIfBehind();
        }
    }
}

// ---- One cell ----

Clouds::Clouds(bool v, int index) : Visible(v), shownVisible(v) { Load(index); }

Clouds::~Clouds() = default;

void Clouds::Load(int HexId) {
    // A cell has one set of clouds.
    if (!clouds.empty()) return;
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
    origin = {at.x, at.y, at.z + CloudDepth};
    // Under a holder that is only moved (cells are neither turned nor scaled), a cloud's
    // place under it is its offset from the holder: no inverse transform per move.
    const engine::Vector3 holderScale = holder ? holder->LossyScale() : engine::Vector3{1, 1, 1};
    placeUnderHolder = holder && holder->Rotation() == 0.0f && holderScale == engine::Vector3{1, 1, 1};
    if (placeUnderHolder) localOrigin = origin - holder->Position();

    bool anyObject = false;
    clouds.reserve(4);
    for (const Placement& p : Placements(h)) {
        const engine::Vector3 placed = origin + p.placed;
        engine::Object* obj = hasTemplate ? engine::Resources::Instantiate(TemplatePath, placed, holder) : nullptr;
        anyObject = anyObject || obj;
        clouds.emplace_back(p.time, placed, origin + p.start, origin + engine::Vector3{h, 0.0f, 0.0f}, Speed, MaxAlpha,
                            obj, Visible);
    }
    // A cloud without an object stands still: no clock moves it.
    if (!anyObject) return;

    std::shared_ptr<CloudClock> newest = clocks.newest.lock();
    if (newest && newest->joinable && newest->hexDist == h) {
        clock = std::move(newest);
    } else {
        clock = Register(std::make_shared<CloudClock>(h));
        clocks.newest = clock;
    }
    MakeHook();
}

void Clouds::OwnClock() {
    if (!clock) return;
    if (clock.use_count() > 1) clock = Register(std::make_shared<CloudClock>(*clock));
    clock->joinable = false;
}

void Clouds::Update(float dt, float terrainCoverage) {
    OwnClock();
    for (size_t k = 0; k < clouds.size(); ++k) Update1(k, dt);
    if (clock) {
        ++clock->revision;
        shownRevision = clock->revision;
    }
    shownVisible = Visible;
    written = true;
}

void Clouds::Update1(size_t k, float dt) {
    if (k >= clouds.size() || !clock) return;
    CloudSettings& cloud = clouds[k];
    if (!cloud.hasObject) return;
    engine::Object* obj = cloud.cloudObj.Get();
    if (obj && obj->ActiveSelf() != Visible) obj->SetActive(Visible);
    clock->motion[k].Step(dt);
    Sync(k);
    if (!obj) return;
    if (cloud.alpha != cloud.shownAlpha) {
        SetAlpha(obj, cloud.alpha);
        cloud.shownAlpha = cloud.alpha;
    }
    if (cloud.position != cloud.shownPosition) Place(k, obj);
}

void Clouds::SetAlpha(engine::Object* obj, float alpha) {
    auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    engine::Color colour = renderer->GetColour();
    if (colour.a == alpha) return;
    colour.a = alpha;
    renderer->SetColour(colour);
}

void Clouds::SetVisible(bool visible) {
    Visible = visible;
    if (visible == shownVisible) return;
    shownVisible = visible;
    for (CloudSettings& cloud : clouds)
        if (engine::Object* obj = cloud.hasObject ? cloud.cloudObj.Get() : nullptr) obj->SetActive(visible);
    // Shown objects are where their motion has taken them from the first frame on.
    if (visible) Show();
}

const CloudSettings& Clouds::Cloud(size_t k) const {
    const CloudSettings& cloud = clouds.at(k);
    Sync(k);
    return cloud;
}

void Clouds::Sync(size_t k) const {
    CloudSettings& cloud = clouds[k];
    if (!clock || !cloud.hasObject || k >= clock->motion.size()) return;
    const CloudSettings& motion = clock->motion[k];
    cloud.time = motion.time;
    cloud.fullVisibleDistance = motion.fullVisibleDistance;
    cloud.LastDist = motion.LastDist;
    cloud.enterPoint = motion.enterPoint;
    cloud.maxDistance = motion.maxDistance;
    cloud.alpha = motion.alpha;
    cloud.position = origin + motion.position;
}

void Clouds::Place(size_t k, engine::Object* obj) {
    CloudSettings& cloud = clouds[k];
    if (placeUnderHolder && clock)
        obj->SetLocalPosition(localOrigin + clock->motion[k].position);
    else
        obj->SetPosition(cloud.position);
    cloud.shownPosition = cloud.position;
}

void Clouds::ShowIfBehind() {
    if (Visible != shownVisible) SetVisible(Visible);
    if (Visible && (!written || (clock && shownRevision != clock->revision))) Show();
}

void Clouds::Show() {
    for (size_t k = 0; k < clouds.size(); ++k) {
        CloudSettings& cloud = clouds[k];
        engine::Object* obj = cloud.hasObject ? cloud.cloudObj.Get() : nullptr;
        if (!obj) continue;
        Sync(k);
        if (cloud.alpha != cloud.shownAlpha) {
            SetAlpha(obj, cloud.alpha);
            cloud.shownAlpha = cloud.alpha;
        }
        if (cloud.position != cloud.shownPosition) Place(k, obj);
    }
    if (clock) shownRevision = clock->revision;
    written = true;
}
