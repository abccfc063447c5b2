#include "engine/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

uint32_t ReadLittle(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// A RIFF/WAVE file: the length comes from the format chunk and the size of the data chunk.
std::optional<float> WavLength(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t sampleRate = 0, blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        uint32_t size = ReadLittle(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= bytes.size()) {
            sampleRate = ReadLittle(chunk + 12, 4);
            blockAlign = ReadLittle(chunk + 20, 2);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (sampleRate == 0 || blockAlign == 0) return std::nullopt;
            // A truncated file plays what it holds.
            size_t available = std::min<size_t>(size, bytes.size() - (at + 8));
            return static_cast<float>(static_cast<double>(available / blockAlign) / sampleRate);
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// An Ogg Vorbis file: the sample rate is in the identification header, and the granule
// position of the last page is the number of samples per channel.
std::optional<float> OggLength(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 64 || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
    const unsigned char marker[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto id = std::search(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 512), std::begin(marker),
                          std::end(marker));
    size_t idAt = static_cast<size_t>(id - bytes.begin());
    if (idAt + 16 > bytes.size()) return std::nullopt;
    uint32_t sampleRate = ReadLittle(bytes.data() + idAt + 12, 4);
    if (sampleRate == 0) return std::nullopt;
    for (size_t at = bytes.size() - 14; at > 0; --at) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) continue;
        uint64_t granule =
            ReadLittle(bytes.data() + at + 6, 4) | (uint64_t(ReadLittle(bytes.data() + at + 10, 4)) << 32);
        return static_cast<float>(static_cast<double>(granule) / sampleRate);
    }
    return std::nullopt;
}

}  // namespace

// Decodes the clip's length here, without the sound device, so that headless runs know
// how long each sound keeps its source busy. The samples are the output's business.
std::shared_ptr<AudioClip> LoadAudioClipFile(const std::string& path, const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<float> length = WavLength(bytes);
    if (!length) length = OggLength(bytes);
    if (!length) {
        Log::Warning("Audio clip could not be read: " + filePath);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->filePath = filePath;
    clip->length = *length;
    return clip;
}

}  // namespace engine
