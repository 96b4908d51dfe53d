// A fighter made by an online match: the creator's look and gem colour come with the creation.
#include <algorithm>
#include <string>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_content.hpp"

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

}  // namespace

bool Character::IsOnlineMatch(const engine::Host& host) {
    const auto* session = host.GetService<engine::NetworkSession>();
    return session && !session->offlineMode();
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
    const int materialCode = IntAt(data, 0);
    ChangeMaterial(static_cast<Materials>(std::clamp(materialCode, 0, kMaterialCount - 1)));
    if (const auto* content = ManagerContent::instance) {
        if (!content->poses.empty())
            if (const auto pose = Nearest(content->poses, IntAt(data, 1), "pose"))
                ApplyPose(pose->pose);
        if (IntAt(data, 2) >= 0 && !content->skins.empty())
            if (const auto skin = Nearest(content->skins, IntAt(data, 2), "skin"))
                ApplySkin(skin->sprites);
    }
    networkGemColor = {FloatAt(data, 6), FloatAt(data, 7), FloatAt(data, 8), 1.0f};
    isPlayer = true;

    // The two fighters of a match face each other.
    const auto fighters = host().FindObjectsOfType<Character>();
    if (fighters.size() > 1) {
        fighters[0]->opponent = fighters[1];
        fighters[1]->opponent = fighters[0];
    }
}

}  // namespace Brawlmere
