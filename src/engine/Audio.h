#pragma once

#include <memory>

#include "engine/backend/AudioOutput.h"

namespace engine {

class RecordingAudioOutput;

// The engine's sound output and the global listener volume. Until the program opens the
// sound device, sounds go to a silent output that forgets finished plays; tests put a
// recorder in its place to see what was played.
class Audio {
public:
    static AudioOutput& Output();
    // Replaces the output (nullptr: back to the silent one); the listener volume carries over.
    static void SetOutput(std::unique_ptr<AudioOutput> output);
    // Tries the sound device through SDL_mixer; false (and the output kept) without one.
    static bool OpenDevice();
    static bool DeviceOpen();
    // Back to the silent output; the device, when open, closes (call before SDL shuts down).
    static void CloseDevice() { SetOutput(nullptr); }
    // A fresh recorder in place of any output but the device (tests).
    static void UseRecorder();
    // The recorder when it is the output, else nullptr.
    static RecordingAudioOutput* Recorder();

    // The listener volume, 0..1 (clamped): scales every sound.
    static float ListenerVolume();
    static void SetListenerVolume(float volume);

    // A new number for an audio source.
    static int NewSourceId();
};

}  // namespace engine
