#include "engine/AudioClip.h"

#include "engine/Resources.h"

namespace engine {

// Placeholder until the audio output decodes clips: the clip is known, with no length.
std::shared_ptr<AudioClip> LoadAudioClipFile(const std::string& path, const std::string& filePath) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->filePath = filePath;
    return clip;
}

}  // namespace engine
