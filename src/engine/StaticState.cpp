#include "engine/StaticState.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Restorers() {
    static std::vector<std::function<void()>> restorers;
    return restorers;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> restore) { Restorers().push_back(std::move(restore)); }

void ResetStatics() {
    for (auto& restore : Restorers()) restore();
}

}  // namespace engine
