/*
 * Plays one-shots through SDL_mixer, giving each source its own group of channels, tagged with the
 * source's number. PlayOneShot finds the decoded chunk, takes a free channel of the group or grows
 * the group, then sets the volume and starts the sound. Channels move from the mixer to a group,
 * and on release to spareChannels, from which later groups draw first. Decoded chunks are shared
 * by all sources and live until the destructor.
 */
#include "engine/backend/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Channels added to a source's group at a time.
constexpr int GroupStep = 4;
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer opens with some channels already allocated; dropping them makes the mixer agree
    // with channelCount, which starts at 0 and hands out the numbers.
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

SdlAudioOutput::~SdlAudioOutput() {
    // Playback stops before the chunks are freed, and the chunks go before the mixer that loaded
    // them is closed.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::MixerVolume(float volume) {
    // The mixer takes whole steps from 0 to MIX_MAX_VOLUME (128), so 0.5 becomes 64 and anything
    // above 1 becomes 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClip& clip) {
    auto it = chunks.find(clip.filePath);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath.c_str());
    if (!chunk) Log::Warning("Audio clip could not be decoded: " + clip.filePath + " (" + Mix_GetError() + ")");
    // A failed load is stored as null as well, so a broken file is tried and warned about once,
    // not at every play.
    chunks.emplace(clip.filePath, chunk);
    return chunk;
}

void SdlAudioOutput::Grow(int source, Group& group) {
    for (int i = 0; i < GroupStep; ++i) {
        int channel;
        if (!spareChannels.empty()) {
            channel = spareChannels.back();
            spareChannels.pop_back();
        } else {
            channel = channelCount++;
            Mix_AllocateChannels(channelCount);
        }
        Mix_GroupChannel(channel, source);
        group.channels.push_back(channel);
    }
}

void SdlAudioOutput::PlayOneShot(const OneShot& request) {
    if (!request.clip) return;
    Mix_Chunk* chunk = ChunkFor(*request.clip);
    if (!chunk) return;
    Group& group = groups[request.source];
    group.volume = request.sourceVolume;
    int channel = group.channels.empty() ? -1 : Mix_GroupAvailable(request.source);
    // With four channels sounding, a fifth one-shot finds none free, the group grows to eight and
    // the second query succeeds.
    if (channel < 0) {
        Grow(request.source, group);
        channel = Mix_GroupAvailable(request.source);
    }
    if (channel < 0) return;
    group.scales[channel] = request.volumeScale;
    // Set before playing, since the channel still has the volume of its previous sound.
    Mix_Volume(channel, MixerVolume(group.volume * request.volumeScale));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        Log::Warning(std::string("Sound could not be played: ") + Mix_GetError());
}

bool SdlAudioOutput::IsPlaying(int source) const {
    auto it = groups.find(source);
    if (it == groups.end()) return false;
    return std::any_of(it->second.channels.begin(), it->second.channels.end(),
                       [](int channel) { return Mix_Playing(channel) != 0; });
}

void SdlAudioOutput::Stop(int source) {
    auto it = groups.find(source);
    if (it == groups.end()) return;
    for (int channel : it->second.channels) Mix_HaltChannel(channel);
}

void SdlAudioOutput::SetSourceVolume(int source, float volume) {
    auto it = groups.find(source);
    // A source without a group has nothing to adjust; its volume arrives with its next one-shot.
    if (it == groups.end()) return;
    Group& group = it->second;
    group.volume = volume;
    for (int channel : group.channels) {
        auto scale = group.scales.find(channel);
        Mix_Volume(channel, MixerVolume(volume * (scale == group.scales.end() ? 1.0f : scale->second)));
    }
}

void SdlAudioOutput::ReleaseSource(int source) {
    auto it = groups.find(source);
    if (it == groups.end()) return;
    for (int channel : it->second.channels) {
        Mix_HaltChannel(channel);
        // Removing the tag keeps the old source's group queries from finding this channel; Grow
        // tags it again for its next owner.
        Mix_GroupChannel(channel, -1);
        spareChannels.push_back(channel);
    }
    groups.erase(it);
}

void SdlAudioOutput::SetMasterVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

}  // namespace engine
