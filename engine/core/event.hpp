#pragma once
// A process-wide event: handlers run in the order they subscribed. Subscribing or unsubscribing
// from inside a handler is safe; a handler removed during a raise is not called afterwards, and
// one added during a raise waits for the next. A handler subscribed with an owner (an object or
// a component) is dropped once its owner is destroyed, so it never runs on freed memory.
// Raising allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {

using SubscriptionId = uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    // Lives only as long as owner.
    SubscriptionId Subscribe(const Object& owner, Handler handler) {
        return Add(std::move(handler), owner.life());
    }

    void Unsubscribe(SubscriptionId id) {
        auto& list = state_->entries;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id != id || list[i].removed) continue;
            Drop(i);
            return;
        }
    }

    void Raise(Args... args) {
        // The state stays alive even if a handler destroys the event; entries keep their
        // functions alive while they run, and the list is compacted only once no raise runs.
        const std::shared_ptr<State> state = state_;
        ++state->raising;
        const size_t count = state->entries.size();
        for (size_t i = 0; i < count && i < state->entries.size(); ++i) {
            Entry& entry = state->entries[i];
            if (entry.removed) continue;
            if (entry.owned && !entry.owner->alive) {
                entry.removed = true;
                state->stale = true;
                continue;
            }
            const std::shared_ptr<Handler> handler = entry.handler;  // no allocation
            (*handler)(args...);
        }
        if (--state->raising == 0 && state->stale) state->Compact();
    }

    // Handlers whose owners still live.
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : state_->entries)
            if (!e.removed && (!e.owned || e.owner->alive)) ++n;
        return n;
    }
    void Clear() {
        State& s = *state_;
        if (s.raising == 0) {
            s.entries.clear();
            return;
        }
        for (auto& e : s.entries) e.removed = true;
        s.stale = true;
    }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<Lifetime> owner;
        bool owned = false;
        bool removed = false;
    };
    struct State {
        std::vector<Entry> entries;
        int raising = 0;
        bool stale = false;
        void Compact() {
            std::erase_if(entries,
                          [](const Entry& e) { return e.removed || (e.owned && !e.owner->alive); });
            stale = false;
        }
    };

    SubscriptionId Add(Handler handler, std::shared_ptr<Lifetime> owner) {
        const SubscriptionId id = ++lastId_;
        State& s = *state_;
        if (s.stale && s.raising == 0) s.Compact();  // owners gone since the last raise
        const bool owned = owner != nullptr;
        s.entries.push_back(
            {id, std::make_shared<Handler>(std::move(handler)), std::move(owner), owned, false});
        return id;
    }

    void Drop(size_t index) {
        State& s = *state_;
        // A raise in progress sees the removal; a handler removing itself finishes its run.
        s.entries[index].removed = true;
        if (s.raising > 0) {
            s.stale = true;
        } else {
            s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    SubscriptionId lastId_ = 0;
};

}  // namespace engine
