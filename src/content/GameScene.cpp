#include "content/CityMenuScreen.h"
#include "content/GameHud.h"
#include "content/GameMenuScreen.h"
#include "content/GamePanels.h"
#include "content/NoticeArea.h"
#include "content/TilePanel.h"
#include "content/UnitPanels.h"
#include "core/Game.h"
#include "core/TourCalendar.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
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
    // Started straight from the program (--scene GameScene), with no menu to choose: a
    // new medium world on Medium.
    if (!CommonAssets::CreatingNewWorld && !CommonAssets::LoadGame && !CommonAssets::Continue) {
        CommonAssets::SetWorldSizeForMapSize(1);
        CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
        CommonAssets::CreatingNewWorld = true;
    }
    BuildMainCamera();
    BuildGame();
    BuildTilePanel();
    BuildUnitPanels();
    BuildGameHud();
    BuildGameMenu();
    BuildNoticeArea();
    BuildGamePanels();
    BuildCityMenu();
}

// The game scene in the season of the first summer minor turn, to look at the map's
// summer pictures (--scene GameSceneSummer). Only the season moves on: a whole turn
// change would also judge the game, and a map without opponents is already won.
class SummerLook : public engine::Component {
public:
    int FrameOrder() const override { return -999; }  // right after the controller's start-up

    void OnFrame() override {
        if (done) return;
        done = true;
        TourCalendar::Advance(Game::TourNumber, Game::MinorTourNumber);
        Game::IsWinter = TourCalendar::IsWinterMinorTour(Game::MinorTourNumber);
        for (auto& hex : Game::myMapOfHexes) WinterMaker::MakeTileWinter(*hex, Game::IsWinter);
        Game::UpdateSeasonTexts();
        if (Game* game = Owner()->GetComponent<Game>()) game->SetRotationToCurrentMinor();
    }

private:
    bool done = false;
};

void BuildSummerScene() {
    BuildGameScene();
    for (engine::Object* o : engine::FindAllNamed("Game"))
        if (o->GetComponent<Game>()) o->AddComponent<SummerLook>();
}

const bool gameSceneRegistered = engine::SceneManager::Register("GameScene", BuildGameScene);
const bool summerSceneRegistered = engine::SceneManager::Register("GameSceneSummer", BuildSummerScene);

}  // namespace
