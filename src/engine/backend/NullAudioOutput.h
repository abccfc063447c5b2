#pragma once

#include <cstddef>
#include <unordered_map>

#include "engine/backend/AudioOutput.h"

namespace engine {

// The silent output of a game without a sound device (or drawn offscreen): a one-shot
// sounds for its clip's length on the engine clock and is forgotten once it ends, so a
// long session keeps only what still sounds, one entry a source.
class NullAudioOutput : public AudioOutput {
public:
    void PlayOneShot(const OneShot& request) override;
    bool IsPlaying(int source) const override;
    void Stop(int source) override { ends.erase(source); }
    void SetSourceVolume(int, float) override {}
    void ReleaseSource(int source) override { ends.erase(source); }
    void SetMasterVolume(float) override {}

    // Sources with a one-shot kept (still sounding, or ended since the last sweep).
    size_t KeptCount() const { return ends.size(); }

private:
    std::unordered_map<int, double> ends;  // source -> when its last one-shot ends
    size_t sweepAt = 64;
};

}  // namespace engine
