#include "game/art/asset_warm_up.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

#include "game/art/art_registry.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/art/fighter_art.hpp"
#include "game/art/weapon_art.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"
#include "game/sound/music_tracks.hpp"
#include "game/sound/sound_library.hpp"

namespace Brawlmere {

namespace {

// One thread a job on most machines: the first menu waits for the slowest picture, not the sum.
constexpr unsigned kMostThreads = 12;

struct Jobs {
    std::vector<std::function<void()>> list;
    std::atomic<size_t> next{0};

    void Work() {
        for (size_t i = next++; i < list.size(); i = next++) list[i]();
    }
};

}  // namespace

AssetWarmUp::AssetWarmUp() {
    auto jobs = std::make_shared<Jobs>();
    // The longest first: the sound library runs its own recipes in parallel.
    jobs->list.emplace_back([] { (void)SoundLibrary::Get(); });
    jobs->list.emplace_back([] { (void)PaintBackdrop(BackdropArt::Menu(), false); });
    jobs->list.emplace_back([] { (void)PaintGroundStrip(BackdropArt::Menu()); });
    for (const ArenaRow& row : ArenaTable())
        jobs->list.emplace_back([look = row.backdrop] { (void)PaintBackdrop(look()); });
    jobs->list.emplace_back([] { (void)MusicTracks(); });
    // The catalogue gathers every weapon's picture when it wakes, before the skins' clothes;
    // fights want the weapons' shots and the muzzle flash. One weapon a job, so they spread.
    for (const WeaponRow& row : WeaponTable().subspan(1))
        jobs->list.emplace_back(
            [name = row.unlockName] { WarmWeaponArt(ArtRegistry::Game(), name); });
    jobs->list.emplace_back([] { ArtRegistry::Game().Warm(kMuzzleFlashPicture); });
    // The catalogue gathers every skin's clothes when it wakes; the main thread paints any that
    // no worker has reached.
    const int skins = static_cast<int>(SkinTable().size());
    for (int s = 0; s < skins; ++s)
        jobs->list.emplace_back([s] { WarmSkinArt(ArtRegistry::Game(), s); });

    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads =
        std::min<unsigned>({hardware, kMostThreads, static_cast<unsigned>(jobs->list.size())});
    for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([jobs] { jobs->Work(); });
}

AssetWarmUp::~AssetWarmUp() {
    Join();
}

void AssetWarmUp::Join() {
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

}  // namespace Brawlmere
