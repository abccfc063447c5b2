#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "core/Game.h"
#include "core/SaveManager.h"
#include "core/SaveTestSupport.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "cities/TechManager.h"
#include "engine/Json.h"
#include "engine/JsonDocument.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "scenario/SavedGameSupport.h"

namespace {

class SavedGamesScenarioTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::SetQuiet(false);
        SaveFolderTest::TearDown();
    }
    std::string Slot(const std::string& name) const { return root + "/Saves/" + name + ".json"; }
    std::vector<std::string> SavesFolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root + "/Saves"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static engine::Vector3 CameraAt() {
        engine::Camera* camera = engine::Camera::Main();
        return camera ? camera->Owner()->Position() : engine::Vector3{};
    }
};

}  // namespace

// A real save of every map size, and the same file as the older version wrote it (no
// fights counts), loads and rebuilds the game it came from.
TEST_F(SavedGamesScenarioTest, RealSavesOfEveryMapSizeAndTheOlderVersionLoad) {
    struct Case {
        int mapSize;
        int width;
        int height;
    };
    for (const Case& c : std::vector<Case>{{0, 30, 30}, {1, 50, 45}, {2, 70, 65}}) {
        SCOPED_TRACE(c.width);
        ASSERT_NO_FATAL_FAILURE(savedgame::StartNewWorld(c.mapSize, 11));
        ASSERT_GT(savedgame::RunTurnChange(20000), 0);
        const int cities = Game::myPlayer->CityCount();
        const size_t units = Game::myPlayer->mUnits.size();
        const int turn = Game::GetTourNumber();
        ASSERT_TRUE(Game::SaveLoad.SaveGame("data0"));

        std::string text, error;
        ASSERT_TRUE(engine::Files::ReadText(Slot("data0"), text, error)) << error;
        engine::Json::Value old;
        ASSERT_TRUE(engine::Json::Parse(text, old, error)) << error;
        old["Version"] = "0.2";
        for (auto& unit : old["PlayerUnits"]) unit.erase("FightsCount");
        ASSERT_TRUE(engine::Files::WriteTextAtomic(Slot("data1"), old.dump(4), error)) << error;

        for (const char* slot : {"data0", "data1"}) {
            SCOPED_TRACE(slot);
            ASSERT_NE(Game::SaveLoad.GetSaveTimestamp(slot), "");
            ASSERT_TRUE(Game::SaveLoad.LoadGame(slot));
            ASSERT_NO_FATAL_FAILURE(savedgame::RebuildLoadedGame());
            EXPECT_EQ(CommonAssets::WorldWidth, c.width);
            EXPECT_EQ(CommonAssets::WorldHeight, c.height);
            EXPECT_EQ(Game::myMapOfHexes.size(), static_cast<size_t>(c.width * c.height));
            EXPECT_EQ(Game::myPlayer->CityCount(), cities);
            EXPECT_EQ(Game::myPlayer->mUnits.size(), units);
            EXPECT_EQ(Game::GetTourNumber(), turn);
            EXPECT_EQ(savedgame::LiveGameFault(), "");
        }
    }
}

// A camera position edited far off the map comes back inside the map's bounds.
TEST_F(SavedGamesScenarioTest, ALoadedCameraFarOffTheMapLandsInsideIt) {
    ASSERT_NO_FATAL_FAILURE(savedgame::StartNewWorld(0, 3));
    ASSERT_TRUE(Game::SaveLoad.SaveGame("data2"));
    for (float far : {3.0e38f, -3.0e38f, 1.0e6f}) {
        SCOPED_TRACE(far);
        std::string text, error;
        ASSERT_TRUE(engine::Files::ReadText(Slot("data2"), text, error));
        engine::Json::Value value;
        ASSERT_TRUE(engine::Json::Parse(text, value, error));
        value["CameraPosition"]["x"] = far;
        value["CameraPosition"]["y"] = -far;
        ASSERT_TRUE(engine::Files::WriteTextAtomic(Slot("data3"), value.dump(), error));
        ASSERT_TRUE(Game::SaveLoad.LoadGame("data3"));
        ASSERT_NO_FATAL_FAILURE(savedgame::RebuildLoadedGame());
        ASSERT_TRUE(engine::Camera::Main());
        EXPECT_TRUE(savedgame::CameraInsideBounds(CameraAt()))
            << CameraAt().x << ", " << CameraAt().y << " outside " << CameraScript::MinX << ".." << CameraScript::MaxX
            << ", " << CameraScript::MinY << ".." << CameraScript::MaxY;
    }
}

// A process killed at any instant of a save leaves the slot whole (the earlier save or
// the new one), and the next save leaves no temporary file behind.
TEST_F(SavedGamesScenarioTest, AKilledSaveLeavesTheSlotWholeAndTheNextSaveNoTemporary) {
    ASSERT_NO_FATAL_FAILURE(savedgame::StartNewWorld(2, 5));
    ASSERT_TRUE(Game::SaveLoad.SaveGame("data1"));
    std::string earlier, error;
    ASSERT_TRUE(engine::Files::ReadText(Slot("data1"), earlier, error));
    // How long one save takes here, so the kills spread over the whole of one.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(Game::SaveLoad.SaveGame("data1"));
    const auto oneSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    std::mt19937 random(20261227);
    std::uniform_int_distribution<long> instant(0, std::max<long>(1, oneSave.count() * 3 / 2));
    int leftBehind = 0;
    constexpr int Kills = 30;
    for (int round = 0; round < Kills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child says it has started, then saves over and over until it is killed.
            close(ready[0]);
            const char started = 1;
            if (write(ready[1], &started, 1) != 1) _exit(1);
            for (;;) Game::SaveLoad.SaveGame("data1");
        }
        close(ready[1]);
        char started = 0;
        ASSERT_EQ(read(ready[0], &started, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (const std::string& name : SavesFolderFiles())
            if (engine::Files::IsTemporaryName(name)) ++leftBehind;
        std::string text;
        ASSERT_TRUE(engine::Files::ReadText(Slot("data1"), text, error)) << error;
        SaveData record;
        ASSERT_TRUE(SaveManager::ReadSaveText(text, record, error)) << "kill " << round << ": " << error;
        EXPECT_EQ(record.MapWidth, 70);
    }
    // Whether or not a kill came between a temporary's creation and its rename (on a fast
    // disk that window is short), one such leftover is there for the next save to remove.
    RecordProperty("KillsThatLeftATemporary", leftBehind);
    {
        std::string plantError;
        ASSERT_TRUE(engine::Files::WriteTextAtomic(Slot("spare"), earlier, plantError)) << plantError;
        std::filesystem::rename(Slot("spare"), Slot("data1") + ".tmp99999-1");
    }
    ASSERT_TRUE(engine::Files::IsTemporaryName("data1.json.tmp99999-1"));
    ASSERT_TRUE(Game::SaveLoad.SaveGame("data1"));
    EXPECT_EQ(SavesFolderFiles(), std::vector<std::string>{"data1.json"});
}

// A late large game: the file is, to the byte, what the value tree of the record dumps;
// our parse of it gives value for value what nlohmann's gives, and the game rebuilds.
TEST_F(SavedGamesScenarioTest, ALateLargeGameIsWrittenAndReadAsTheValueTreeWouldBe) {
    ASSERT_NO_FATAL_FAILURE(savedgame::StartNewWorld(2, 17));
    ASSERT_GT(savedgame::RunTurnChange(20000), 0);
    ASSERT_GT(savedgame::RunTurnChange(20000), 0);
    struct Cell {
        bool visited;
        bool visible;
        float discovery;
    };
    std::vector<Cell> cells;
    for (auto& hex : Game::myMapOfHexes) {
        // Every cell discovered in part or whole, a third seen no longer.
        hex->discoverPercentage = static_cast<float>(hex->tileIndex % 7) / 6.0f;
        hex->Visited = hex->tileIndex % 5 != 0;
        hex->Visible = hex->tileIndex % 3 == 0;
        hex->UpdateVisibleMask();
        cells.push_back({hex->Visited, hex->Visible, hex->discoverPercentage});
    }
    ASSERT_TRUE(Game::SaveLoad.SaveGame("late"));
    std::string text, error;
    ASSERT_TRUE(engine::Files::ReadText(Slot("late"), text, error)) << error;
    EXPECT_EQ(text, engine::Json::ToValue(Game::SaveLoad.SData).dump(4));

    engine::JsonDocument document;
    EXPECT_TRUE(document.ParseFast(text, engine::Json::MaxDepth)) << "a save is plain JSON";
    SaveData ours;
    ASSERT_TRUE(SaveManager::ReadSaveText(text, ours, error)) << error;
    engine::Json::Value tree;
    ASSERT_TRUE(engine::Json::Parse(text, tree, error)) << error;
    SaveData theirs;
    ASSERT_TRUE(engine::Json::ReadValueOver(tree, theirs, error)) << error;
    EXPECT_EQ(engine::Json::ToValue(ours), engine::Json::ToValue(theirs));
    EXPECT_EQ(engine::Json::ToValue(ours), tree);
    ASSERT_EQ(ours.Hexes.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(ours.Hexes[i].Visited, cells[i].visited) << i;
        EXPECT_EQ(ours.Hexes[i].Visible, cells[i].visible) << i;
        EXPECT_EQ(ours.Hexes[i].DiscoveryProgress, cells[i].discovery) << i;
    }

    ASSERT_TRUE(Game::SaveLoad.LoadGame("late"));
    ASSERT_NO_FATAL_FAILURE(savedgame::RebuildLoadedGame());
    EXPECT_EQ(Game::myMapOfHexes.size(), cells.size());
    EXPECT_EQ(savedgame::LiveGameFault(), "");
}

// What research unlocks in a city comes back with a load, though the cities are rebuilt
// before the research is read: a store over 800 kept with food conservation stays whole.
TEST_F(SavedGamesScenarioTest, ALoadedCityKeepsWhatItsResearchUnlocked) {
    ASSERT_NO_FATAL_FAILURE(savedgame::StartNewWorld(0, 5));
    for (auto& record : TechManager::currentTechDevelop)
        if (record.techId == Technology::FoodCoservation) record.progressState = record.max;
    ASSERT_TRUE(TechManager::IsTechnologyDeveloped(Technology::FoodCoservation));
    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    city->UpdateUnlockedThings();
    ASSERT_EQ(city->FoodMaxCapacity, 1000);
    city->FoodStored = 950;
    ASSERT_TRUE(Game::SaveLoad.SaveGame("data1"));

    ASSERT_TRUE(Game::SaveLoad.LoadGame("data1"));
    ASSERT_NO_FATAL_FAILURE(savedgame::RebuildLoadedGame());
    city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(TechManager::IsTechnologyDeveloped(Technology::FoodCoservation));
    EXPECT_EQ(city->FoodStored, 950);
    EXPECT_EQ(city->FoodMaxCapacity, 1000);
}
