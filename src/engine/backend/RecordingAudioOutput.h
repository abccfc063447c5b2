#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/backend/AudioOutput.h"

namespace engine {

// The headless output: keeps every one-shot with its source, clip, volume and start time
// on the engine clock, and lets a clip sound for its length on that clock, so that
// tests can see which source was busy and which sound was dropped.
class RecordingAudioOutput : public AudioOutput {
public:
    struct Play {
        int source = 0;
        std::string sourceName;
        std::string clipPath;
        float volume = 1.0f;          // source volume × one-shot scale, when started
        float listenerVolume = 1.0f;  // master volume, when started
        double time = 0.0;            // engine running time, when started
        double length = 0.0;          // the clip's length in seconds
    };

    void PlayOneShot(const OneShot& request) override;
    bool IsPlaying(int source) const override;
    void Stop(int source) override;
    void SetSourceVolume(int source, float volume) override;
    void ReleaseSource(int source) override;
    void SetMasterVolume(float volume) override { masterVolume = volume; }

    const std::vector<Play>& Plays() const { return plays; }
    // The clip paths played, in order (handy for table tests).
    std::vector<std::string> ClipPaths() const;
    // One-shots of this source still sounding now, and their current volumes.
    std::vector<float> SoundingVolumes(int source) const;
    float MasterVolume() const { return masterVolume; }
    void Clear();

private:
    struct Voice {
        int source = 0;
        double end = 0.0;
        float scale = 1.0f;
    };
    std::vector<Play> plays;
    std::vector<Voice> voices;
    std::map<int, float> sourceVolumes;
    float masterVolume = 1.0f;
};

}  // namespace engine
