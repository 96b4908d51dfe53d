#include "game/flow/loading.hpp"

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/build_indices.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

void loading::PrepareStore(engine::PreferenceStore& store) {
    SettingsFromJson stored;
    stored.online_only = store.GetInt("is_online_only", 0) != 0;
    stored.seconds_before_ad = store.GetInt("seconds_before_ad", 60);
    stored.prices_multiplier = store.GetInt("prices_multiplier", 2);
    stored.prices_addition = store.GetInt("prices_addition", 0);
    stored.max_souls_reward = store.GetInt("max_souls_reward", 5);
    ManagerSettings::SettingsFromRemoteJson = stored;

    if (store.GetInt("Settings Quick Fix", 0) == 0) {
        store.SetInt("Settings Quick Fix", 1);
        store.SetInt("Difficulty", 0);
        store.SetFloat("Boundaries Bounce", 2.0f);
        store.SetFloat("Projectiles Knockback", 100.0f);
    }
    if (store.GetInt("Settings Quick Fix 3", 0) == 0) {
        store.SetInt("Settings Quick Fix 3", 1);
        store.SetInt("Talking", 1);
    }
}

void loading::Awake() {
    if (auto* store = host().GetService<engine::PreferenceStore>()) PrepareStore(*store);
    Proceed();
}

void loading::Proceed() {
    auto* store = host().GetService<engine::PreferenceStore>();
    int answered = 0;
    if (store) {
        store->SetInt("Read New Legal Docs 4", 1);
        answered = store->GetInt("result_gdpr", 0);
    }
    host().scenes.LoadSceneAsync(answered == 1 ? BuildIndex::kMenuSceneName
                                               : BuildIndex::kConsentSceneName);
}

}  // namespace Brawlmere
