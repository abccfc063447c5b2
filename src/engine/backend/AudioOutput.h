#pragma once

#include <string_view>

namespace engine {

struct AudioClip;

// Where sounds go: the sound device, or a recorder in tests. Sources are numbered by the
// engine; an output meets a number the first time something is played on it.
class AudioOutput {
public:
    struct OneShot {
        int source = 0;
        std::string_view sourceName;  // the source's object, for logs and recordings
        const AudioClip* clip = nullptr;
        float sourceVolume = 1.0f;  // 0..1, may change while the clip sounds
        float volumeScale = 1.0f;   // fixed for this one-shot
    };

    virtual ~AudioOutput() = default;

    // Starts the clip once; one-shots on one source overlap.
    virtual void PlayOneShot(const OneShot& request) = 0;
    // True while any one-shot started on this source still sounds.
    virtual bool IsPlaying(int source) const = 0;
    virtual void Stop(int source) = 0;
    // Applies to the source's sounding one-shots too.
    virtual void SetSourceVolume(int source, float volume) = 0;
    // Stops the source and forgets it (its object is gone).
    virtual void ReleaseSource(int source) = 0;
    // The listener volume: scales everything.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
