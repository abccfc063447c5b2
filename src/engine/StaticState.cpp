/*
 * Keeps the restore functions in one list made on first use, so static StaticReset objects may
 * register in any order.
 */
#include "engine/StaticState.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Restorers() {
    return ProcessWide<std::vector<std::function<void()>>>();
}
}  // namespace

StaticReset::StaticReset(std::function<void()> restore) { Restorers().push_back(std::move(restore)); }

void ResetStatics() {
    for (auto& restore : Restorers()) restore();
}

}  // namespace engine
