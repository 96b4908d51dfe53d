#pragma once
// The notice shown when the preference file could not be read and was kept aside: the player
// lost nothing for good, but starts fresh, and should know why and where the old file is. It
// stays over every screen, across scene loads, until dismissed.
#include <filesystem>
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Host;
class PreferenceStore;
}  // namespace engine

namespace Brawlmere {

class PreferencesNotice : public engine::Component {
public:
    // Puts the notice up when the store's file of this start was set aside; nothing otherwise.
    static PreferencesNotice* ShowIfSetAside(engine::Host& host,
                                             const engine::PreferenceStore& store);

    // The notice's text for an aside file, in a language.
    static std::string Message(const std::filesystem::path& asideFile, std::string_view language);

    void Dismiss();

    std::string message;
};

}  // namespace Brawlmere
