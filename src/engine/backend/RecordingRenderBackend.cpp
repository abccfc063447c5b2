/*
 * Turns drawing into data: each draw or clip request becomes a Call appended to one list, so the
 * list order is the drawing order. BeginFrame empties the list, which means a frame's calls stay
 * readable after EndFrame until the next frame begins. Geometry is stored as it was passed in,
 * while colours go through Clamped first.
 */
#include "engine/backend/RecordingRenderBackend.h"

#include "engine/Log.h"

namespace engine {

std::vector<RecordingRenderBackend::Call> RecordingRenderBackend::SpriteCalls() const {
    std::vector<Call> sprites;
    for (const Call& c : calls)
        if (c.kind == Kind::Sprite) sprites.push_back(c);
    return sprites;
}

void RecordingRenderBackend::BeginFrame(Color clear) {
    calls.clear();
    clearColour = Clamped(clear);
    ++framesBegun;
}

void RecordingRenderBackend::DrawSprite(const engine::Sprite& sprite, Vector2 centre, Vector2 size,
                                        float rotationDegrees, bool flipX, bool flipY, Color colour) {
    Call c;
    c.kind = Kind::Sprite;
    // Only the address is kept, so the sprite must still exist when a test follows this pointer.
    c.sprite = &sprite;
    c.centre = centre;
    c.size = size;
    c.rotation = rotationDegrees;
    c.flipX = flipX;
    c.flipY = flipY;
    c.colour = Clamped(colour);
    calls.push_back(c);
}

void RecordingRenderBackend::DrawSpriteRegion(const engine::Sprite& sprite, Rect source, Rect dest, Color colour) {
    Call c;
    c.kind = Kind::Region;
    c.sprite = &sprite;
    c.source = source;
    c.rect = dest;
    c.colour = Clamped(colour);
    calls.push_back(c);
}

void RecordingRenderBackend::FillRect(Rect rect, Color colour) {
    Call c;
    c.kind = Kind::Fill;
    c.rect = rect;
    c.colour = Clamped(colour);
    calls.push_back(c);
}

// The rectangle is recorded as asked for, not intersected with the clips already pushed, and pops
// are not matched against pushes.
void RecordingRenderBackend::PushClipRect(Rect rect) {
    Call c;
    c.kind = Kind::PushClip;
    c.rect = rect;
    calls.push_back(c);
}

void RecordingRenderBackend::PopClipRect() {
    Call c;
    c.kind = Kind::PopClip;
    calls.push_back(c);
}

bool RecordingRenderBackend::SaveScreenshot(const std::string& file) {
    Log::Error("No screenshot from a recording renderer: " + file);
    return false;
}

}  // namespace engine
