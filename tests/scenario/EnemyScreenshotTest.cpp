/*
 * Sets up a seeded small world on the offscreen platform, uncovers the ground round one bandit
 * camp and one spider nest, and saves a picture of both. It then proves that each place is really
 * visible by hiding its objects, drawing again and comparing pixels sampled round its cell in the
 * two pictures. The camera must be settled before the first picture, because the later comparisons
 * rely on the view staying still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotSupport.h"

#include "EngineTest.h"
#include "cities/CityBase.h"
#include "core/Game.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "ui/CameraController.h"
#include "ui/InfoPanelHelper.h"
#include "units/EnemyPlayerOnMap.h"
#include "units/EnemySpiders.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// A picture written into the build folder: a bandit camp and the spider nest nearest to
// it, with the fog lifted around both and their first units standing at home. Each camp
// is drawn where it stands: hiding it changes the picture there.
TEST(EnemyScreenshotTest, ACampAndANestOnTheMap) {
    engine::App::ResetForTests();
    engine::Log::SetQuiet(true);
    engine::PlatformOptions options;
    options.mode = engine::PlatformMode::Offscreen;
    ASSERT_TRUE(engine::Platform::Start(options)) << engine::Platform::Error();
    engine::Random::Seed(4242);
    // World size and the new-world flag are static settings, so they are in place before the scene
    // load that starts the game.
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::GENERAL);  // the welcome

    EnemyPlayerOnMap* bandits = MapEnemy::Bandits();
    EnemySpiders* spiders = MapEnemy::Spiders();
    // GetCity(0) is read on both sides below, so each opponent must exist and own at least one
    // place.
    ASSERT_TRUE(bandits && spiders && bandits->CityCount() > 0 && spiders->CityCount() > 0);
    const int camp = bandits->GetCity(0)->HexId;
    int nest = spiders->GetCity(0)->HexId;
    // The search starts from nest 0 and moves only to a strictly nearer one, so on a tie the
    // earlier nest stays chosen.
    for (int i = 1; i < spiders->CityCount(); ++i) {
        const int other = spiders->GetCity(i)->HexId;
        if (HexTileParent::EstimateHexDistanceOfTwoHexes(camp, other) < HexTileParent::EstimateHexDistanceOfTwoHexes(camp, nest))
            nest = other;
    }
    for (int centre : {camp, nest}) {
        HexTileParent* hex = Game::GetHex(centre);
        hex->SetMapCoverRate(1.0f);
        hex->SetVisible(true);
        for (HexTileParent* around : hex->GetRoundHexes2()) {
            around->SetMapCoverRate(1.0f);
            around->SetVisible(true);
        }
    }
    // Run after the cells are uncovered, so that enemy visibility is worked out from their new
    // state.
    MapEnemy::UpdateAllEnemyVisibility();
    const engine::Vector3 a = Game::GetHex(camp)->Position();
    const engine::Vector3 b = Game::GetHex(nest)->Position();
    // Aims midway between the two cells: x of 2 and 6 gives 4.
    CameraController::MoveCameraToTr({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z}, true);
    for (int i = 0; i < 5; ++i) engine::App::Step(1.0f / 60.0f);

    ASSERT_NO_FATAL_FAILURE(DrawAndSave("enemy-camp-and-nest.png"));

    auto screenOf = [](engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreen(world);
        return engine::Vector2{s.x, s.y};
    };
    // Samples a square of 11 by 11 points, 4 pixels apart, reaching 20 pixels each way from the
    // centre: 121 samples in a fixed order, so equal indexes in two boxes mean the same screen
    // point.
    auto box = [](engine::Vector2 at) {
        std::vector<engine::OffscreenRenderBackend::Pixel> samples;
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4) samples.push_back(PixelAt({at.x + dx, at.y + dy}));
        return samples;
    };
    struct Home {
        const char* what;
        CityBase* city;
    };
    // The nest has no city yet because only its cell index was kept; the loop below finds the city
    // by that index.
    for (const Home& home : {Home{"camp", bandits->GetCity(0)}, Home{"nest", nullptr}}) {
        CityBase* city = home.city;
        for (int i = 0; !city && i < spiders->CityCount(); ++i)
            if (spiders->GetCity(i)->HexId == nest) city = spiders->GetCity(i);
        ASSERT_NE(city, nullptr) << home.what;
        // The home and the figures of the units standing in it.
        std::vector<engine::Object*> drawn{city->Owner()};
        for (const auto& unit : city->mUnits)
            if (engine::Object* figure = unit->visibleUnit.Get()) drawn.push_back(figure);
        const engine::Vector2 at = screenOf(Game::GetHex(city->HexId)->Position());
        const auto shown = box(at);
        // The same frame without them: no time passes between the two pictures.
        for (engine::Object* o : drawn) o->SetActive(false);
        ASSERT_NO_FATAL_FAILURE(DrawAndSave(std::string("enemy-without-") + home.what + ".png"));
        const auto hidden = box(at);
        // Shown again before the next pass, so the nest is compared in a picture that still has
        // the camp.
        for (engine::Object* o : drawn) o->SetActive(true);
        int changed = 0;
        for (size_t k = 0; k < shown.size(); ++k) changed += ColourDistance(shown[k], hidden[k]) > 30 ? 1 : 0;
        // At least 11 of the 121 samples must change by more than 30, so a few stray pixels do not
        // count as a drawn place.
        EXPECT_GT(changed, 10) << "the " << home.what << " is not drawn where it stands";
    }
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
