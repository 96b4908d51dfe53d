// What the weapons' pictures cost to paint: every weapon, shot, container and the muzzle flash
// painted once on one thread (group 0, what the worker that warms them does), then the weapons
// (1), their shots (2) and their containers (3) alone, so a slow painter shows where it is.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/art/art_registry.hpp"
#include "game/art/content_art.hpp"
#include "game/art/weapon_art.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"

namespace {

enum class Group { All = 0, Weapons = 1, Shots = 2, Containers = 3 };

std::vector<std::string> KeysOf(Group group) {
    std::vector<std::string> keys;
    for (const auto& row : Brawlmere::WeaponTable().subspan(1)) {
        if (group == Group::All || group == Group::Weapons)
            keys.push_back(Brawlmere::ContentNames::WeaponPicture(row.unlockName));
        if (group == Group::All || group == Group::Shots)
            keys.push_back(Brawlmere::WeaponProjectilePicture(row.unlockName));
        if (group == Group::All || group == Group::Containers)
            keys.push_back(Brawlmere::WeaponContainerPicture(row.unlockName));
    }
    if (group == Group::All) keys.emplace_back(Brawlmere::kMuzzleFlashPicture);
    return keys;
}

void BM_PaintWeaponArt(benchmark::State& state) {
    const auto keys = KeysOf(static_cast<Group>(state.range(0)));
    size_t pictures = 0;
    for (auto _ : state) {
        Brawlmere::ArtRegistry art;  // fresh, so everything is painted again
        Brawlmere::RegisterWeaponArt(art);
        pictures = 0;
        for (const std::string& key : keys) pictures += art.Get(key) ? 1 : 0;
        benchmark::DoNotOptimize(pictures);
    }
    state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_PaintWeaponArt)->ArgName("group")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
