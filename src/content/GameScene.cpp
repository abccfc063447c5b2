#include "content/GameHud.h"
#include "core/Game.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/WinterMaker.h"
#include "map/WorldCreator.h"
#include "ui/CameraScript.h"

// The game scene: the controller with the world generator on one object, and the main
// camera with its sound sources. The HUD ("InGamePanel" with the next-turn control, the
// dial "TourToRotate" and the season labels "Seson", "Seson2") and the panels
// ("CityMenu", "MainMenuPanel", "GameOverPanel", "GameOverWinPanel", "InformationPanel")
// are added here by the screens that own them.

namespace {

void BuildMainCamera() {
    engine::Object* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(6.0f);
    cameraObject->AddComponent<engine::AudioSource>();
    cameraObject->AddComponent<CameraScript>();
    for (const char* name : {"sound2", "sound3", "sound4"})
        engine::CreateObject(name, cameraObject)->AddComponent<engine::AudioSource>();
}

void BuildGame() {
    engine::Object* game = engine::CreateObject("Game");
    game->AddComponent<WorldCreator>();
    game->AddComponent<Game>();
}

void BuildGameScene() {
    // Started straight from the program, with no menu to choose: a new medium world on
    // Medium. The main menu makes this choice once it exists.
    if (!CommonAssets::CreatingNewWorld && !CommonAssets::LoadGame && !engine::SceneManager::Has("MainMenu")) {
        CommonAssets::SetWorldSizeForMapSize(1);
        CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
        CommonAssets::CreatingNewWorld = true;
    }
    BuildMainCamera();
    BuildGame();
    BuildGameHud();
}

// For looking at the map's pictures before the first city can uncover its land: after
// the start-up it uncovers the first city's site and the land around it in every fog
// band, and gives the map the chosen season.
class MapPreview : public engine::Component {
public:
    explicit MapPreview(bool winterLook) : winter(winterLook) {}
    int FrameOrder() const override { return -999; }  // right after the controller

    void OnFrame() override {
        if (done) return;
        done = true;
        Game* game = Owner()->GetComponent<Game>();
        HexTileParent* site = game && game->Creator() ? Game::GetHex(game->Creator()->FindPlayerCityLocation()) : nullptr;
        if (!site) return;
        site->UncoverAllAround(1.0f);
        site->SetVisible(true);
        for (HexTileParent* hex : site->GetRoundHexes()) hex->SetVisible(true);
        // The second ring shows the partly discovered bands while in sight.
        const float bands[] = {0.1f, 0.3f, 0.5f, 0.75f, 0.95f, 0.0f};
        int band = 0;
        for (HexTileParent* hex : site->GetRoundHexes2()) {
            if (hex->GetDiscoverPercent() > 0.0f) continue;
            hex->SetMapCoverRate(bands[band++ % 6]);
            hex->SetVisible(true);
        }
        // Beyond it, land seen once and out of sight now: the dimmed cover.
        for (HexTileParent* near : site->GetRoundHexes2())
            for (HexTileParent* hex : near->GetRoundHexes())
                if (hex->GetDiscoverPercent() <= 0.0f) hex->SetMapCoverRate(0.2f);
        Game::IsWinter = winter;
        for (auto& hex : Game::myMapOfHexes) {
            WinterMaker::MakeTileWinter(*hex, winter);
            hex->UpdateVisibleMask();
        }
    }

private:
    bool winter;
    bool done = false;
};

void BuildPreview(bool winter) {
    BuildGameScene();
    for (engine::Object* o : engine::FindAllNamed("Game")) o->AddComponent<MapPreview>(winter);
}

const bool gameSceneRegistered = engine::SceneManager::Register("GameScene", BuildGameScene);
const bool previewRegistered = engine::SceneManager::Register("MapPreview", [] { BuildPreview(true); });
const bool summerPreviewRegistered = engine::SceneManager::Register("MapPreviewSummer", [] { BuildPreview(false); });

}  // namespace
