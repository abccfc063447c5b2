/*
 * Loads the Demo scene, checks that its badge has a sprite and a text label, then draws three
 * frames into an offscreen backend and samples the pixels. The scene checks come first, so a
 * missing asset is reported by itself and not as a wrong picture.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "EngineTest.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/backend/OffscreenRenderBackend.h"
#include "engine/backend/SdlTextRenderer.h"
#include "engine/backend/TextRenderer.h"

using namespace engine;

class DemoSceneTest : public EngineTest {
protected:
    void TearDown() override {
        // The backend and the text renderer are locals of the test body and are gone by now, so
        // the static pointers to them are cleared before the base teardown runs. This also covers
        // a test that an ASSERT ended early.
        Renderer::SetBackend(nullptr);
        TextRenderer::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(DemoSceneTest, BuildsFromItsTemplateAndDrawsOffscreen) {
    ASSERT_TRUE(Resources::HasTemplate("Demo/Badge"));
    ASSERT_TRUE(SceneManager::LoadNow("Demo"));
    ASSERT_NE(Camera::Main(), nullptr);
    Object* badge = Find("Badge");
    ASSERT_NE(badge, nullptr);
    auto* sprite = badge->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetSprite(), nullptr) << "assets/sprites/Demo/Badge.svg";
    Object* label = badge->FindChild("Label");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetComponent<TextLabel>(), nullptr);

    OffscreenRenderBackend backend(640, 360);
    ASSERT_TRUE(backend.IsReady());
    SdlTextRenderer text;
    ASSERT_TRUE(text.IsReady());
    TextRenderer::SetCurrent(&text);
    Renderer::SetBackend(&backend);
    App::SetDrawStage([] { Renderer::DrawFrame(); });
    for (int i = 0; i < 3; ++i) App::Step(1.0f / 60.0f);
    App::SetDrawStage({});

    EXPECT_EQ(Renderer::LastFrameStats().visible, 2u);
    std::set<std::tuple<int, int, int>> colours;
    int gold = 0;
    for (int y = 0; y < 360; y += 2)
        for (int x = 0; x < 640; x += 2) {
            auto p = backend.At(x, y);
            // Sixteen levels per channel, so slight shading does not count as a new colour.
            colours.insert({p.r / 16, p.g / 16, p.b / 16});
            // The title's gold, below the badge.
            if (y < 120 && p.r > 200 && p.g > 160 && p.b < 140) ++gold;
        }
    EXPECT_GE(colours.size(), 6u) << "the picture looks blank";
    EXPECT_GT(gold, 20) << "the world text is missing";
}
