/*
 * Connects a component to the sound output through a number taken once at construction. Plays,
 * stops and volume changes go to whichever output Audio holds at that moment, and IsPlaying asks
 * it too, because the source keeps no list of its sounds.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/backend/AudioOutput.h"

namespace engine {

AudioSource::AudioSource() : outputId(Audio::NewSourceId()) { runsEachFrame = false; }

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    Audio::Output().SetSourceVolume(outputId, volume);
}

bool AudioSource::IsPlaying() const { return Audio::Output().IsPlaying(outputId); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("A disabled audio source cannot play: " + (Owner() ? Owner()->Name() : std::string()));
        return;
    }
    AudioOutput::OneShot request;
    request.source = outputId;
    request.sourceName = Owner() ? std::string_view(Owner()->Name()) : std::string_view();
    // The request holds a raw pointer, so it does not itself keep the clip alive.
    request.clip = oneShot.get();
    request.sourceVolume = volume;
    // Only the lower end is limited: -1 becomes 0, while 1.5 passes through.
    request.volumeScale = std::max(0.0f, volumeScale);
    Audio::Output().PlayOneShot(request);
}

void AudioSource::Play() {
    // Stopping comes first, so Play silences the source even when it has no clip.
    Stop();
    if (clip) PlayOneShot(clip);
}

void AudioSource::Stop() { Audio::Output().Stop(outputId); }

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() { Audio::Output().ReleaseSource(outputId); }

}  // namespace engine
