#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

// The sound device through SDL_mixer. Each source owns a group of mixer channels (tagged
// with the source's number); a one-shot takes a free channel of its group, and a group
// whose channels are all sounding grows, so one-shots on one source overlap.
class SdlAudioOutput : public AudioOutput {
public:
    // Opens the device; nullptr (and a logged warning) when there is none.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    void PlayOneShot(const OneShot& request) override;
    bool IsPlaying(int source) const override;
    void Stop(int source) override;
    void SetSourceVolume(int source, float volume) override;
    void ReleaseSource(int source) override;
    void SetMasterVolume(float volume) override;

private:
    SdlAudioOutput() = default;

    struct Group {
        std::vector<int> channels;
        std::map<int, float> scales;  // channel → scale of the one-shot it plays
        float volume = 1.0f;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Grow(int source, Group& group);
    static int MixerVolume(float volume);

    std::map<int, Group> groups;
    std::vector<int> spareChannels;  // channels of released sources
    int channelCount = 0;
    std::map<std::string, Mix_Chunk*> chunks;  // by file, loaded on first play
};

}  // namespace engine
