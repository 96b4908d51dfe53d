/*
 * Pays the player souls when a gift gem breaks and shows the sum on a card. The broken-gem event
 * leads to Gift, and the card goes away either through Continue or because another scene has
 * loaded. Both ways hide it, clear the shown sum and set the music by the player's own switch.
 */
#include "game/flow/gift_gem_reward.hpp"

#include <algorithm>
#include <string>

#include "engine/core/host.hpp"
#include "game/characters/fight_events.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_audio.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

// The gem muted the music; the player's own switch decides whether it comes back.
void GiveTheMusicBack() {
    ManagerAudio* audio = ManagerAudio::instance;
    if (!audio) return;
    if (SaveDataBundle::SaveData().music)
        audio->UnmuteMusic();
    else
        audio->MuteMusic();
}

}  // namespace

void GiftGemReward::Awake() {
    instance = this;
}

void GiftGemReward::OnEnable() {
    if (auto* events = host().GetService<FightEvents>())
        brokenSubscription_ = events->OnGiftGemBroken.Subscribe([this] { Gift(); });
    loadedSubscription_ = ManagerScene::OnLoaded.Subscribe([this] { Loaded(); });
}

void GiftGemReward::OnDisable() {
    if (auto* events = host().GetService<FightEvents>())
        events->OnGiftGemBroken.Unsubscribe(brokenSubscription_);
    ManagerScene::OnLoaded.Unsubscribe(loadedSubscription_);
}

void GiftGemReward::OnDestroy() {
    // An instance that has since taken the place of this one stays registered.
    if (instance == this) instance = nullptr;
}

int32_t GiftGemReward::SoulsInAGift() {
    // A remote value of 0 or less still pays 1 soul.
    return std::max<int32_t>(1, ManagerSettings::SettingsFromRemoteJson.max_souls_reward);
}

std::string GiftGemReward::SoulsLine(int32_t souls, std::string_view language) {
    return std::string(PickByLanguage("Souls", "Души", language)) + " +" + std::to_string(souls);
}

bool GiftGemReward::IsShowing() const {
    return card && card->activeSelf();
}

void GiftGemReward::Gift() {
    const int32_t souls = SoulsInAGift();
    // Paid now, so that quitting from the card keeps them.
    ManagerData::AddSouls(souls);
    Trace::Souls(ManagerData::souls());
    // A gem broken while the card is up adds to the sum on it: two gifts of 5 are paid as 5 and 5,
    // but the card reads +10.
    shownSouls = IsShowing() ? shownSouls + souls : souls;
    if (soulsText) soulsText->text = SoulsLine(shownSouls, ManagerSettings::language());
    if (card) card->SetActive(true);
}

void GiftGemReward::Continue() {
    // With no card up, a call must not lift a pause or touch the music that something else has
    // set.
    if (!IsShowing()) return;
    HideCard();
    ManagerTime* time = ManagerTime::instance;
    if (time && time->isPaused) time->Pause(false);
    GiveTheMusicBack();
}

void GiftGemReward::Loaded() {
    if (!IsShowing()) return;
    HideCard();
    GiveTheMusicBack();
}

void GiftGemReward::HideCard() {
    if (card) card->SetActive(false);
    shownSouls = 0;
}

}  // namespace Brawlmere
