/*
 * Checks two small components: the storefront stub that keeps a single instance across scenes, and
 * the panel that the mouse wheel zooms between fixed limits.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "ui/SteamManager.h"
#include "ui/ZoomAndPan.h"

namespace {

class PlatformServicesTest : public EngineTest {};

TEST_F(PlatformServicesTest, OneStorefrontStubLivesAcrossScenesAndADuplicateRemovesItself) {
    engine::SceneManager::Register("First", [] { engine::CreateObject("Steam")->AddComponent<SteamManager>(); });
    engine::SceneManager::Register("Second", [] { engine::CreateObject("Steam")->AddComponent<SteamManager>(); });
    ASSERT_TRUE(engine::SceneManager::LoadNow("First"));
    SteamManager* first = SteamManager::s_instance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadNow("Second"));
    // Gives the duplicate from the second scene a frame to remove itself before the objects are
    // counted.
    engine::App::Step(0.016f);
    EXPECT_EQ(SteamManager::s_instance, first);
    EXPECT_EQ(engine::FindAllNamed("Steam").size(), 1u);

    engine::LogCapture log;
    SteamManager::EnsureSteamManagerExists();
    EXPECT_FALSE(SteamManager::IsInitialized);
    EXPECT_TRUE(log.Contains("[Steam] Steam disabled on this platform (Android)"));
}

TEST_F(PlatformServicesTest, WheelZoomsThePanelWithinItsLimits) {
    engine::Object* panel = engine::CreateObject("Panel");
    auto* zoom = panel->AddComponent<Tarnhollow::ZoomAndPan>();
    struct Step {
        float wheel;
        float scale;
    };
    // The scale carries over from step to step, adds a tenth of the wheel and stays within 1 and
    // 5: -3 would give 0.7 and is held at 1, 5 gives 1.5, 30 gives 4.5, 10 would give 5.5 and is
    // held at 5.
    const Step steps[] = {{0, 1}, {-3, 1}, {5, 1.5f}, {30, 4.5f}, {10, 5}, {-10, 4}, {-100, 1}};
    for (const Step& step : steps) {
        engine::Input::FeedWheel(step.wheel);
        zoom->OnFrame();
        EXPECT_NEAR(panel->LocalScale().x, step.scale, 1e-5f) << "wheel " << step.wheel;
        EXPECT_NEAR(panel->LocalScale().y, step.scale, 1e-5f);
        // Starts a new frame so that the next step sees only its own wheel movement.
        engine::Input::BeginFrame();
    }
}

}  // namespace
