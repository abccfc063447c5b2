/*
 * Checks how sounds are loaded and how a play request finds its clip and its audio source. Loading
 * fills two static tables, sound to clip and unit action to sound, once per run;
 * App::ResetForTests is what lets a test load again. One group of tests loads small configurations
 * from a temporary asset folder and compares log and tables, the other uses the game's own
 * configuration and reads what the recording output received. Random draws are scripted, so the
 * choice of voice lines is fixed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SoundScene.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Only the start of the line is compared, which leaves room for an ending that is not fixed, such
// as the reason given with an exception.
struct ExpectedLine {
    LogLevel level;
    std::string text;  // the line starts with this
};

// One configuration text with everything loading must leave behind. Log and tables are compared
// whole, so an extra line or entry fails the case as well.
struct ConfigCase {
    const char* name;
    std::optional<std::string> config;  // nullopt: no resource
    std::vector<ExpectedLine> log;
    std::vector<std::pair<SoundID, std::string>> clips;  // the cache afterwards
    // Which sound a unit makes for an action. An entry may name a sound that has no clip; loading
    // accepts it.
    std::vector<std::pair<std::pair<UnitID, UnitActionSound>, SoundID>> voices;
};

// Runs loading against a small asset folder of its own: two clips and the case's text.
class SoundConfigTest : public SoundScene {
protected:
    // Builds the folder while the asset root still points at the game's own files, since the two
    // clips are copied from there. They are stored under the short names a and b, which the
    // configurations refer to as Sounds/a and Sounds/b.
    void SetUp() override {
        SoundScene::SetUp();
        // Kept for TearDown, which has to put it back for later tests in the same process.
        originalRoot = engine::Resources::AssetRoot();
        // Each test has its own folder: ctest runs the tests of this suite side by side.
        root = fs::temp_directory_path() /
               ("tarn_sound_config_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        fs::create_directories(root / "audio" / "Sounds");
        fs::create_directories(root / "text" / "Audio");
        fs::copy_file(fs::path(originalRoot) / "audio/Sounds/sound_click_button.wav", root / "audio/Sounds/a.wav",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(originalRoot) / "audio/Sounds/sound_no_gold.wav", root / "audio/Sounds/b.wav",
                      fs::copy_options::overwrite_existing);
    }
    // The root is put back before the folder is deleted, so it never points at a folder that is
    // gone.
    void TearDown() override {
        engine::Resources::SetAssetRoot(originalRoot);
        fs::remove_all(root);
        SoundScene::TearDown();
    }
    // Removing the old file first makes an empty optional mean no resource, and removing a file
    // that is not there is no error. The stream is a temporary, so the text is written out and the
    // file closed before the root is switched.
    void UseConfig(const std::optional<std::string>& text) {
        fs::remove(root / "text/Audio/SoundConfig.json");
        if (text) std::ofstream(root / "text/Audio/SoundConfig.json") << *text;
        engine::Resources::SetAssetRoot(root.string());
    }
    std::string originalRoot;
    fs::path root;
};

TEST_F(SoundConfigTest, LoadingTakesGoodEntriesAndSaysWhatItSkipped) {
    using enum LogLevel;
    const std::string fallback = "Fallback: Using CommonAssets for sound initialization";
    // Bad entries are skipped one by one, while a broken text or a wrong type ends loading with
    // the fallback. The repeated sound shows how entries are counted: all three associations
    // count, though SOUND_NONE gets no clip and the second SOUND_NO_GOLD replaces the first,
    // leaving b. Mappings count by what is left: two good ones for the scout's Ok1 are reported as
    // 1, and the later, SCOUT_READY, wins. Names are matched with their case, so unit_scout and
    // ok2 are refused.
    const std::vector<ConfigCase> cases{
        {"no resource",
         std::nullopt,
         {{Warning, "SoundConfig.json not found in Resources/Audio/ - using fallback"}, {Warning, fallback}},
         {},
         {}},
        {"not JSON",
         R"({ "soundAssociations": [ )",
         {{Warning, "Failed to parse SoundConfig.json - using fallback"}, {Warning, fallback}},
         {},
         {}},
        {"not an object",
         "[]",
         {{Warning, "Failed to parse SoundConfig.json - using fallback"}, {Warning, fallback}},
         {},
         {}},
        {"same id twice and SOUND_NONE",
         R"({"soundAssociations": [
              {"soundID": "SOUND_NO_GOLD", "clipPath": "Sounds/a"},
              {"soundID": "SOUND_NONE", "clipPath": ""},
              {"soundID": "SOUND_NO_GOLD", "clipPath": "Sounds/b"}],
            "unitActionMappings": []})",
         {{Info, "✓ Loaded 3 sound associations and 0 unit action mappings from SoundConfig.json"}},
         {{SoundID::SOUND_NO_GOLD, "Sounds/b"}},
         {}},
        {"bad names and a missing clip",
         R"({"soundAssociations": [
              {"soundID": "SOUND_BOGUS", "clipPath": "Sounds/a"},
              {"soundID": "SOUND_NO_GOLD", "clipPath": "Sounds/missing"},
              {"soundID": "SCOUT_OK", "clipPath": "Sounds/a"}],
            "unitActionMappings": [
              {"unitType": "unit_scout", "actionType": "Ok1", "soundID": "SCOUT_OK"},
              {"unitType": "UNIT_SCOUT", "actionType": "Ok1", "soundID": "SCOUT_OK"},
              {"unitType": "UNIT_SCOUT", "actionType": "ok2", "soundID": "SCOUT_OK"},
              {"unitType": "UNIT_SCOUT", "actionType": "Ok1", "soundID": "SCOUT_READY"}]})",
         {{Warning, "Unknown SoundID: SOUND_BOGUS"},
          {Warning, "AudioClip not found at path 'Sounds/missing' for SoundID 'SOUND_NO_GOLD'"},
          {Warning, "Failed to parse mapping: unitType='unit_scout', actionType='Ok1', soundID='SCOUT_OK'"},
          {Warning, "Failed to parse mapping: unitType='UNIT_SCOUT', actionType='ok2', soundID='SCOUT_OK'"},
          {Info, "✓ Loaded 1 sound associations and 1 unit action mappings from SoundConfig.json"}},
         {{SoundID::SCOUT_OK, "Sounds/a"}},
         {{{UnitID::UNIT_SCOUT, UnitActionSound::Ok1}, SoundID::SCOUT_READY}}},
        {"arrays missing", "{}", {{Info, "✓ Loaded 0 sound associations and 0 unit action mappings"}}, {}, {}},
        {"a name that is not a text",
         R"({"soundAssociations": [{"soundID": "SOUND_NO_GOLD", "clipPath": "Sounds/a"},
                                   {"soundID": 5, "clipPath": "Sounds/a"}]})",
         {{Error, "Exception loading SoundConfig.json: "}, {Warning, fallback}},
         {{SoundID::SOUND_NO_GOLD, "Sounds/a"}},  // what was built before stays
         {}},
    };
    for (const auto& c : cases) {
        // InitSounds does its work once per run, so without the reset every case after the first
        // would still see the tables of the first.
        engine::App::ResetForTests();
        UseConfig(c.config);
        // Created after the files are in place and anew for each case, so it holds the lines of
        // this loading alone.
        engine::LogCapture log;
        Sound::InitSounds();
        Sound::InitSounds();  // once per run, even after a failure
        // Has to be an ASSERT because the loop below indexes both lists. It also shows that the
        // second InitSounds logged nothing.
        ASSERT_EQ(log.Lines().size(), c.log.size()) << c.name;
        for (size_t i = 0; i < c.log.size(); ++i) {
            EXPECT_EQ(log.Lines()[i].level, c.log[i].level) << c.name << " line " << i;
            // Finding the text at position 0 means that the line starts with it.
            EXPECT_EQ(log.Lines()[i].text.rfind(c.log[i].text, 0), 0u) << c.name << ": " << log.Lines()[i].text;
        }
        std::vector<std::pair<SoundID, std::string>> clips;
        // No case leaves more than one entry in either table, so the order in which the entries
        // are visited does not matter here.
        for (const auto& [id, clip] : Sound::soundClipsCache) clips.emplace_back(id, clip->path);
        EXPECT_EQ(clips, c.clips) << c.name;
        std::vector<std::pair<std::pair<UnitID, UnitActionSound>, SoundID>> voices(Sound::unitActionSoundMap.begin(),
                                                                                   Sound::unitActionSoundMap.end());
        EXPECT_EQ(voices, c.voices) << c.name;
    }
}

// Runs the click, all sounds and a unit voice with empty tables; each has to end quietly when it
// finds no clip.
TEST_F(SoundConfigTest, WithoutAConfigurationEverySoundIsSilent) {
    UseConfig(std::nullopt);
    Sound::PlayClickSound(false);
    Sound::PlayClickSound(true);
    for (SoundID id : Sound::AllSoundIDs()) Sound::PlaySound(id, 0);
    Sound::PlayUnitSelectSound(UnitID::UNIT_SCOUT);
    // The test never calls InitSounds itself, so a play request does the loading, and a missing
    // configuration still counts as loaded and is not tried again.
    EXPECT_TRUE(Sound::soundsLoaded);
    EXPECT_TRUE(Recorder().Plays().empty());
}

// ---- The game's own configuration and clips ----

class GameSoundsTest : public SoundScene {
protected:
    // Loads the game's own configuration up front, because some tests change the tables directly
    // before they play.
    void SetUp() override {
        SoundScene::SetUp();
        Sound::InitSounds();
    }
};

// Reads a number stored with its lowest byte first by going from the last byte to the first. The
// four bytes 22 56 00 00 in hex become 0x5622, which is 22050. The range must lie inside b, and
// bytes must be at most 4 to fit the result.
uint32_t Little(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

TEST_F(GameSoundsTest, EverySoundHasAShortMonoClip) {
    // SetUp has loaded the sounds already, before the log was captured; the reset makes the next
    // call load and log them again.
    engine::App::ResetForTests();
    engine::LogCapture log;
    Sound::InitSounds();
    EXPECT_TRUE(log.Contains("✓ Loaded 65 sound associations and 66 unit action mappings from SoundConfig.json"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (SoundID id : Sound::AllSoundIDs()) {
        // Stands for no sound, so it has no clip to look for.
        if (id == SoundID::SOUND_NONE) continue;
        auto it = Sound::soundClipsCache.find(id);
        ASSERT_NE(it, Sound::soundClipsCache.end()) << Sound::NameOf(id);
        const auto& clip = *it->second;
        EXPECT_GE(clip.length, 0.1f) << clip.path;
        EXPECT_LE(clip.length, 1.5f) << clip.path;
        std::ifstream in(clip.filePath, std::ios::binary);
        // The usual WAV header is 44 bytes long, with the channels at 22, the sample rate at 24
        // and the bits per sample at 34. A file that is too short leaves zeros here and fails the
        // checks.
        std::vector<unsigned char> head(44);
        in.read(reinterpret_cast<char*>(head.data()), 44);
        EXPECT_EQ(Little(head, 22, 2), 1u) << clip.path;      // mono
        EXPECT_EQ(Little(head, 24, 4), 22050u) << clip.path;  // sample rate
        EXPECT_EQ(Little(head, 34, 2), 16u) << clip.path;     // bits
    }
}

TEST_F(GameSoundsTest, AutomaticChoiceTakesTheFirstFreeSourceAndDropsWhenBothAreBusy) {
    struct Case {
        const char* name;
        bool firstBusy, secondBusy, thirdBusy, fourthBusy;
        bool firstMissing;
        // 1 and 2 ask for sound3 and sound4 by number. 0 leaves the choice to the game, and so
        // does a value it does not know, such as 5.
        int separateSource;
        const char* expected;  // "" when the sound is dropped
    };
    // The automatic choice tries the camera's own source, then sound2, and never moves on to the
    // other two. Those are taken on request even when busy, so their sounds may overlap. A missing
    // first source is passed over like a busy one.
    const std::vector<Case> cases{
        {"both free", false, false, false, false, false, 0, "Main Camera"},
        {"first busy", true, false, false, false, false, 0, "sound2"},
        {"both busy", true, true, false, false, false, 0, ""},
        {"first missing", false, false, false, false, true, 0, "sound2"},
        {"first missing, second busy", false, true, false, false, true, 0, ""},
        {"other value is automatic", true, false, false, false, false, 5, "sound2"},
        {"third overlaps", false, false, true, false, false, 1, "sound3"},
        {"fourth overlaps", false, false, false, true, false, 2, "sound4"},
    };
    // Long enough to keep a source busy for the whole row, and with a path of its own that cannot
    // be mistaken for the sound under test.
    auto longClip = std::make_shared<engine::AudioClip>();
    longClip->path = "Test/long";
    longClip->length = 30.0f;
    for (const auto& c : cases) {
        Quiet();
        engine::AudioSource* sources[] = {CommonAssets::audioSource.Get(), CommonAssets::audioSource2.Get(),
                                          CommonAssets::audioSource3.Get(), CommonAssets::audioSource4.Get()};
        bool busy[] = {c.firstBusy, c.secondBusy, c.thirdBusy, c.fourthBusy};
        for (int i = 0; i < 4; ++i)
            if (busy[i]) sources[i]->PlayOneShot(longClip);
        // The handle is put back right after the play, before any check can skip the rest of the
        // row; otherwise the later rows would have no first source.
        auto kept = CommonAssets::audioSource;
        if (c.firstMissing) CommonAssets::audioSource.Reset();
        // The long clips were recorded too, so the result is judged by how much the count grows.
        size_t before = Recorder().Plays().size();

        Sound::PlaySound(SoundID::SOUND_NO_GOLD, c.separateSource);

        CommonAssets::audioSource = kept;
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(Recorder().Plays().size(), before) << c.name;
            continue;
        }
        ASSERT_EQ(Recorder().Plays().size(), before + 1) << c.name;
        EXPECT_EQ(Recorder().Plays().back().sourceName, c.expected) << c.name;
        EXPECT_EQ(Recorder().Plays().back().clipPath, "Sounds/sound_no_gold") << c.name;
    }
}

// The volume is set on all four sources, not just on the one that plays, so a later sound from
// another source has it as well.
TEST_F(GameSoundsTest, EverySourceTakesTheGameVolumeBeforeAPlay) {
    CommonAssets::GAME_VOLUME = 0.4f;
    Sound::PlaySound(SoundID::SOUND_NEXT_TOUR, 0);
    for (auto* handle : {&CommonAssets::audioSource, &CommonAssets::audioSource2, &CommonAssets::audioSource3,
                         &CommonAssets::audioSource4})
        EXPECT_FLOAT_EQ(handle->Get()->Volume(), 0.4f);
    ASSERT_EQ(Recorder().Plays().size(), 1u);
    EXPECT_FLOAT_EQ(Recorder().Plays()[0].volume, 0.4f);
}

// Each pass sets one of the two blocking flags and clears the other, so each is shown to be enough
// by itself. Only the click played with true, the main menu's, gets through.
TEST_F(GameSoundsTest, ABlockedGameIsSilentButTheMainMenuClickIsNot) {
    for (bool gameOver : {false, true}) {
        Quiet();
        Game::GAMEOver = gameOver;
        Game::isAnyPanelVisible = !gameOver;
        Sound::PlaySound(SoundID::SOUND_NEXT_TOUR, 0);
        // Asks for a source by number, to show that this way is blocked just like the automatic
        // choice.
        Sound::PlaySound(SoundID::SOUND_ARTILERY_SHOT, 1);
        Sound::PlayClickSound(false);
        Sound::PlaUnitOKSound(UnitID::UNIT_SCOUT);
        EXPECT_TRUE(Recorder().Plays().empty());
        Sound::PlayClickSound(true);
        ASSERT_EQ(Recorder().Plays().size(), 1u);
        EXPECT_EQ(Recorder().Plays()[0].sourceName, "Main Camera");
        EXPECT_EQ(Recorder().Plays()[0].clipPath, "Sounds/sound_click_button");
    }
}

// The draw picks an action, the mapping turns unit and action into a sound, and the cache turns
// that into a clip. The rows take draws from both sides of each border.
TEST_F(GameSoundsTest, VoicesFollowTheDrawAndTheMapping) {
    enum class Op { Select, StartMove, NoActionPoints, Ok, CantMove, NestDestroyed, CantDo };
    struct Case {
        const char* name;
        Op op;
        UnitID unit;
        // For selecting and for starting to move the border lies between 2 and 3: the scout says
        // SCOUT_READY2 on 2 and SCOUT_READY on 3. For the action point and ok lines, 0 and 1 give
        // different results.
        int draw;
        SoundID expected;  // SOUND_NONE: silent
    };
    using U = UnitID;
    using S = SoundID;
    const std::vector<Case> cases{
        {"select, three in four", Op::Select, U::UNIT_SCOUT, 2, S::SCOUT_READY2},
        {"select, one in four", Op::Select, U::UNIT_SCOUT, 3, S::SCOUT_READY},
        {"spider growls whatever is mapped", Op::Select, U::ENEMY_SPIDER, 0, S::Spider_Grrr},
        {"spider queen growls", Op::Select, U::ENEMY_SPIDER2, 3, S::Spider_Grrr},
        {"start moving, low draw", Op::StartMove, U::UNIT_LIGHT_WARRIOR, 2, S::WARIOR_GOING},
        {"start moving, high draw", Op::StartMove, U::UNIT_LIGHT_WARRIOR, 3, S::WARIOR_OK2},
        {"no action points, 1", Op::NoActionPoints, U::UNIT_SETTLER, 1, S::SETTLER_NO_ACTION_POINTS},
        {"no action points, 0", Op::NoActionPoints, U::UNIT_SETTLER, 0, S::SETTLER_NO_ACTION_POINTS2},
        {"ok, 1", Op::Ok, U::UNIT_SNIPER, 1, S::SOUND_SNIPER_OK},
        {"ok, 0", Op::Ok, U::UNIT_ARTILERY, 0, S::SOUND_ARTILERY_readyFire},
        {"cannot move", Op::CantMove, U::UNIT_SCOUT, 0, S::SCOUT_NO_GO},
        {"nest destroyed", Op::NestDestroyed, U::UNIT_LIGHT_WARRIOR, 0, S::WARIOR_ENEMY_DESTROYED},
        {"cannot do", Op::CantDo, U::UNIT_CIVIL, 0, S::UNIT_CIVILIAN_CANT_SOUND},
        {"a line without a voice", Op::NestDestroyed, U::UNIT_SETTLER, 0, S::SOUND_NONE},
        {"no unit", Op::Ok, U::INVALID, 1, S::SOUND_NONE},
        {"a bandit has no voice", Op::Select, U::ENEMY_BANDIT, 0, S::SOUND_NONE},
    };
    // A draw of 0 would lead the spider to this entry, so hearing the growl instead proves that
    // spiders bypass the mapping.
    Sound::unitActionSoundMap[{U::ENEMY_SPIDER, UnitActionSound::SelectReady2}] = S::SOUND_NO_GOLD;
    for (const auto& c : cases) {
        Quiet();
        // Must come after Quiet, which replaces the random source and would throw the draw away.
        random->PushInt(c.draw);
        switch (c.op) {
            case Op::Select:
                Sound::PlayUnitSelectSound(c.unit);
                break;
            case Op::StartMove:
                Sound::PlayUnitStartMoveSound(c.unit);
                break;
            case Op::NoActionPoints:
                Sound::PlayUnitNoActionPointsSound(c.unit);
                break;
            case Op::Ok:
                Sound::PlaUnitOKSound(c.unit);
                break;
            case Op::CantMove:
                Sound::PlayUnitCantMoveSound(c.unit);
                break;
            case Op::NestDestroyed:
                Sound::PlayUnitNestDestroykSound(c.unit);
                break;
            case Op::CantDo:
                Sound::PlayUnitCantDo(c.unit);
                break;
        }
        if (c.expected == S::SOUND_NONE) {
            EXPECT_TRUE(Recorder().Plays().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(Recorder().Plays().size(), 1u) << c.name;
        EXPECT_EQ(Recorder().Plays()[0].clipPath, ClipOf(c.expected)) << c.name;
        EXPECT_EQ(Recorder().Plays()[0].sourceName, "Main Camera") << c.name;
    }
}

TEST_F(GameSoundsTest, AMappingToASoundWithoutAClipIsSilent) {
    // Takes away the clip but leaves the mapping, so the voice is found and the lookup of its clip
    // is what fails. A draw of 1 leads to this line.
    Sound::soundClipsCache.erase(SoundID::SCOUT_OK);
    random->PushInt(1);
    Sound::PlaUnitOKSound(UnitID::UNIT_SCOUT);
    EXPECT_TRUE(Recorder().Plays().empty());
}

}  // namespace
