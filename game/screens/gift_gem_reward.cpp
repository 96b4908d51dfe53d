/*
 * Pays out a broken gift gem and runs the card that announces it. The broken-gem event leads to
 * Gift, which adds the souls and shows the card; Continue or a finished scene load then hides it
 * and restores the music. The card's active state is the only record of whether a gift is being
 * shown, so the closing paths test it first.
 */
#include "game/screens/gift_gem_reward.hpp"

#include <algorithm>
#include <string>

#include "engine/core/host.hpp"
#include "game/characters/fight_events.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_record.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

// The gem muted the music; the player's own switch decides whether it comes back.
void GiveTheMusicBack(engine::Host& host) {
    ManagerAudio* audio = host.Locate<ManagerAudio>();
    if (!audio) return;
    // Both cases are set outright, so the result does not depend on how the gem left the music.
    if (SaveRecord::Of(host).music)
        audio->UnmuteMusic();
    else
        audio->MuteMusic();
}

}  // namespace

void GiftGemReward::Awake() {
    host().Register(*this);
}

void GiftGemReward::OnEnable() {
    if (auto* events = host().GetService<FightEvents>())
        brokenSubscription_ = events->OnGiftGemBroken.Subscribe([this] { Gift(); });
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { Loaded(); });
}

// Pairs with OnEnable: a subscription left behind would make one gem pay twice after the next
// enable.
void GiftGemReward::OnDisable() {
    if (auto* events = host().GetService<FightEvents>())
        events->OnGiftGemBroken.Unsubscribe(brokenSubscription_);
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void GiftGemReward::OnDestroy() {
    host().Unregister(*this);
}

int32_t GiftGemReward::SoulsInAGift(const engine::Host& host) {
    // A remote value of zero or less still gives one soul.
    return std::max<int32_t>(1, RemoteSettings::Of(host).max_souls_reward);
}

std::string GiftGemReward::SoulsLine(int32_t souls, std::string_view language) {
    return std::string(PickByLanguage("Souls", "Души", language)) + " +" + std::to_string(souls);
}

bool GiftGemReward::IsShowing() const {
    return card && card->activeSelf();
}

void GiftGemReward::Gift() {
    const int32_t souls = SoulsInAGift(host());
    // Paid now, so that quitting from the card keeps them.
    if (ManagerData* data = host().Locate<ManagerData>()) data->AddSouls(souls);
    if (Trace* trace = Trace::Of(host())) trace->Souls(ManagerData::Of(host()).souls());
    // IsShowing must be read before the card is activated below. Two gems of 50 broken under one
    // card read +100, while a gem after closing starts again at +50.
    shownSouls = IsShowing() ? shownSouls + souls : souls;
    if (soulsText) soulsText->text = SoulsLine(shownSouls, ManagerSettings::Of(host()).language());
    if (card) card->SetActive(true);
}

void GiftGemReward::Continue() {
    // A second press finds the card hidden and does nothing, so it cannot lift a later pause.
    if (!IsShowing()) return;
    HideCard();
    ManagerTime* time = host().Locate<ManagerTime>();
    if (time && time->isPaused) time->Pause(false);
    GiveTheMusicBack(host());
}

void GiftGemReward::Loaded() {
    // Most loads happen with no card up and must leave the music alone.
    if (!IsShowing()) return;
    HideCard();
    GiveTheMusicBack(host());
}

void GiftGemReward::HideCard() {
    if (card) card->SetActive(false);
    shownSouls = 0;
}

}  // namespace Brawlmere
