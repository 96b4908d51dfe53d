#pragma once
// Makes what the first menu needs on worker threads while the first frames run: the menu's
// backdrop and ground, every arena's backdrop (the arena list shows a picture of each), the
// sound effects, the music scores, every skin's clothes and every weapon's pictures (the
// catalogue gathers them). Each is made once; whoever needs one first waits for it to be done.
// The threads are joined when this is destroyed, with the host.
#include <thread>
#include <vector>

#include "engine/core/service.hpp"

namespace Brawlmere {

class AssetWarmUp : public engine::Service {
public:
    AssetWarmUp();
    ~AssetWarmUp() override;
    AssetWarmUp(const AssetWarmUp&) = delete;
    AssetWarmUp& operator=(const AssetWarmUp&) = delete;

    // Waits for every job (tests and benchmarks; the game never needs to).
    void Join();

private:
    std::vector<std::thread> threads_;
};

}  // namespace Brawlmere
