/*
 * Delivers a lookup's result to its handlers, whether they were added before or after completion.
 */
#include "engine/LocalisationLookup.h"

namespace engine {

void LocalisationLookup::OnCompleted(Handler handler) {
    if (!handler) return;
    if (done)
        handler(*this);
    else
        handlers.push_back(std::move(handler));
}

void LocalisationLookup::Complete(bool success, std::string result) {
    if (done) return;
    done = true;
    succeeded = success;
    text = success ? std::move(result) : std::string();
    // The handlers leave the lookup here, so what they captured is released after they run.
    std::vector<Handler> toRun;
    toRun.swap(handlers);
    for (auto& handler : toRun) handler(*this);
}

}  // namespace engine
