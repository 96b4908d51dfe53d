// A fighter made by an online match: the creator's look and gem colour come with the creation.
#include <algorithm>
#include <string>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"
#include "engine/physics/collider2d.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/player.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/online_match.hpp"

namespace Brawlmere {

namespace {

int IntAt(const engine::NetValueList& data, size_t i) {
    return data[i].Or<int32_t>(0);
}

float FloatAt(const engine::NetValueList& data, size_t i) {
    return std::clamp(data[i].Or(1.0f), 0.0f, 1.0f);
}

// A peer's index outside our catalogue reads as the nearest record (the catalogues of two
// versions may differ in length), with a line saying so.
template <typename T>
std::shared_ptr<const T> Nearest(const ContentList<T>& list, int index, const char* what) {
    const int nearest = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (nearest != index)
        engine::log::Warning("An online fighter asks for ", what, " ", index,
                             ", which the catalogue does not have; record ", nearest, " is worn");
    return list[static_cast<size_t>(nearest)];
}

// A weapon outside our list gives nothing: a nearer one would arm the fighter with something
// its player never chose.
std::shared_ptr<const ItemStruct> ItemAt(const ContentList<ItemStruct>& items, int index) {
    auto item = items.Find(index);
    if (!item)
        engine::log::Warning("An online fighter asks for item ", index,
                             ", which the catalogue does not have; nothing is given");
    return item;
}

}  // namespace

bool Character::IsOnlineMatch(const engine::Host& host) {
    return Brawlmere::IsOnlineMatch(host);
}

void Character::OnNetworkInstantiate() {
    if (!IsOnlineMatch(host())) return;
    const engine::NetworkView* view = networkView();
    if (view) ApplyOnlineData(view->instantiationData());
}

void Character::ApplyOnlineData(const engine::NetValueList& data) {
    if (data.size() < kOnlineDataCount) {
        engine::log::Warning("An online fighter came with ", data.size(), " values instead of ",
                             kOnlineDataCount, "; it keeps the template's look");
        return;
    }
    auto& player = gameObject().GetComponent<Player>() ? *gameObject().GetComponent<Player>()
                                                       : gameObject().AddComponent<Player>();
    BuiltLook look;
    const int materialCode = IntAt(data, 0);
    look.material = std::clamp(materialCode, 0, kMaterialCount - 1);
    look.pose = IntAt(data, 1);
    look.skin = IntAt(data, 2);
    ChangeMaterial(static_cast<Materials>(std::clamp(materialCode, 0, kMaterialCount - 1)));
    if (const auto* content = host().Locate<ManagerContent>()) {
        if (!content->poses.empty())
            if (const auto pose = Nearest(content->poses, IntAt(data, 1), "pose"))
                ApplyPose(pose->pose);
        if (IntAt(data, 2) >= 0 && !content->skins.empty())
            if (const auto skin = Nearest(content->skins, IntAt(data, 2), "skin"))
                ApplySkin(skin->sprites);
    }
    if (const auto* content = host().Locate<ManagerContent>(); content && !content->items.empty()) {
        // The holstered melee item: a copy on the back, its blade off until it is drawn.
        if (IntAt(data, 3) > 0 && meleeSpawn)
            if (const auto melee = ItemAt(content->items, IntAt(data, 3)); melee && melee->prefab) {
                engine::GameObject& copy = melee->prefab->Instantiate(host(), meleeSpawn);
                if (auto* blade = copy.GetComponent<engine::Collider2D>()) blade->SetEnabled(false);
                player.meleePrefab = melee->prefab;
                look.holsterItem = melee->unlockName;
            }
        const std::pair<Arm*, size_t> arms[] = {{backArm, 4}, {frontArm, 5}};
        for (const auto& [arm, at] : arms)
            if (arm && IntAt(data, at) > 0)
                if (const auto item = ItemAt(content->items, IntAt(data, at));
                    item && item->prefab) {
                    arm->GiveItem(item->prefab);
                    (at == 4 ? look.backItem : look.frontItem) = item->unlockName;
                }
    }
    networkGemColor = {FloatAt(data, 6), FloatAt(data, 7), FloatAt(data, 8), 1.0f};
    isPlayer = true;
    built = std::move(look);
    // The peer that owns the fighter plays it (with --autoplay the computer does, for it).
    if (const engine::NetworkView* view = networkView(); view && view->isMine()) {
        if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->player = &player;
        if (AI::DrivesThePlayer(host()) && !GetComponent<AI>())
            gameObject().AddComponent<AI>().meleePrefab = player.meleePrefab;
    }

    // The two fighters of a match face each other.
    const auto fighters = host().FindObjectsOfType<Character>();
    if (fighters.size() > 1) {
        fighters[0]->opponent = fighters[1];
        fighters[1]->opponent = fighters[0];
    }
}

}  // namespace Brawlmere
