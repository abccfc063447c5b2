/*
 * Holds the one sound output together with the listener volume and the counter for source numbers.
 * Callers reach whichever back-end is in place through Output(), which dereferences without a
 * check because SetOutput puts a silent output where it is given nullptr. The device and the
 * recorder are told apart from other outputs by their dynamic type, so no separate flag has to be
 * kept in step.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/StaticState.h"
#include "engine/backend/NullAudioOutput.h"
#include "engine/backend/RecordingAudioOutput.h"
#include "engine/backend/SdlAudioOutput.h"

namespace engine {

namespace {
struct AudioState {
    std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>();
    float listenerVolume = 1.0f;
    int nextSourceId = 1;
};
AudioState& State() {
    return ProcessWide<AudioState>();
}

// A fresh start: full listener volume and an empty recording. The sound device, when
// open, stays open.
const StaticReset reset([] {
    // The source counter is left alone here, so a source made after the reset does not share a
    // number with one that is still around.
    State().listenerVolume = 1.0f;
    if (auto* recorder = Audio::Recorder()) recorder->Clear();
    Audio::Output().SetMasterVolume(1.0f);
});
}  // namespace

AudioOutput& Audio::Output() { return *State().output; }

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
    State().output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    // A new output does not know the current volume and has to be told.
    State().output->SetMasterVolume(State().listenerVolume);
}

bool Audio::OpenDevice() {
    auto device = SdlAudioOutput::Open();
    if (!device) return false;
    SetOutput(std::move(device));
    return true;
}

void Audio::UseRecorder() {
    if (!DeviceOpen()) SetOutput(std::make_unique<RecordingAudioOutput>());
}

bool Audio::DeviceOpen() { return dynamic_cast<SdlAudioOutput*>(State().output.get()) != nullptr; }

RecordingAudioOutput* Audio::Recorder() { return dynamic_cast<RecordingAudioOutput*>(State().output.get()); }

float Audio::ListenerVolume() { return State().listenerVolume; }

void Audio::SetListenerVolume(float volume) {
    State().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    State().output->SetMasterVolume(State().listenerVolume);
}

int Audio::NewSourceId() { return State().nextSourceId++; }

}  // namespace engine
