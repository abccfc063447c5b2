#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound loaded from assets/audio/<path>.wav or .ogg.
struct AudioClip {
    std::string path;
    std::string filePath;
    float length = 0.0f;  // seconds
    // Back-end sample data, managed by the audio output.
    mutable std::shared_ptr<void> data;
};

}  // namespace engine
