#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/SaveTestSupport.h"
#include "cities/CityTestSupport.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "map/CommonAssets.h"
#include "ui/CameraController.h"
#include "ui/LanguageChange.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

namespace {

// What a save must bring back of the running game.
struct GameState {
    int tour = 0;
    int minor = 0;
    bool winter = false;
    float food = 0.0f;
    std::vector<float> resources;
    std::vector<std::string> cities;
    std::vector<std::string> units;
    std::vector<int> visited;

    static GameState Now() {
        GameState s;
        s.tour = Game::TourNumber;
        s.minor = Game::MinorTourNumber;
        s.winter = Game::IsWinter;
        s.food = Game::GetFoodMultiplayer;
        const Player& player = *Game::myPlayer;
        for (CommonAssets::Resources r : {CommonAssets::BuildingMaterials, CommonAssets::TechPoints,
                                          CommonAssets::CulturePoints, CommonAssets::Alloys, CommonAssets::Gold})
            s.resources.push_back(player.GetResource(r));
        for (int i = 0; i < player.CityCount(); ++i) {
            const PlayerCity* city = Game::myPlayer->GetPlayerCity(i);
            s.cities.push_back(city->CityName + " at " + std::to_string(city->HexId) + " pop " +
                               std::to_string(city->Population) + " food " + std::to_string(city->FoodStored) +
                               " tiles " + std::to_string(city->mCityTiles.size()) + " buildings " +
                               std::to_string(city->mCityBuildings.size()));
        }
        for (const auto& unit : player.mUnits)
            s.units.push_back(std::to_string(static_cast<int>(unit->unitType)) + " on " + std::to_string(unit->UnitOnHex) +
                              " men " + std::to_string(unit->UnitCount) + " ap " + std::to_string(unit->ActionPoints) +
                              " home " + (unit->CityOwner.Get() ? "yes" : "no"));
        for (const auto& hex : Game::myMapOfHexes)
            if (hex->Visited) s.visited.push_back(hex->tileIndex);
        return s;
    }
    bool operator==(const GameState&) const = default;
};

}  // namespace

// The whole way through the menus by pointer: a new small world, two turns, a save in
// slot 2 from the in-game menu, back to the main menu, and that slot loaded again.
class MenuSaveLoadScenarioTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Log::SetQuiet(true);
        engine::Screen::SetSize(1920, 1080);
        engine::Random::Seed(5);
    }
    void TearDown() override {
        engine::Log::SetQuiet(false);
        SaveFolderTest::TearDown();
    }

    // Presses and releases the pointer on the middle of a shown control.
    void Click(const std::string& path) {
        engine::Object* control = engine::Find(path);
        ASSERT_NE(control, nullptr) << path;
        const engine::Rect r = engine::ui::UiRect::Of(control)->CanvasBounds();
        const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine::ScriptedInput input;
        input.Frame().MoveTo(at);
        input.Frame().PressAt(at);
        input.Frame().ReleaseAt(at);
        input.Frame();
        input.Play();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine::App::Step(1.0f / 60.0f);
    }
    // A world that got no camp or nest would be won at once: a stand-in keeps it going.
    void KeepGameGoing() {
        if (!MapEnemy::AnyEnemyOnMap()) MapEnemy::EnemyPlayer1 = std::make_shared<StandInOpponent>();
    }

};

TEST_F(MenuSaveLoadScenarioTest, NewWorldTwoTurnsSaveAndLoadSlotTwo) {
    ASSERT_TRUE(engine::SceneManager::LoadNow("MainMenu"));
    Steps(2);
    Click("Panel/NewGame");
    ASSERT_NE(engine::Find("NewGamePanel"), nullptr);
    Click("NewGamePanel/Begin");
    Steps(2);
    ASSERT_TRUE(Game::myPlayer);
    EXPECT_EQ(CommonAssets::WorldWidth, 30);
    EXPECT_EQ(CommonAssets::WorldHeight, 30);
    EXPECT_EQ(CommonAssets::Difficulty, CommonAssets::DifficultyLevel::Medium);
    KeepGameGoing();
    EXPECT_EQ(engine::Find("MainMenuPanel"), nullptr);
    // The welcome dialog first.
    if (engine::Find("InformationPanel")) Click("InformationPanel/Canvas/Button1");
    ASSERT_FALSE(Game::IsGameBlockedByPanel());
    EXPECT_NE(engine::Find("InGamePanel/NextTour"), nullptr);

    for (int turn = 1; turn <= 2; ++turn) {
        Click("InGamePanel/NextTour");
        int frames = 0;
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames++ < 3000) Steps(1);
        ASSERT_EQ(Game::GetTourNumber(), turn);
    }
    ASSERT_FALSE(Game::GAMEOver);
    const GameState saved = GameState::Now();

    Click("HudCanvas/MenuButton");
    ASSERT_TRUE(Game::isAnyPanelVisible);
    Click("MainMenuPanel/Panel/Save");
    Click("SavePanel/Canvas/Save2");
    Click("SavePanel/SaveButton");
    const std::string file = root + "/Saves/data1.json";
    ASSERT_TRUE(engine::Files::FileExists(file));
    EXPECT_NE(engine::Find("MainMenuPanel/Panel"), nullptr);  // back on the main page

    Click("MainMenuPanel/Panel/MainMenu");
    Steps(2);
    ASSERT_NE(engine::Find("PanelEmpty"), nullptr);
    Click("Panel/LoadGame");
    engine::Object* label = engine::Find("LoadGamePanel/Canvas/Save2/t");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::ui::Label>()->Text(), "Save 2: " + Game::SaveLoad.SData.lastSaveTime);
    EXPECT_EQ(engine::Find("LoadGamePanel/Canvas/Save1/t")->GetComponent<engine::ui::Label>()->Text(),
              "Save 1: (empty)");
    Click("LoadGamePanel/Canvas/Save2");
    Click("LoadGamePanel/Load");
    Steps(2);
    ASSERT_TRUE(Game::myPlayer);
    EXPECT_FALSE(CommonAssets::LoadGame);
    const GameState loaded = GameState::Now();
    EXPECT_EQ(loaded.tour, saved.tour);
    EXPECT_EQ(loaded.minor, saved.minor);
    EXPECT_EQ(loaded.winter, saved.winter);
    EXPECT_EQ(loaded.food, saved.food);
    EXPECT_EQ(loaded.resources, saved.resources);
    EXPECT_EQ(loaded.cities, saved.cities);
    EXPECT_EQ(loaded.units, saved.units);
    EXPECT_EQ(loaded.visited, saved.visited);
}

// Choosing an empty slot and pressing load leaves the menu where it was.
TEST_F(MenuSaveLoadScenarioTest, LoadingAnEmptySlotStaysInTheMenu) {
    ASSERT_TRUE(engine::SceneManager::LoadNow("MainMenu"));
    Steps(2);
    Click("Panel/LoadGame");
    Click("LoadGamePanel/Load");  // nothing chosen yet: nothing happens
    Click("LoadGamePanel/Canvas/Save3");
    engine::LogCapture log;
    Click("LoadGamePanel/Load");
    Steps(2);
    EXPECT_TRUE(log.Contains("Failed to load save file."));
    EXPECT_NE(engine::Find("LoadGamePanel"), nullptr);
    EXPECT_FALSE(CommonAssets::LoadGame);
}

// The save page says why a save did not happen and stays open, in the game's language:
// while the turn changes the save is refused, and a slot that cannot be written (here a
// folder stands where the file should go) is a failure, not a return to the main page.
TEST_F(MenuSaveLoadScenarioTest, TheSavePageTellsARefusedAndAFailedSave) {
    struct LanguageCase {
        int locale;
        std::string duringTurn;
        std::string failed;
    };
    const std::vector<LanguageCase> cases{
        {0, "The game cannot be saved while the turn changes.", "The game could not be saved."},
        {1, "Nie można zapisać gry podczas zmiany tury.", "Nie udało się zapisać gry."},
    };
    auto message = [] {
        engine::Object* line = engine::Find("SavePanel/Message");
        return line ? line->GetComponent<engine::ui::Label>()->Text() : std::string("<hidden>");
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(engine::SceneManager::LoadNow("MainMenu"));
        Steps(2);
        LanguageChange::ChangeLanguage(c.locale);
        Click("Panel/NewGame");
        Click("NewGamePanel/Begin");
        Steps(2);
        KeepGameGoing();
        if (engine::Find("InformationPanel")) Click("InformationPanel/Canvas/Button1");
        ASSERT_FALSE(Game::IsGameBlockedByPanel());

        // The turn change has begun: the opponents are moving.
        Click("InGamePanel/NextTour");
        ASSERT_TRUE(Game::IsDuringChangingTour());
        Click("HudCanvas/MenuButton");
        Click("MainMenuPanel/Panel/Save");
        EXPECT_EQ(message(), "<hidden>");
        Click("SavePanel/Canvas/Save1");
        Click("SavePanel/SaveButton");
        EXPECT_EQ(message(), c.duringTurn);
        EXPECT_FALSE(engine::Files::FileExists(root + "/Saves/data0.json"));
        EXPECT_EQ(engine::Find("MainMenuPanel/Panel"), nullptr);  // still on the save page

        // Back in the game the turn change ends; then the slot's file cannot be written.
        Click("SavePanel/Back");
        Click("MainMenuPanel/Panel/Continue");
        int frames = 0;
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames++ < 3000) Steps(1);
        ASSERT_FALSE(Game::IsDuringChangingTour());
        std::filesystem::create_directories(root + "/Saves/data0.json");
        Click("HudCanvas/MenuButton");
        Click("MainMenuPanel/Panel/Save");
        EXPECT_EQ(message(), "<hidden>");  // a new visit starts without the old line
        Click("SavePanel/Canvas/Save1");
        Click("SavePanel/SaveButton");
        EXPECT_EQ(message(), c.failed);
        EXPECT_EQ(engine::Find("MainMenuPanel/Panel"), nullptr);
        // Another slot saves and returns to the main page.
        Click("SavePanel/Canvas/Save2");
        Click("SavePanel/SaveButton");
        EXPECT_TRUE(engine::Files::FileExists(root + "/Saves/data1.json"));
        EXPECT_NE(engine::Find("MainMenuPanel/Panel"), nullptr);
        std::filesystem::remove_all(root + "/Saves");
        Click("MainMenuPanel/Panel/MainMenu");
        Steps(2);
    }
    LanguageChange::ChangeLanguage(0);
}

// Loading a saved game from the main menu: the first picture of the game scene already
// has the panels hidden that its start-up hides, so none of them flashes for a frame.
TEST_F(MenuSaveLoadScenarioTest, TheFirstPictureOfALoadedGameShowsNoPanelHiddenAFrameLater) {
    ASSERT_TRUE(engine::SceneManager::LoadNow("MainMenu"));
    Steps(2);
    Click("Panel/NewGame");
    Click("NewGamePanel/Begin");
    Steps(2);
    KeepGameGoing();
    if (engine::Find("InformationPanel")) Click("InformationPanel/Canvas/Button1");
    ASSERT_TRUE(Game::SaveLoad.SaveGame("data0"));
    Click("HudCanvas/MenuButton");
    Click("MainMenuPanel/Panel/MainMenu");
    Steps(2);

    const std::vector<std::string> panels{"CityMenu",      "TechnologyPanel", "MainMenuPanel",    "InformationPanel",
                                          "GameOverPanel", "GameOverWinPanel", "TileDetails",     "UnitPanel",
                                          "EnemyPanel",    "InformationText"};
    std::vector<std::vector<std::string>> pictures;  // the panels shown in each drawn frame of the game
    engine::App::SetDrawStage([&] {
        if (engine::SceneManager::CurrentName() != "GameScene") return;
        std::vector<std::string> shown;
        for (const std::string& name : panels)
            if (engine::Find(name)) shown.push_back(name);
        pictures.push_back(shown);
    });
    Click("Panel/LoadGame");
    Click("LoadGamePanel/Canvas/Save1");
    pictures.clear();
    Click("LoadGamePanel/Load");
    Steps(3);
    engine::App::SetDrawStage({});
    ASSERT_TRUE(Game::myPlayer);
    ASSERT_GE(pictures.size(), 2u);
    // The first picture of the game shows nothing the next one hides.
    const std::vector<std::string>& first = pictures.front();
    const std::vector<std::string>& second = pictures[1];
    for (const std::string& name : first)
        EXPECT_NE(std::find(second.begin(), second.end(), name), second.end()) << name << " flashes for a frame";
}
