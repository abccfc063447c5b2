#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/backend/OffscreenRenderBackend.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

// Pictures the tests draw go into the build folder, where a person can look at them
// after a run; the tests check the drawn pixels themselves.
inline std::string ScreenshotPath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TARNHOLLOW_TEST_OUTPUT_DIR) / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / name).string();
}

// Draws the frame, writes it and checks that a real picture reached the file.
inline void DrawAndSave(const std::string& name) {
    engine::ui::UiSystem::LayoutNow();
    const std::string file = ScreenshotPath(name);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    ASSERT_TRUE(engine::Renderer::DrawFrameAndSave(file)) << file;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
}

inline engine::OffscreenRenderBackend* OffscreenImage() {
    return dynamic_cast<engine::OffscreenRenderBackend*>(engine::Renderer::Backend());
}

// The last drawn pixel at a screen point (origin bottom left, as the UI's).
inline engine::OffscreenRenderBackend::Pixel PixelAt(engine::Vector2 at) {
    engine::OffscreenRenderBackend* image = OffscreenImage();
    return image ? image->At(static_cast<int>(at.x), static_cast<int>(at.y)) : engine::OffscreenRenderBackend::Pixel{};
}

inline engine::OffscreenRenderBackend::Pixel Opaque(engine::Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// A UI object's rectangle on the screen.
inline engine::Rect ScreenRectOf(engine::Object* o) {
    engine::ui::UiRect* rect = o ? engine::ui::UiRect::Of(o) : nullptr;
    return rect ? rect->CanvasBounds() : engine::Rect{};
}

// How far two pixels' colours lie apart (sum of the three channel differences).
inline int ColourDistance(engine::OffscreenRenderBackend::Pixel a, engine::OffscreenRenderBackend::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
