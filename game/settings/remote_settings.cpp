/*
 * Finds the remote document among the host's services; only Ensure adds the service, while Of
 * falls back to one shared set of defaults.
 */
#include "game/settings/remote_settings.hpp"

#include <memory>

#include "engine/core/host.hpp"

namespace Brawlmere {

const SettingsFromJson& RemoteSettings::Of(const engine::Host& host) {
    if (const auto* remote = host.GetService<RemoteSettings>()) return remote->document;
    // Static, because the caller gets a reference that must outlive this call.
    static const SettingsFromJson defaults{};
    return defaults;
}

RemoteSettings& RemoteSettings::Ensure(engine::Host& host) {
    if (auto* remote = host.GetService<RemoteSettings>()) return *remote;
    return host.AddService(std::make_unique<RemoteSettings>());
}

}  // namespace Brawlmere
