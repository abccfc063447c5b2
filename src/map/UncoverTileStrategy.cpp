/*
 * Turns a cell's discovery and sight into the state of its two fog objects. UpdateUncover makes
 * sure the shared sprites are loaded, asks ChooseLook for a look, then switches the cover and the
 * dimmed cover so that at most one is active. Giving the cover a sprite also cuts it to the cell,
 * because opaque and translucent pictures need different outlines.
 */
#include "map/UncoverTileStrategy.h"

#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

std::shared_ptr<engine::Sprite> UncoverTileStrategy::visible0, UncoverTileStrategy::visible1,
    UncoverTileStrategy::visible2, UncoverTileStrategy::visible3, UncoverTileStrategy::visible4,
    UncoverTileStrategy::visible5;

namespace {
bool loaded = false;
}  // namespace

void UncoverTileStrategy::LoadSprites() {
    // Once per process, like every resource (a missing one leaves the cover without a sprite).
    if (loaded) return;
    // Set before the loads, so a missing sprite is not looked up again for each cell.
    loaded = true;
    visible0 = engine::Resources::LoadSprite("Map/MapCover/Covered");
    visible1 = engine::Resources::LoadSprite("Map/MapCover/Covered3");
    visible2 = engine::Resources::LoadSprite("Map/MapCover/Covered4");
    visible3 = engine::Resources::LoadSprite("Map/MapCover/Covered5");
    visible4 = engine::Resources::LoadSprite("Map/MapCover/Covered6");
    visible5 = engine::Resources::LoadSprite("Map/MapCover/Covered_all1");
}

UncoverTileStrategy::Look UncoverTileStrategy::ChooseLook(float d, bool visible) {
    // This test must come first: 0.5 out of sight is Dimmed, while 0.5 in sight falls through to
    // Band3. A discovery of 0 skips it and gives Band0 either way.
    if (d > 0.0f && !visible) return Look::Dimmed;
    if (d < 0.01f) return Look::Band0;
    if (d < 0.2f) return Look::Band1;
    if (d < 0.4f) return Look::Band2;
    if (d < 0.6f) return Look::Band3;
    if (d < 0.9f) return Look::Band4;
    return Look::Clear;
}

void UncoverTileStrategy::CutToCell(engine::SpriteRenderer& renderer, bool opaque) {
    // The cell's corners; translucent cuts place them on the grid's own lattice (half a
    // cell across, a quarter up), so two cells compute a shared corner alike. The grounds
    // reach 0.02 past the upright edges and 0.016 past the slanted ones: 1.5 % farther out
    // reaches past both.
    const float half = 1.37f, quarter = 0.685f;
    const float grow = opaque ? 1.015f : 1.0f;
    std::vector<engine::Vector2> corners = {{0.0f, 2 * quarter}, {half, quarter},         {half, -quarter},
                                            {0.0f, -2 * quarter}, {-half, -quarter}, {-half, quarter}};
    for (engine::Vector2& c : corners) c = {c.x * grow, c.y * grow};
    const engine::Vector2 snap = opaque ? engine::Vector2{} : engine::Vector2{half, quarter};
    // The snap needs no comparison of its own: opaque corners lie 1.5 % farther out, 1.39 instead
    // of 1.37 across, so equal corners mean the same kind of cut.
    if (renderer.Cut() != corners) renderer.SetCut(std::move(corners), snap);
}

void UncoverTileStrategy::UpdateUncover(engine::Object* cover, engine::Object* dimmedCover, float d, bool visible) {
    LoadSprites();
    auto setSprite = [cover](const std::shared_ptr<engine::Sprite>& sprite) {
        if (!cover) return;
        if (auto* renderer = cover->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetSprite(sprite);
            CutToCell(*renderer, sprite == visible0 || sprite == visible5);
        }
    };
    const Look look = ChooseLook(d, visible);
    if (look == Look::Dimmed) {
        if (dimmedCover) dimmedCover->SetActive(true);
        if (cover) cover->SetActive(false);
        setSprite(visible5);
        return;
    }
    if (cover) cover->SetActive(true);
    if (dimmedCover) dimmedCover->SetActive(false);
    switch (look) {
        case Look::Band0: setSprite(visible0); break;
        case Look::Band1: setSprite(visible1); break;
        case Look::Band2: setSprite(visible2); break;
        case Look::Band3: setSprite(visible3); break;
        case Look::Band4: setSprite(visible4); break;
        // Clear ends here with both covers inactive.
        default:
            if (cover) cover->SetActive(false);
            break;
    }
}
