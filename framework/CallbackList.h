#pragma once
// An ordered list of handlers: Set replaces the list with one handler, Add appends one, and
// Invoke calls them synchronously in the order added. Invoke works on a copy of the list, so a
// handler may replace, clear or extend the list it is called from; changes apply to the next call.

#include <functional>
#include <utility>
#include <vector>

namespace Quarrytone {

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(Handler handler) { Add(std::move(handler)); }  // NOLINT: a single handler reads as a list

    // Replaces every handler with this one (an empty function clears the list).
    void Set(Handler handler) {
        handlers_.clear();
        Add(std::move(handler));
    }
    // Appends a handler; an empty function is ignored.
    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Size() const { return handlers_.size(); }

    // Calls every handler in order with the arguments.
    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace Quarrytone
