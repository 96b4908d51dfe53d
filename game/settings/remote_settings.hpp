#pragma once
// The remote configuration document the run goes by: at startup the one of the last good fetch
// (from the store), then whatever a good fetch brings. A host service, so it exists before the
// managers do (the consent screen's run has it) and every fresh host starts from the defaults.
#include "engine/core/service.hpp"
#include "game/settings/settings_from_json.hpp"

namespace Brawlmere {

class RemoteSettings : public engine::Service {
public:
    SettingsFromJson document{};

    // The host's document, the defaults while the host has none.
    static const SettingsFromJson& Of(const engine::Host& host);
    // The host's, added first when it has none yet.
    static RemoteSettings& Ensure(engine::Host& host);
};

}  // namespace Brawlmere
