#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

// Chooses a cell's fog look from its discovery and whether it is in sight.
class UncoverTileStrategy {
public:
    // visible0..visible4 are the cover's bands by discovery; visible5 goes to the
    // hidden cover while the dimmed cover shows.
    static std::shared_ptr<engine::Sprite> visible0, visible1, visible2, visible3, visible4, visible5;

    enum class Look {
        Dimmed,   // discovered, out of sight: the dimmed cover
        Band0,    // the cover with visible0 .. visible4
        Band1,
        Band2,
        Band3,
        Band4,
        Clear,    // no fog
    };
    static Look ChooseLook(float discoverPercentage, bool visible);

    static void UpdateUncover(engine::Object* cover, engine::Object* dimmedCover, float discoverPercentage, bool visible);

    // Cuts a cover's picture to its cell, so the translucent covers of neighbouring cells
    // meet edge to edge. The opaque cover of land never discovered reaches past the edges
    // as far as the grounds do (opaque, its overlap shows no line), so no ground shows
    // round it at the edge of the world.
    static void CutToCell(engine::SpriteRenderer& renderer, bool opaque);

private:
    static void LoadSprites();
};
