/*
 * Stands in for a sound device by keeping books on the engine clock. PlayOneShot writes each
 * request twice: as a lasting entry in plays and as a voice that ends when its clip's length has
 * run out. The queries compare those end times with Time::RunningTime(), so nothing has to be
 * updated as time passes.
 */
#include "engine/backend/RecordingAudioOutput.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Time.h"

namespace engine {

void RecordingAudioOutput::PlayOneShot(const OneShot& request) {
    if (!request.clip) return;
    double now = Time::RunningTime();
    double length = request.clip->length;
    plays.push_back({request.source, std::string(request.sourceName), request.clip->path,
                     request.sourceVolume * request.volumeScale, masterVolume, now, length});
    sourceVolumes[request.source] = request.sourceVolume;
    // A clip of length 2 started at time 10 counts as sounding at 11.9 but not at 12. Ended voices
    // stay in the list until Stop or Clear.
    voices.push_back({request.source, now + length, request.volumeScale});
}

bool RecordingAudioOutput::IsPlaying(int source) const {
    double now = Time::RunningTime();
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.source == source && v.end > now; });
}

void RecordingAudioOutput::Stop(int source) {
    std::erase_if(voices, [&](const Voice& v) { return v.source == source; });
}

void RecordingAudioOutput::SetSourceVolume(int source, float volume) { sourceVolumes[source] = volume; }

void RecordingAudioOutput::ReleaseSource(int source) {
    Stop(source);
    sourceVolumes.erase(source);
}

std::vector<std::string> RecordingAudioOutput::ClipPaths() const {
    std::vector<std::string> paths;
    for (const Play& p : plays) paths.push_back(p.clipPath);
    return paths;
}

std::vector<float> RecordingAudioOutput::SoundingVolumes(int source) const {
    std::vector<float> volumes;
    double now = Time::RunningTime();
    auto it = sourceVolumes.find(source);
    // The present source volume is used, not the one at the start: a voice of scale 0.5 reports
    // 0.4 at source volume 0.8, and 0.2 once that is set to 0.4.
    float sourceVolume = it == sourceVolumes.end() ? 1.0f : it->second;
    for (const Voice& v : voices)
        if (v.source == source && v.end > now) volumes.push_back(sourceVolume * v.scale);
    return volumes;
}

void RecordingAudioOutput::Clear() {
    plays.clear();
    voices.clear();
    sourceVolumes.clear();
    masterVolume = 1.0f;
}

}  // namespace engine
