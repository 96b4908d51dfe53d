#pragma once
// ENet's intercept hook is handed only the host: this finds the object that set the hook.
#include <mutex>
#include <unordered_map>

typedef struct _ENetHost ENetHost;

namespace engine {

template <typename Owner>
class EnetHostRegistry {
public:
    void Add(const ENetHost* host, Owner* owner) {
        std::lock_guard lock(mutex_);
        owners_[host] = owner;
    }
    void Remove(const ENetHost* host) {
        std::lock_guard lock(mutex_);
        owners_.erase(host);
    }
    Owner* Find(const ENetHost* host) {
        std::lock_guard lock(mutex_);
        auto it = owners_.find(host);
        return it == owners_.end() ? nullptr : it->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<const ENetHost*, Owner*> owners_;
};

}  // namespace engine
