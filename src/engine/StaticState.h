#pragma once

#include <functional>

namespace engine {

// Classes with static state register how to put it back to its initial values, so
// that tests (and a fresh start) see the statics as in a new process.
//
//   static const engine::StaticReset reset([] { Game::TourNumber = 0; ... });
class StaticReset {
public:
    explicit StaticReset(std::function<void()> restore);
};

// Runs every registered restore function, in registration order.
void ResetStatics();

}  // namespace engine
