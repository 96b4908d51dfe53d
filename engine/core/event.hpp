#pragma once
// A process-wide event: handlers run in the order they subscribed. Subscribing or unsubscribing
// from inside a handler is safe; a handler removed during a raise is not called afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++lastId_;
        handlers_->push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        auto& list = *handlers_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == id) {
                *it->handler = nullptr;  // a raise in progress sees the removal
                list.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) {
        // Snapshot so that handlers may change the list; each entry keeps its own function alive.
        const auto snapshot = *handlers_;
        for (const auto& entry : snapshot) {
            if (*entry.handler) (*entry.handler)(args...);
        }
    }

    size_t Count() const { return handlers_->size(); }
    void Clear() {
        for (auto& e : *handlers_) *e.handler = nullptr;
        handlers_->clear();
    }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
    };
    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    SubscriptionId lastId_ = 0;
};

}  // namespace engine
