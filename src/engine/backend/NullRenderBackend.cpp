/*
 * Turns down screenshots: logs the requested path and returns false, writing nothing.
 */
#include "engine/backend/NullRenderBackend.h"

#include "engine/Log.h"

namespace engine {

bool NullRenderBackend::SaveScreenshot(const std::string& file) {
    Log::Error("No screenshot without a renderer: " + file);
    return false;
}

}  // namespace engine
