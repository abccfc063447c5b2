#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

// A place sounds come from. One-shots overlap on one source; IsPlaying is true while any
// of them still sounds. Disabling the source or destroying its object silences it.
class AudioSource : public Component {
public:
    AudioSource();

    float Volume() const { return volume; }
    // Clamped to 0..1; changes the loudness of one-shots that are sounding too.
    void SetVolume(float value);

    // The source's own clip, for Play.
    std::shared_ptr<AudioClip> clip;

    bool IsPlaying() const;
    // Plays the clip once at Volume() × volumeScale, over whatever this source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops this source and plays its own clip once.
    void Play();
    void Stop();

    // The source's number in the audio output (tests compare recordings with it).
    int OutputId() const { return outputId; }

    void OnDisabled() override;
    void OnDestroyed() override;

private:
    int outputId;
    float volume = 1.0f;
};

}  // namespace engine
