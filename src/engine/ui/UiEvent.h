#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine::ui {

// A widget's notification: listeners run in the order they were added. A listener may
// set the widget again (or add and remove listeners) from inside its own call; the nested
// notification runs at once, and a chain that keeps re-triggering itself is cut off at
// MaxDepth with an error instead of overflowing the stack.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    static constexpr int MaxDepth = 16;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.push_back({nextId, std::make_shared<Listener>(std::move(listener))});
        return nextId++;
    }
    // Binds leading arguments; the event's own arguments follow them.
    template <class F, class First, class... Rest>
    int AddListener(F&& f, First&& first, Rest&&... rest) {
        return AddListener(Listener(std::bind_front(std::forward<F>(f), std::forward<First>(first),
                                                    std::forward<Rest>(rest)...)));
    }
    // A call with fixed arguments that ignores the event's own (a button bound to
    // LoadSelected(2), a toggle bound to ModeChanged(true)).
    template <class F, class... Bound>
    int AddCall(F&& f, Bound&&... bound) {
        auto call = std::bind_front(std::forward<F>(f), std::forward<Bound>(bound)...);
        return AddListener(Listener([call](Args...) mutable { call(); }));
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) {
        if (depth >= MaxDepth) {
            Log::Error("UI notification loop cut off: a handler keeps changing its own widget");
            return;
        }
        struct DepthGuard {
            int& d;
            explicit DepthGuard(int& value) : d(value) { ++d; }
            ~DepthGuard() { --d; }
        } guard(depth);
        // A copy, so listeners added or removed meanwhile do not disturb this round.
        std::vector<Entry> current = listeners;
        for (const Entry& e : current)
            if (*e.listener) (*e.listener)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
    int depth = 0;
};

}  // namespace engine::ui
