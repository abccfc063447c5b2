#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Log.h"

namespace engine::ui {

namespace detail {
// A scene object or component bound into a listener may go before the widget does (a
// button calling a script elsewhere in the scene): such a target is held by handle.
template <class P>
constexpr bool IsSceneTarget =
    std::is_pointer_v<P> && (std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<P>>> ||
                             std::is_same_v<Object, std::remove_cv_t<std::remove_pointer_t<P>>>);

// Calls f(target, bound..., [the event's arguments]) while the target lives; once it is
// gone the call is skipped with a warning.
template <bool WithEventArgs, class F, class T, class... Bound>
auto GuardedCall(F f, T* target, Bound... bound) {
    return [f = std::move(f), handle = Handle<T>(target), bound = std::make_tuple(std::move(bound)...)](
               auto&&... args) mutable {
        T* live = handle.Get();
        if (!live) {
            Log::Warning("A UI call was skipped: the object it was bound to is gone");
            return;
        }
        std::apply(
            [&](auto&... fixed) {
                if constexpr (WithEventArgs)
                    std::invoke(f, live, fixed..., std::forward<decltype(args)>(args)...);
                else
                    std::invoke(f, live, fixed...);
            },
            bound);
    };
}
}  // namespace detail

// For a listener made elsewhere (a button's click given as a function): f(target,
// bound...) while the target lives, a skipped call with a warning once it is gone.
template <class F, class T, class... Bound>
auto WhileAlive(F f, T* target, Bound... bound) {
    return [call = detail::GuardedCall<false>(std::move(f), target, std::move(bound)...)](auto&&...) mutable {
        call();
    };
}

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
    // Binds leading arguments; the event's own arguments follow them. A leading scene
    // object or component is held by handle (see detail::GuardedCall).
    template <class F, class First, class... Rest>
    int AddListener(F&& f, First&& first, Rest&&... rest) {
        if constexpr (detail::IsSceneTarget<std::decay_t<First>>)
            return AddListener(Listener(detail::GuardedCall<true>(std::forward<F>(f), first, std::forward<Rest>(rest)...)));
        else
            return AddListener(Listener(std::bind_front(std::forward<F>(f), std::forward<First>(first),
                                                        std::forward<Rest>(rest)...)));
    }
    // A call with fixed arguments that ignores the event's own (a button bound to
    // LoadSelected(2), a toggle bound to ModeChanged(true)); a leading scene target is
    // held by handle as above.
    template <class F, class First, class... Rest>
    int AddCall(F&& f, First&& first, Rest&&... rest) {
        if constexpr (detail::IsSceneTarget<std::decay_t<First>>) {
            auto call = detail::GuardedCall<false>(std::forward<F>(f), first, std::forward<Rest>(rest)...);
            return AddListener(Listener([call](Args...) mutable { call(); }));
        } else {
            auto call = std::bind_front(std::forward<F>(f), std::forward<First>(first), std::forward<Rest>(rest)...);
            return AddListener(Listener([call](Args...) mutable { call(); }));
        }
    }
    template <class F>
    int AddCall(F&& f) {
        return AddListener(Listener([call = std::forward<F>(f)](Args...) mutable { call(); }));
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
