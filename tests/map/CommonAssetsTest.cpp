/*
 * Checks the static state that a game shares: the counts that follow from map size and difficulty,
 * fixed enumeration values, and what LoaddAssets fills in. That loader looks up the scene's panels
 * and sounds by name, notes template paths and writes terrain names in the current language.
 * Because it reads its surroundings when it runs, a test first prepares the scene, hidden
 * templates or locale and then calls it. Scene references empty when the scene is unloaded, while
 * template paths stay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "ui/Localization.h"

namespace {

using Level = CommonAssets::DifficultyLevel;

class CommonAssetsTest : public EngineTest {};

// Ruins and spacing depend on map size alone. Easy and Medium share their counts, and Hard adds
// two camps and two nests: size 1 goes from 3 camps and 5 nests to 5 and 7.
TEST_F(CommonAssetsTest, PerMapSizeRules) {
    struct Case {
        int mapSize;
        Level difficulty;
        int width, height, ruins, camps, nests, spacing;
    };
    const std::vector<Case> cases = {
        {0, Level::Easy, 30, 30, 10, 2, 4, 4},   {0, Level::Medium, 30, 30, 10, 2, 4, 4},
        {0, Level::Hard, 30, 30, 10, 4, 6, 4},   {1, Level::Easy, 50, 45, 20, 3, 5, 5},
        {1, Level::Medium, 50, 45, 20, 3, 5, 5}, {1, Level::Hard, 50, 45, 20, 5, 7, 5},
        {2, Level::Easy, 70, 65, 37, 4, 6, 6},   {2, Level::Medium, 70, 65, 37, 4, 6, 6},
        {2, Level::Hard, 70, 65, 37, 6, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "map size " << c.mapSize << ", difficulty " << int(c.difficulty));
        CommonAssets::SetWorldSizeForMapSize(c.mapSize);
        CommonAssets::Difficulty = c.difficulty;
        EXPECT_EQ(CommonAssets::MapSize, c.mapSize);
        EXPECT_EQ(CommonAssets::WorldWidth, c.width);
        EXPECT_EQ(CommonAssets::WorldHeight, c.height);
        EXPECT_EQ(CommonAssets::GetRuinsCount(), c.ruins);
        EXPECT_EQ(CommonAssets::BanditsCampsOnNewMap(), c.camps);
        EXPECT_EQ(CommonAssets::SpiderNestOnNewMap(), c.nests);
        EXPECT_EQ(CommonAssets::MinDistanceCamps(), c.spacing);
    }
}

// Literal numbers, so that inserting or reordering an entry, which would shift the integers behind
// the names, fails here.
TEST_F(CommonAssetsTest, EnumerationValuesAreTheSavedIntegers) {
    EXPECT_EQ(CommonAssets::BuildingMaterials, 0);
    EXPECT_EQ(CommonAssets::TechPoints, 1);
    EXPECT_EQ(CommonAssets::CulturePoints, 2);
    EXPECT_EQ(CommonAssets::Alloys, 3);
    EXPECT_EQ(CommonAssets::Gold, 9);
    EXPECT_EQ(int(CommonAssets::MapBuilding::No), -1);
    EXPECT_EQ(int(CommonAssets::MapBuilding::GatherOldMaterials), 8);
    EXPECT_EQ(int(CommonAssets::MapFeatures::Ruins2), 3);
    EXPECT_EQ(int(CommonAssets::DifficultyLevel::Hard), 2);
}

// Builds the named objects a game scene offers the loader.
void BuildSceneWithPanelsAndSounds() {
    engine::Object* camera = engine::CreateObject("Main Camera");
    camera->AddComponent<engine::AudioSource>();
    // The sounds are children of the camera, which has a source of its own, so the loader must
    // tell them apart by object name.
    for (const char* name : {"sound2", "sound3", "sound4"})
        engine::CreateObject(name, camera)->AddComponent<engine::AudioSource>();
    for (const char* name : {"MainMenuPanel", "GameOverPanel", "GameOverWinPanel", "InformationPanel"})
        engine::CreateObject(name);
}

TEST_F(CommonAssetsTest, LoaderHidesPanelsAndFindsThemAgainInTheNextScene) {
    BuildSceneWithPanelsAndSounds();
    CommonAssets::LoaddAssets();
    for (auto* handle : {&CommonAssets::mainMenuPanel, &CommonAssets::GameOverLost, &CommonAssets::GameOverWin,
                         &CommonAssets::InfoPanel}) {
        // The assertion stops the test on an empty handle, before Get() is dereferenced.
        ASSERT_TRUE(*handle);
        EXPECT_FALSE(handle->Get()->ActiveSelf());
    }
    ASSERT_TRUE(CommonAssets::audioSource);
    EXPECT_EQ(CommonAssets::audioSource.Get()->Owner()->Name(), "Main Camera");
    ASSERT_TRUE(CommonAssets::audioSource4);
    EXPECT_EQ(CommonAssets::audioSource4.Get()->Owner()->Name(), "sound4");
    // Kept only to compare addresses; it is not dereferenced after the unload.
    engine::Object* firstPanel = CommonAssets::mainMenuPanel.Get();

    // Leaving the scene empties the scene references; the next scene's loader run finds
    // that scene's own objects.
    engine::SceneManager::UnloadEverything();
    // Checked before the loader runs again, so the unload alone must have emptied the handles.
    EXPECT_FALSE(CommonAssets::mainMenuPanel);
    EXPECT_FALSE(CommonAssets::audioSource2);
    BuildSceneWithPanelsAndSounds();
    CommonAssets::LoaddAssets();
    ASSERT_TRUE(CommonAssets::mainMenuPanel);
    EXPECT_NE(CommonAssets::mainMenuPanel.Get(), firstPanel);
    EXPECT_TRUE(CommonAssets::audioSource2);
}

TEST_F(CommonAssetsTest, LoadedTemplatesStayForTheProcess) {
    // Were the template absent from the start, the path checks below would fail for a reason that
    // has nothing to do with keeping it.
    ASSERT_TRUE(engine::Resources::HasTemplate("Prefabs/Border/Select1"));
    CommonAssets::LoaddAssets();
    EXPECT_EQ(CommonAssets::prefabSelect1, "Prefabs/Border/Select1");
    EXPECT_EQ(CommonAssets::prefabSelect6, "Prefabs/Border/Select6");

    // Once loaded, a template is not looked up again.
    engine::Resources::HideForTests("Prefabs/Border/Select1");
    CommonAssets::LoaddAssets();
    EXPECT_EQ(CommonAssets::prefabSelect1, "Prefabs/Border/Select1");
}

TEST_F(CommonAssetsTest, MissingTemplatesAndPanelsStayEmptyWithoutMessages) {
    // Hidden before the loader runs, because a path loaded once is kept even if its template is
    // hidden later.
    engine::Resources::HideForTests("Prefabs/MapFeatures/Ruins2");
    engine::LogCapture log;
    CommonAssets::LoaddAssets();
    EXPECT_TRUE(CommonAssets::Ruins2Prefab.empty());
    // This test builds no scene objects, so the loader finds no panel by that name.
    EXPECT_FALSE(CommonAssets::mainMenuPanel);
    EXPECT_TRUE(log.Lines().empty());
}

// Each game takes the names in its own language: a language chosen in the main menu
// between two games of one run shows in the second ("Grassland" among Polish texts
// before).
TEST_F(CommonAssetsTest, TerrainNamesFollowTheLanguageOfEachGame) {
    struct Case {
        int locale;
        std::vector<std::string> names;  // codes 0, 1, 2, 4, 8
    };
    // Going back to locale 0 after 1 shows that each loader run replaces the names, rather than
    // filling the table once.
    const std::vector<Case> cases{
        {0, {"Water", "Grassland", "Mountain", "Desert", "Unknown"}},
        {1, {"Woda", "Łąka", "Góry", "Pustynia", "Unknown"}},
        {0, {"Water", "Grassland", "Mountain", "Desert", "Unknown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        Localization::SetLocaleByIndex(c.locale);
        CommonAssets::LoaddAssets();
        // Codes pair with names by position: names[3], Desert or Pustynia, belongs to code 4.
        const std::vector<int> codes{0, 1, 2, 4, 8};
        for (size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(CommonAssets::HexTilesDescriptionByType.at(codes[i]), c.names[i]) << codes[i];
        // count() checks for the missing code without inserting an entry, and at() would throw.
        EXPECT_EQ(CommonAssets::HexTilesDescriptionByType.count(3), 0u);
    }
    // The locale outlives the test body, so index 0 is put back for whatever runs next.
    Localization::SetLocaleByIndex(0);
}

}  // namespace
