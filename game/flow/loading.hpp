#pragma once
// The startup screen: prepares the remote configuration from the stored values, runs one-time
// repairs of stored settings, and hands over to the consent screen or the menu at once.
#include "engine/core/component.hpp"

namespace engine {
class PreferenceStore;
}
struct SettingsFromJson;

namespace Brawlmere {

class loading : public engine::Component {
public:
    void Awake() override;
    void Proceed();

    // The markers of the one-time repairs: present and not 0 once a repair is done.
    static constexpr const char* kSettingsQuickFixKey = "Settings Quick Fix";
    static constexpr const char* kSettingsQuickFix3Key = "Settings Quick Fix 3";

    // The steps before handing over, on their own so tools and tests can run them: `remote`
    // becomes the stored remote document.
    static void PrepareStore(engine::PreferenceStore& store, SettingsFromJson& remote);
    // Marks both repairs done without running them: for a store that holds the player's own
    // settings (an imported backup), which the repairs would overwrite.
    static void MarkRepairsDone(engine::PreferenceStore& store);
};

}  // namespace Brawlmere
