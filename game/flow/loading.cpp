/*
 * Readies the stored settings at startup and picks the first scene. Awake loads the remote
 * document and runs the repairs before Proceed asks for a scene, so the next screen finds them
 * done.
 */
#include "game/flow/loading.hpp"

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/content/build_indices.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"

namespace Brawlmere {

void loading::PrepareStore(engine::PreferenceStore& store, SettingsFromJson& remote) {
    remote = ManagerSettings::StoredSettingsFromJson(store);

    if (store.GetInt(kSettingsQuickFixKey, 0) == 0) {
        store.SetInt(kSettingsQuickFixKey, 1);
        store.SetInt("Difficulty", 0);
        store.SetFloat("Boundaries Bounce", 2.0f);
        store.SetFloat("Projectiles Knockback", 100.0f);
    }
    // This repair has its own marker, so a store that went through the first one earlier still
    // gets it, and the values set there aren't reset again.
    if (store.GetInt(kSettingsQuickFix3Key, 0) == 0) {
        store.SetInt(kSettingsQuickFix3Key, 1);
        store.SetInt("Talking", 1);
    }
}

void loading::MarkRepairsDone(engine::PreferenceStore& store) {
    store.SetInt(kSettingsQuickFixKey, 1);
    store.SetInt(kSettingsQuickFix3Key, 1);
}

void loading::Awake() {
    if (auto* store = host().GetService<engine::PreferenceStore>())
        PrepareStore(*store, RemoteSettings::Ensure(host()).document);
    Proceed();
}

void loading::Proceed() {
    auto* store = host().GetService<engine::PreferenceStore>();
    int answered = 0;
    if (store) {
        store->SetInt("Read New Legal Docs 4", 1);
        // A missing store or answer counts as 0, and any value but 1 leads to the consent screen.
        answered = store->GetInt("result_gdpr", 0);
    }
    host().scenes.LoadSceneAsync(answered == 1 ? BuildIndex::kMenuSceneName
                                               : BuildIndex::kConsentSceneName);
}

}  // namespace Brawlmere
