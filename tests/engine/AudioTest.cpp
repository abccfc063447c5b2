/*
 * Tests sound playback on three outputs: one that records what is played, a silent one, and one on
 * SDL. An AudioSource hands its one-shots to the output that Audio holds, and for the first two a
 * source counts as playing by the engine clock, which the tests move with App::Step, so nobody
 * waits in real time. The SDL output is opened and called directly. Those times rest on clip
 * lengths, so another test writes small wave files and checks the length read from them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/backend/NullAudioOutput.h"
#include "engine/backend/RecordingAudioOutput.h"
#include "engine/backend/SdlAudioOutput.h"

namespace {

using engine::App;
using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

// Holds a path and a length but no sound data, which is enough for outputs that only keep time.
std::shared_ptr<AudioClip> ClipOfLength(float seconds, std::string path = "Test/clip") {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(path);
    clip->length = seconds;
    return clip;
}

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        source = engine::CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    // Usable only while the recording output is in place; after NullAudioTest::Silent the pointer
    // is null.
    engine::RecordingAudioOutput& Recorder() { return *Audio::Recorder(); }
    // Moves the engine clock on in frames of at most a tenth of a second.
    void Advance(float seconds) {
        // 0.25 s becomes frames of 0.1, 0.1 and 0.05 s. Zero or less moves nothing, and the small
        // limit drops a rounding remainder instead of stepping once more.
        for (; seconds > 1e-6f; seconds -= 0.1f) App::Step(std::min(seconds, 0.1f));
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotKeepsItsSourceBusyForTheClipsLengthOnTheEngineClock) {
    ASSERT_NE(Audio::Recorder(), nullptr);
    source->PlayOneShot(ClipOfLength(0.5f));
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    // A second one-shot overlaps the first and keeps the source busy after it ends.
    source->PlayOneShot(ClipOfLength(0.5f, "Test/second"));
    // The first one-shot runs from 0 to 0.5 s and the second from 0.4 to 0.9 s. At 0.6 s only the
    // second is left, and at 1.0 s the source is quiet.
    Advance(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Recorder().SoundingVolumes(source->OutputId()).size(), 1u);
    Advance(0.4f);
    EXPECT_FALSE(source->IsPlaying());

    ASSERT_EQ(Recorder().Plays().size(), 2u);
    EXPECT_EQ(Recorder().Plays()[0].sourceName, "Speaker");
    EXPECT_EQ(Recorder().Plays()[0].source, source->OutputId());
    EXPECT_NEAR(Recorder().Plays()[1].time, 0.4, 1e-4);
    EXPECT_EQ(Recorder().ClipPaths(), (std::vector<std::string>{"Test/clip", "Test/second"}));
}

TEST_F(AudioTest, VolumeIsClampedAndReachesSoundingOneShots) {
    source->SetVolume(0.5f);
    source->PlayOneShot(ClipOfLength(1.0f), 0.5f);
    source->PlayOneShot(ClipOfLength(1.0f), 1.0f);
    // What is heard is the source's volume times the one-shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Recorder().Plays()[0].volume, 0.25f);
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    // 2.0 is cut to 1.0, and each sounding one-shot is scaled again from its own factor, 0.5 and
    // 1.0, not from the volume it started with.
    EXPECT_EQ(Recorder().SoundingVolumes(source->OutputId()), (std::vector<float>{0.5f, 1.0f}));
    source->SetVolume(-1.0f);
    // At volume zero the one-shots go on sounding, so both are still listed.
    EXPECT_EQ(Recorder().SoundingVolumes(source->OutputId()), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(AudioTest, StopDisableAndDestroySilenceTheSource) {
    source->PlayOneShot(ClipOfLength(1.0f));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(ClipOfLength(1.0f));
    source->Owner()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    engine::LogCapture log;
    source->PlayOneShot(ClipOfLength(1.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // Still two: the one-shot asked of the inactive source is refused with a warning and does not
    // reach the output.
    EXPECT_EQ(Recorder().Plays().size(), 2u);

    source->Owner()->SetActive(true);
    source->PlayOneShot(ClipOfLength(1.0f));
    // Taken before Destroy, since the source goes with its object and must not be asked
    // afterwards.
    int id = source->OutputId();
    engine::Destroy(source->Owner());
    EXPECT_FALSE(Recorder().IsPlaying(id));
}

TEST_F(AudioTest, PlayStopsWhatTheSourcePlaysAndPlaysItsOwnClip) {
    source->clip = ClipOfLength(0.3f, "Test/own");
    source->PlayOneShot(ClipOfLength(2.0f, "Test/long"));
    source->Play();
    Advance(0.4f);
    // The own clip ends at 0.3 s. Had Play let the 2 s one-shot run on, the source would still be
    // busy here.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Recorder().ClipPaths(), (std::vector<std::string>{"Test/long", "Test/own"}));
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndGoesToTheOutput) {
    Audio::SetListenerVolume(0.3f);
    source->PlayOneShot(ClipOfLength(0.1f));
    EXPECT_FLOAT_EQ(Recorder().Plays().back().listenerVolume, 0.3f);
    Audio::SetListenerVolume(4.0f);
    EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Recorder().MasterVolume(), 1.0f);
}

// ---- Clip lengths from the files ----

void WriteLittle(std::ofstream& out, uint32_t value, int bytes) {
    // Lowest byte first, whatever the machine's own byte order: 16 in four bytes is written as 16,
    // 0, 0, 0. At most four bytes may be asked for, the width of the value.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

struct WavCase {
    const char* name;
    uint32_t rate;
    uint16_t channels;
    uint16_t bits;
    uint32_t frames;
    bool extraChunk;      // an odd-sized chunk before the data
    uint32_t truncateTo;  // 0: whole data written
    float expectedLength;
};

std::string WriteWav(const std::string& file, const WavCase& c) {
    std::ofstream out(file, std::ios::binary);
    // Bytes in one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
    uint32_t blockAlign = c.channels * c.bits / 8;
    uint32_t dataSize = c.frames * blockAlign;
    out.write("RIFF", 4);
    WriteLittle(out, 36 + dataSize, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    // 16 is the size of the format chunk's body, and the 1 after it marks uncompressed PCM.
    WriteLittle(out, 16, 4);
    WriteLittle(out, 1, 2);
    WriteLittle(out, c.channels, 2);
    WriteLittle(out, c.rate, 4);
    WriteLittle(out, c.rate * blockAlign, 4);
    WriteLittle(out, blockAlign, 2);
    WriteLittle(out, c.bits, 2);
    if (c.extraChunk) {
        out.write("LIST", 4);
        // The size says 3, but wave chunks are padded to an even length. A reader that skips only
        // three bytes would look for the next chunk one byte too early.
        WriteLittle(out, 3, 4);
        out.write("abc\0", 4);  // three bytes and the pad byte
    }
    out.write("data", 4);
    WriteLittle(out, dataSize, 4);
    // The header keeps the full data size even when fewer bytes follow, which is what makes a file
    // truncated.
    uint32_t written = c.truncateTo ? c.truncateTo : dataSize;
    std::vector<char> zeros(written, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    // The stream closes on return, so the caller can read the file at once.
    return file;
}

TEST(AudioClipFileTest, LengthComesFromTheWaveHeaders) {
    // The length is the data bytes present over the bytes per second. The truncated file claims
    // 44100 bytes but holds 22050; at 22050 * 2 = 44100 bytes per second that is 0.5 s, not the 1
    // s its header promises.
    const std::vector<WavCase> cases{
        {"mono 22050", 22050, 1, 16, 11025, false, 0, 0.5f},
        {"stereo 44100", 44100, 2, 16, 44100, false, 0, 1.0f},
        {"8-bit", 8000, 1, 8, 2000, false, 0, 0.25f},
        {"chunk before data", 22050, 1, 16, 2205, true, 0, 0.1f},
        {"truncated data", 22050, 1, 16, 22050, false, 22050, 0.5f},
    };
    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("tarn_audio_clip_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        std::string file = WriteWav((dir / "clip.wav").string(), c);
        auto clip = engine::LoadAudioClipFile("Test/clip", file);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_NEAR(clip->length, c.expectedLength, 1e-4) << c.name;
        EXPECT_EQ(clip->path, "Test/clip");
    }
    {
        // The block closes the stream, so the text is on disk before the loader opens the file.
        std::ofstream junk(dir / "junk.wav", std::ios::binary);
        junk << "this is not a sound";
    }
    engine::LogCapture log;
    EXPECT_EQ(engine::LoadAudioClipFile("Test/junk", (dir / "junk.wav").string()), nullptr);
    EXPECT_TRUE(log.Contains("Audio clip could not be read"));
    std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, TheGamesClickIsLoadedWithItsLength) {
    auto clip = engine::Resources::LoadClip("Sounds/sound_click_button");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.1f, 0.01f);
}

// The sound device through SDL's dummy driver: a one-shot sounds, overlaps, and stops.
TEST_F(AudioTest, SdlOutputPlaysOneShotsOnTheSourcesGroup) {
    auto device = engine::SdlAudioOutput::Open();
    // Without a device this is skipped, not failed, so the suite also runs on machines that have
    // no sound.
    if (!device) GTEST_SKIP() << "no sound device";
    auto clip = engine::Resources::LoadClip("Sounds/sound_next_tour");
    ASSERT_NE(clip, nullptr);
    engine::AudioOutput::OneShot shot;
    shot.source = 7;
    // A bare pointer that does not keep the clip alive; the local shared pointer does that while
    // the one-shots sound.
    shot.clip = clip.get();
    EXPECT_FALSE(device->IsPlaying(7));
    for (int i = 0; i < 6; ++i) device->PlayOneShot(shot);  // more than one group's worth
    EXPECT_TRUE(device->IsPlaying(7));
    EXPECT_FALSE(device->IsPlaying(8));
    device->SetSourceVolume(7, 0.2f);
    device->Stop(7);
    EXPECT_FALSE(device->IsPlaying(7));
    device->PlayOneShot(shot);
    device->ReleaseSource(7);
    EXPECT_FALSE(device->IsPlaying(7));
}

}  // namespace

namespace {

// The silent output of a game without a sound device.
class NullAudioTest : public AudioTest {
protected:
    engine::NullAudioOutput& Silent() {
        auto output = std::make_unique<engine::NullAudioOutput>();
        // Taken before the move, because Audio owns the output afterwards. The reference handed
        // back holds until another output is set.
        engine::NullAudioOutput* raw = output.get();
        Audio::SetOutput(std::move(output));
        return *raw;
    }
    static engine::AudioOutput::OneShot Shot(int source, const AudioClip& clip) {
        engine::AudioOutput::OneShot shot;
        shot.source = source;
        // Only the address is kept, so the caller must hold the clip for as long as the shot is
        // used.
        shot.clip = &clip;
        return shot;
    }
};

TEST_F(NullAudioTest, ASourceSoundsUntilItsLastOneShotEnds) {
    engine::NullAudioOutput& out = Silent();
    EXPECT_EQ(Audio::Recorder(), nullptr);
    auto longClip = ClipOfLength(1.0f), shortClip = ClipOfLength(0.3f);
    out.PlayOneShot(Shot(1, *longClip));  // 0.0 .. 1.0
    Advance(0.5f);
    out.PlayOneShot(Shot(1, *shortClip));  // 0.5 .. 0.8: the long one still leads
    out.PlayOneShot(Shot(2, *shortClip));  // 0.5 .. 0.8
    struct Check {
        float at;
        bool one, two;
    };
    const Check checks[] = {{0.6f, true, true}, {0.9f, true, false}, {1.1f, false, false}};
    for (const Check& c : checks) {
        // The checks name absolute times, so the clock moves by the difference: from 0.5 to 0.6 s
        // is one step of 0.1 s.
        Advance(c.at - static_cast<float>(engine::Time::RunningTime()));
        EXPECT_EQ(out.IsPlaying(1), c.one) << c.at;
        EXPECT_EQ(out.IsPlaying(2), c.two) << c.at;
    }
    out.PlayOneShot(Shot(3, *longClip));
    out.Stop(3);
    EXPECT_FALSE(out.IsPlaying(3));
}

TEST_F(NullAudioTest, ALongSessionKeepsOnlyWhatStillSounds) {
    engine::NullAudioOutput& out = Silent();
    auto clip = ClipOfLength(0.5f);
    // Ten thousand one-shots on ever new sources, a tenth of a second apart: at most
    // five sound at once, however long the session.
    size_t mostKept = 0;
    for (int i = 0; i < 10000; ++i) {
        // Each round uses a source number not seen before, so nothing is dropped merely by being
        // replaced.
        out.PlayOneShot(Shot(1000 + i, *clip));
        App::Step(0.1f);
        mostKept = std::max(mostKept, out.KeptCount());
    }
    // The five that sound, plus room for up to 64 ended ones not yet dropped. An output that kept
    // them all would reach ten thousand.
    EXPECT_LE(mostKept, 64u + 5u);
    // The last one started a single step ago, 0.1 s into its 0.5 s.
    EXPECT_TRUE(out.IsPlaying(1000 + 9999));
    EXPECT_FALSE(out.IsPlaying(1000));
}

}  // namespace
