#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Object;
class RenderBackend;
}  // namespace engine

namespace engine::ui {

class FocusHandler;
class Graphic;
class UiCanvas;
class UiRect;
struct UiDrawContext;

// Runs the UI: lays out every canvas, raycasts screen points into the UI, turns mouse and
// touch input into the widgets' pointer, drag and wheel events (App's UI stage), keeps the
// keyboard focus, and draws the screen canvases over the world (the renderer's overlay).
// The pointer system asks IsPointerOverUi first, so a press on the UI never reaches a
// world object under it.
class UiSystem {
public:
    // Hooks the UI into the frame, the pointer system and the renderer; canvases call it.
    static void Install();
    // The UI stage of the frame.
    static void Update();
    // Fits screen canvases to the screen, lays out vertical lists and places rectangles.
    static void LayoutNow();

    // Every raycast-target graphic under the screen point, front to back: screen canvases
    // (higher sort order first, then later siblings first), then world canvases near to far.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPosition);
    static Graphic* Raycast(Vector2 screenPosition);
    static bool IsPointerOverUi(Vector2 screenPosition);

    // A screen point in a canvas's space (itself on a screen canvas; the point on the
    // camera plane on a world canvas), and in a rectangle's own space.
    static Vector2 ScreenToCanvas(const UiCanvas* canvas, Vector2 screenPosition);
    static Vector2 ScreenToLocal(const UiRect& rect, Vector2 screenPosition);

    static FocusHandler* Focused();
    // Ends the old focus (its end of edit) before the new one begins; nullptr clears it.
    static void SetFocus(FocusHandler* handler);
    // Told when text entry starts and stops, so a touch device can show its keyboard.
    static void SetTextInputHook(std::function<void(bool active)> hook);

    // Draws the screen canvases (the renderer's overlay).
    static void Draw(RenderBackend& backend);
    // Draws one UI tree with a given mapping to the screen.
    static void DrawTree(Object* root, const UiDrawContext& context);

    // Screen pixels a press may move before it turns into a drag.
    static constexpr float DragThreshold = 10.0f;
};

}  // namespace engine::ui
