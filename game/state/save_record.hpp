#pragma once
// The host's save record: the player's progress and choices while the game runs. A host service,
// so every host has its own and a fresh host starts from the record of a fresh install (an empty
// store); the save-data bundle fills it from the preference store when it wakes and writes it
// back. Code without a running scene (tools, the byte form) builds a SaveData of its own instead.
#include "engine/core/service.hpp"
#include "game/state/save_data.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

class SaveRecord : public engine::Service {
public:
    SaveRecord();

    SaveData data;

    // The host's record, added (a fresh install's) when the host has none yet.
    static SaveData& Of(engine::Host& host);
};

}  // namespace Brawlmere
