#include "engine/backend/NullAudioOutput.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Time.h"

namespace engine {

void NullAudioOutput::PlayOneShot(const OneShot& request) {
    if (!request.clip) return;
    const double now = Time::RunningTime();
    // Ended one-shots go in sweeps whose spacing doubles with what stays, so a play costs
    // a constant share of a sweep however many sources there are.
    if (ends.size() >= sweepAt) {
        std::erase_if(ends, [now](const auto& entry) { return entry.second <= now; });
        sweepAt = std::max<size_t>(64, 2 * ends.size());
    }
    double& end = ends[request.source];
    end = std::max(end, now + static_cast<double>(std::max(request.clip->length, 0.0f)));
}

bool NullAudioOutput::IsPlaying(int source) const {
    auto it = ends.find(source);
    return it != ends.end() && it->second > Time::RunningTime();
}

}  // namespace engine
