/*
 * Connects the stored settings with the running game. View reads and writes fields of the host's
 * save record directly, while the physics step, the talking repair mark and the last good remote
 * document live in the preference store. Awake registers the component, starts the remote fetch
 * and copies the volumes; Start then applies the physics step, frame rate and wall bounciness. A
 * fetched document replaces the one in RemoteSettings and is stored under the keys that
 * StoredSettingsFromJson reads back.
 */
#include "game/settings/manager_settings.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_material2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {
namespace {

// Cancels the request when the routine waiting for it goes away first.
struct PendingRequest {
    engine::HttpClient* client;
    engine::HttpClient::RequestId id;

    PendingRequest(engine::HttpClient* c, engine::HttpClient::RequestId i) : client(c), id(i) {}
    // Not copyable, since a second copy would cancel the same request again.
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;
    // An id of 0 means nothing is left to cancel. This object lives in the coroutine's frame, so
    // destroying the frame during the wait cancels the request, while a finished wait has already
    // cleared the id.
    ~PendingRequest() {
        if (id) client->Cancel(id);
    }
};

}  // namespace

// ---- the record's settings ------------------------------------------------------------------

ManagerSettings::View ManagerSettings::Of(engine::Host& host) {
    return View(SaveRecord::Of(host));
}

// Defines a getter and a setter for one record field, whose name may differ from the property's:
// isShakingEnabled reads and writes screenShaking. The setters can be const because they change
// the record pointed to, not the view. No range is checked here.
#define BRAWLMERE_SETTING_PROPERTY(Type, name, field)    \
    Type ManagerSettings::View::name() const {           \
        return record_->field;                           \
    }                                                    \
    void ManagerSettings::View::name(Type value) const { \
        record_->field = value;                          \
    }

BRAWLMERE_SETTING_PROPERTY(bool, playerAppearsWithRandomUnlockedEquipment, usesRandomEquipment)
BRAWLMERE_SETTING_PROPERTY(bool, opponentAppearsWithRandomClothesParts,
                           opponentUsesRandomClothesParts)
BRAWLMERE_SETTING_PROPERTY(bool, opponentHasSoul, opponentHasSoul)
BRAWLMERE_SETTING_PROPERTY(bool, talking, talking)
BRAWLMERE_SETTING_PROPERTY(int, opponentSetting, opponentSetting)
BRAWLMERE_SETTING_PROPERTY(bool, isShakingEnabled, screenShaking)
BRAWLMERE_SETTING_PROPERTY(float, boundariesBounciness, bounciness)
BRAWLMERE_SETTING_PROPERTY(float, projectilesKnockback, projectilesKnockback)
BRAWLMERE_SETTING_PROPERTY(int, characterLimbHealth, limbsHealth)

#undef BRAWLMERE_SETTING_PROPERTY

std::string ManagerSettings::View::language() const {
    // An unset language reads as "", which the language rule treats as English.
    return record_->chosenLanguage.value_or(std::string());
}
void ManagerSettings::View::language(std::string value) const {
    record_->chosenLanguage = std::move(value);
}
bool ManagerSettings::View::areSoundsEnabled() const {
    return record_->sounds;
}

float ManagerSettings::StoredPhysicsStep(const engine::PreferenceStore& store) {
    if (!store.HasKey(kPhysicsQualityKey)) return kDefaultPhysicsStep;
    const float step = store.GetFloat(kPhysicsQualityKey, kDefaultPhysicsStep);
    // The finite check is needed for NaN, which would pass both comparisons. The limits themselves
    // are accepted: 0.005 and 0.02 are kept, 0.03 gives 0.01.
    if (!std::isfinite(step) || step < kShortestPhysicsStep || step > kLongestPhysicsStep) {
        engine::log::Warning("\"", kPhysicsQualityKey, "\" holds ", step,
                             ", not a physics step from ", kShortestPhysicsStep, " to ",
                             kLongestPhysicsStep, " s; using ", kDefaultPhysicsStep, " s");
        return kDefaultPhysicsStep;
    }
    return step;
}

// Walks the table of integer members, each row giving the key, the field and its inclusive range.
// The fallback is what a freshly built SettingsFromJson holds, so the defaults are not repeated
// here.
SettingsFromJson ManagerSettings::StoredSettingsFromJson(const engine::PreferenceStore& store) {
    SettingsFromJson stored;
    stored.online_only = store.GetInt(SettingsFromJsonKeys::kOnlineOnly, 0) != 0;
    for (const SettingsFromJsonInteger& member : kSettingsFromJsonIntegers) {
        const int32_t fallback = stored.*member.field;
        const int32_t value = store.GetInt(member.name, fallback);
        // Only the member out of range falls back; the others are still read.
        if (value < member.lowest || value > member.highest) {
            engine::log::Warning("remote settings: the stored \"", member.name, "\" is ", value,
                                 ", outside ", member.lowest, " to ", member.highest, "; using ",
                                 fallback);
            continue;
        }
        stored.*member.field = value;
    }
    return stored;
}

// Start runs the repair unless this key holds 1, so the mark has to be written before Start to
// keep an imported talking setting.
void ManagerSettings::MarkTalkingRepairDone(engine::PreferenceStore& store) {
    store.SetInt(kTalkingIsBackFixKey, 1);
}

// ---- lifecycle ------------------------------------------------------------------------------

void ManagerSettings::Awake() {
    host().Register(*this);
    StartCoroutine(FetchRemoteSettings());
    if constexpr (engine::log::kDevelopment) {
        if (auto* display = host().GetService<engine::DisplaySettings>())
            display->cursorVisible = !hideMouseCursor;
    }
    // These are copies: a later change to the record's volumes does not reach them by itself.
    soundsVolume = SaveRecord::Of(host()).soundsVolume;
    musicVolume = SaveRecord::Of(host()).musicVolume;
}

void ManagerSettings::OnDestroy() {
    host().Unregister(*this);
}

void ManagerSettings::Start() {
    auto* store = host().GetService<engine::PreferenceStore>();
    host().time.fixedDeltaTime = store ? StoredPhysicsStep(*store) : kDefaultPhysicsStep;
    if (auto* display = host().GetService<engine::DisplaySettings>())
        display->targetFrameRate = kTargetFrameRate;
    ApplyWallBounciness(host());
    // Talking was switched off by mistake in an old version; turn it back on, once.
    if (store && store->GetInt(kTalkingIsBackFixKey, 0) != 1) {
        // With the mark stored, later starts skip the repair, so a player who switches talking off
        // again keeps that choice.
        store->SetInt(kTalkingIsBackFixKey, 1);
        Of(host()).talking(true);
    }
}

void ManagerSettings::ApplyWallBounciness(engine::Host& host) {
    const float bounciness = Of(host).boundariesBounciness();
    // The side walls share one material, so arenas loaded later bounce the same.
    SideWallMaterial(host)->SetBounciness(bounciness);
    const ScreenBoundaries* walls = host.Locate<ScreenBoundaries>();
    // With no arena walls present, the shared material above has still been updated for the next
    // ones.
    if (!walls) return;
    for (engine::Collider2D* wall : {walls->leftCollider, walls->rightCollider}) {
        if (!wall) continue;
        engine::GameObject& object = wall->gameObject();
        // The material is changed while the wall's object is inactive; its body, if it has one, is
        // put to sleep and woken only after the object is active again.
        object.SetActive(false);
        if (const auto& material = wall->sharedMaterial()) material->SetBounciness(bounciness);
        object.SetActive(true);
        if (auto* body = wall->attachedRigidbody()) {
            body->Sleep();
            body->WakeUp();
        }
    }
}

void ManagerSettings::LateUpdate() {
    if constexpr (engine::log::kDevelopment) {
        // Written every frame while the cheat is on, over whatever was set earlier in the frame.
        // Clearing the flag only stops the writing; the last scale stays until something else sets
        // it.
        if (useTimescaleCheat) host().time.timeScale = timeScaleCheat;
    }
}

// ---- the remote document --------------------------------------------------------------------

engine::Routine ManagerSettings::FetchRemoteSettings() {
    auto* http = host().GetService<engine::HttpClient>();
    const GameSettings& settings = GameSettings::Of(host());
    if (!http || settings.remoteSettingsUrl.empty()) {
        engine::log::Info(
            "remote settings: ", http ? "no URL is set" : "this run has no HTTP client",
            "; the stored ones stay");
        co_return;
    }
    // Shared with the callback, so a response that arrives after this frame is gone still has
    // somewhere to be written.
    auto response = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequest request{settings.remoteSettingsUrl, settings.remoteSettingsTimeoutSeconds,
                                kMaxRemoteDocumentBytes};
    PendingRequest pending(http,
                           http->Get(std::move(request),
                                     [response](const engine::HttpResponse& r) { *response = r; }));
    // Set only once a request exists; the early return above leaves it false.
    isFetching_ = true;
    // The frame keeps `response` alive while it waits; the condition only looks at it.
    co_await engine::WaitUntil{[r = response.get()] { return r->has_value(); }};
    // The request is finished, so the destructor of pending must not cancel it.
    pending.id = 0;
    isFetching_ = false;

    const engine::HttpResponse& result = **response;
    // Tested before ok so that an oversized document, above 65536 bytes, gets a warning, while an
    // ordinary failed fetch is only an information line.
    if (result.tooLarge) {
        engine::log::Warning("Couldn't deserialize the remote json! (", result.error, ")");
    } else if (!result.ok) {
        engine::log::Info("remote settings not fetched (", result.error,
                          "); the current ones stay");
    } else {
        ApplyRemoteSettings(result.body);
    }
}

// Parsing comes first and a failure returns at once, so a bad document changes neither the current
// settings nor the stored ones. A good one takes effect in this run even when the host has no
// preference store.
void ManagerSettings::ApplyRemoteSettings(const std::string& body) {
    engine::log::Dev("remote settings: ", body);
    std::string why;
    const std::optional<SettingsFromJson> parsed = ParseSettingsFromJson(body, &why);
    if (!parsed) {
        engine::log::Warning("Couldn't deserialize the remote json! (", why, ")");
        return;
    }
    engine::log::Dev("online_only: ", parsed->online_only ? "true" : "false");
    engine::log::Dev("seconds_before_ad: ", parsed->seconds_before_ad);
    engine::log::Dev("prices_multiplier: ", parsed->prices_multiplier);
    engine::log::Dev("prices_addition: ", parsed->prices_addition);
    engine::log::Dev("max_souls_reward: ", parsed->max_souls_reward);
    RemoteSettings::Ensure(host()).document = *parsed;
    if (auto* store = host().GetService<engine::PreferenceStore>())
        StoreSettingsFromJson(*parsed, *store);
}

}  // namespace Brawlmere
