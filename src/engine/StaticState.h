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

// Process-wide engine state (the scene store, the drawing and pointer registries, the
// scene list, ...), made on first use and never destroyed: an object may reach any of it
// while it goes, so no order of static destruction leaves one pointing into a freed
// registry. App::Shutdown empties the scene and the statics while all of it lives.
template <class T>
T& ProcessWide() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace engine
