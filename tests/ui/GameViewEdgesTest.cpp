/*
 * Draws the game off screen at four window sizes. One test takes a new game through both seasons,
 * three zooms and three panels and saves a picture of each view to be judged by eye. The other
 * compares the town's name plate with and without a selection marker, pixel by pixel. Both start a
 * small world, close the welcome dialog, change some state, step the app one frame and then draw.
 * The season flag and the game's own state are static, so the fixture clears up after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "map/HexTileParent.h"
#include "ui/CameraController.h"
#include "ui/EventParam.h"
#include "ui/HexPanel.h"
#include "ui/InfoPanelHelper.h"
#include "ui/InfoType.h"
#include "units/Unit.h"

namespace {

using Pixel = engine::OffscreenRenderBackend::Pixel;

struct ScreenSize {
    int width, height;
};

class GameViewEdgesTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The season flag outlives a test, so one that stopped at a failed ASSERT during winter would
    // hand winter to the next. The scenes are unloaded while the platform is still up, and the app
    // is reset last.
    void TearDown() override {
        Game::IsWinter = false;
        engine::SceneManager::UnloadEverything();
        engine::Platform::Shutdown();
        engine::App::ResetForTests();
    }
};

// A new game at every screen size, both seasons, at the closest, starting and farthest
// zoom, kept in the build folder to be looked at.
TEST_P(GameViewEdgesTest, NewGameViews) {
    const ScreenSize size = GetParam();
    // A fatal assertion inside a helper leaves only the helper. This wrapper ends the test as
    // well, so it doesn't go on without a world.
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld(0, size.width, size.height));
    // Sends the answer straight to the dialog's script instead of clicking its button. The next
    // assertion proves that the dialog no longer blocks the game.
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::GENERAL);  // the welcome
    ASSERT_FALSE(Game::IsGameBlockedByPanel());
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (bool winter : {false, true}) {
        SetSeasonLook(winter);
        for (float zoom : {2.0f, 6.0f, 10.0f}) {
            camera->SetOrthographicSize(zoom);
            engine::App::Step(1.0f / 60.0f);
            // Winter at 1920 by 1080 and zoom 6 gives "view-1920x1080-winter-6.png". int() cuts
            // the fraction, so zooms 2.0 and 2.5 would get the same name; keep the zooms whole.
            const std::string name = "view-" + std::to_string(size.width) + "x" + std::to_string(size.height) + "-" +
                                     (winter ? "winter" : "summer") + "-" + std::to_string(int(zoom)) + ".png";
            SCOPED_TRACE(name);
            ASSERT_NO_FATAL_FAILURE(DrawAndSave(name));
        }
    }
    // The loops end in winter at zoom 10, so the panel pictures first go back to summer at zoom 6.
    SetSeasonLook(false);
    camera->SetOrthographicSize(6.0f);
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    Game::ClieckedOnCity(city);
    engine::App::Step(1.0f / 60.0f);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("view-" + tag + "-city-panel.png"));
    Game::CloseCityMenuClicked();
    engine::App::Step(1.0f / 60.0f);
    HexPanel::ShowTileDetails(city->HexId, true);
    engine::App::Step(1.0f / 60.0f);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("view-" + tag + "-tile-panel.png"));
    Game::SetSelectedUnit(0, false);
    engine::App::Step(1.0f / 60.0f);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("view-" + tag + "-unit-panel.png"));
}

// The scout selected in its town at the start, and the town's cell marked as selected, at
// every zoom: neither marker touches the town's name plate (the plate's pixels are those
// of the same frame without the marker).
TEST_P(GameViewEdgesTest, SelectionMarkersLeaveTheTownsNamePlate) {
    const ScreenSize size = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld(0, size.width, size.height));
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::GENERAL);  // the welcome
    ASSERT_FALSE(Game::IsGameBlockedByPanel());
    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    Unit* scout = Game::myPlayer->GetUnit(0);
    ASSERT_TRUE(city && scout);
    // The ring can only come near the plate if the scout stands on the town's own tile. Elsewhere
    // the comparison would pass without testing anything.
    ASSERT_EQ(scout->UnitOnHex, city->HexId);
    Game::SetSelectedUnit(0, false);
    engine::App::Step(1.0f / 60.0f);
    engine::Object* ring = scout->SelectedMarker.Get();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->ActiveInHierarchy());
    HexTileParent* centre = Game::GetHex(city->HexId);
    // From here both markers are on. Each comparison hides just one of them, so a difference
    // points to that one.
    centre->ShowSelectSmall(true);
    engine::Object* cellMarker = centre->SelectSmall.Get();
    ASSERT_NE(cellMarker, nullptr);
    ASSERT_TRUE(cellMarker->ActiveInHierarchy());
    engine::Object* plate = city->Owner()->FindChild("Square");
    ASSERT_NE(plate, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    struct Marker {
        const char* name;
        engine::Object* object;
    };
    for (const Marker& marker : {Marker{"unit-ring", ring}, Marker{"cell-marker", cellMarker}})
        for (float zoom : {2.0f, 6.0f, 10.0f}) {
            SCOPED_TRACE(std::string(marker.name) + " at " + std::to_string(zoom));
            camera->SetOrthographicSize(zoom);
            // Centres on the plate again after the zoom has changed, before the frame that is
            // measured, so that the rectangle worked out below lies within the picture.
            CameraController::MoveCameraToTr(plate->Position(), true);
            engine::App::Step(1.0f / 60.0f);
            // The plate: 1.9 by 0.4 world units about its centre.
            const engine::Vector3 c = plate->Position();
            const engine::Vector3 a = camera->WorldToScreen({c.x - 0.95f, c.y - 0.2f, c.z});
            const engine::Vector3 b = camera->WorldToScreen({c.x + 0.95f, c.y + 0.2f, c.z});
            // min and max make the order of the two corners irrelevant, whichever way the screen's
            // y axis runs. The rectangle is then drawn in so that border pixels, only partly
            // plate, are left out: x from 100.4 to 180.7 gives columns 101 to 179.
            const int x0 = int(std::min(a.x, b.x)) + 1, x1 = int(std::max(a.x, b.x)) - 1;
            const int y0 = int(std::min(a.y, b.y)) + 1, y1 = int(std::max(a.y, b.y)) - 1;
            // Draws first and then reads the picture just drawn, row by row, so the same index
            // means the same pixel in two grabs. It uses EXPECT because the ASSERT macros can't be
            // used in a function that returns a value.
            auto grab = [&](const std::string& name) {
                std::vector<Pixel> pixels;
                EXPECT_NO_FATAL_FAILURE(DrawAndSave(name));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) pixels.push_back(OffscreenImage()->At(x, y));
                return pixels;
            };
            const std::string tag =
                std::string(marker.name) + "-" + std::to_string(size.width) + "-" + std::to_string(int(zoom));
            // A first frame at the new view settles the map's cached pictures.
            ASSERT_NO_FATAL_FAILURE(DrawAndSave("plate-" + tag + "-first.png"));
            const std::vector<Pixel> with = grab("plate-" + tag + ".png");
            // The app is not stepped between the two grabs, so the marker is the one thing
            // switched between them. It is put back on below because the next zoom uses it again.
            marker.object->SetActive(false);
            const std::vector<Pixel> without = grab("plate-" + tag + "-without.png");
            marker.object->SetActive(true);
            // Without this an empty rectangle would give no changed pixels and pass.
            ASSERT_GT(with.size(), 50u);
            int changed = 0;
            // A colour distance of up to 12 counts as unchanged. Beyond that, a single pixel fails
            // the test.
            for (size_t i = 0; i < with.size(); ++i) changed += ColourDistance(with[i], without[i]) > 12 ? 1 : 0;
            EXPECT_EQ(changed, 0) << "of " << with.size() << " plate pixels";
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameViewEdgesTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1280, 720}, ScreenSize{2560, 1440},
                                           ScreenSize{1024, 600}),
                         [](const ::testing::TestParamInfo<ScreenSize>& param) {
                             // Test name suffixes may not hold spaces or punctuation, hence the
                             // letter x between the numbers, as in "1920x1080".
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
