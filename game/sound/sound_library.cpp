/*
 * Synthesizes the game's effects once and keeps them for the rest of the run. The first call of
 * Get builds the library: Build lists one job per set or small group of sets, RunAll spreads the
 * jobs over threads, and the finished struct becomes a static that later calls simply return. The
 * jobs share the struct but write separate fields, so they need no lock. A recipe must not call
 * Get itself, because the library is not finished while recipes run.
 */
#include "game/sound/sound_library.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "game/content/content_tables.hpp"
#include "game/sound/body_sounds.hpp"
#include "game/sound/break_sounds.hpp"
#include "game/sound/gadget_gun_sounds.hpp"
#include "game/sound/melee_hit_sounds.hpp"
#include "game/sound/sound_kit.hpp"
#include "game/sound/weapon_sounds.hpp"

namespace Brawlmere {

namespace {

constexpr int kVariants = 3;
constexpr unsigned kMostThreads = 8;
// Atomic because one thread may ask for the time while another is still building; it reads 0 until
// the first build has ended.
std::atomic<double> gBuildMilliseconds{0.0};

// Runs independent recipes across a few threads; each writes only its own field.
void RunAll(std::vector<std::function<void()>>& jobs) {
    // The standard lets hardware_concurrency return 0 when the count is unknown; the work then
    // runs on the calling thread alone.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads =
        std::min<unsigned>({hardware, kMostThreads, static_cast<unsigned>(jobs.size())});
    std::atomic<size_t> next{0};
    // The shared counter hands each index to one thread only, and a thread that finishes a short
    // job takes the next, so long and short recipes even out.
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the caller is a worker too: with 4 threads, 3 are started here.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers hold references to the jobs, the counter and the library being built, so they
    // must end before any of these goes away. Joining also makes their writes visible to the
    // caller.
    for (auto& t : pool) t.join();
}

SoundLibrary Build() {
    using namespace sound;
    SoundLibrary s;
    std::vector<std::function<void()>> jobs;
    // Each job fills the slot of its row's code, so codes must be distinct and below the size of
    // materialHits.
    for (const MaterialRow& row : MaterialTable())
        jobs.emplace_back([&s, &row] {
            s.materialHits[static_cast<size_t>(row.code)] =
                MaterialHits(row.unlockName, row.code, row.hitSound(), kVariants);
        });
    jobs.emplace_back([&] { s.limbThuds = LimbThuds(kVariants); });
    jobs.emplace_back([&] { s.limbBreaks = LimbBreaks(kVariants); });
    jobs.emplace_back([&] { s.gemBreaks = GemBreaks(2); });
    jobs.emplace_back([&] { s.soulArrivals = SoulArrivals(kVariants); });
    jobs.emplace_back([&] { s.pistolShots = GunShots(GunKind::Pistol, kVariants); });
    jobs.emplace_back([&] { s.rifleShots = GunShots(GunKind::Rifle, kVariants); });
    jobs.emplace_back([&] { s.shotgunShots = GunShots(GunKind::Shotgun, 2); });
    jobs.emplace_back([&] { s.heavyShots = GunShots(GunKind::Heavy, 2); });
    jobs.emplace_back([&] { s.laserShots = GunShots(GunKind::Laser, kVariants); });
    jobs.emplace_back([&] { s.throws = Throws(2); });
    jobs.emplace_back([&] { s.ricochets = Ricochets(kVariants); });
    jobs.emplace_back([&] { s.bulletImpacts = BulletImpacts(kVariants); });
    jobs.emplace_back([&] { s.explosions = Explosions(2); });
    jobs.emplace_back([&] { s.meleeCollisions = MeleeClashes(kVariants); });
    jobs.emplace_back([&] { s.zaps = Zaps(2); });
    jobs.emplace_back([&] { s.sniperShots = GunShots(GunKind::Sniper, 2); });
    // Sets grouped in one job are made one after another on a single thread.
    jobs.emplace_back([&] {
        s.airBlasts = AirBlasts(2);
        s.flameBursts = FlameBursts(2);
        s.slimeSpits = SlimeSpits(2);
        s.critterLaunches = CritterLaunches(2);
    });
    jobs.emplace_back([&] {
        s.harpoonShots = HarpoonShots(2);
        s.frostShots = FrostShots(2);
        s.rocketLaunches = LauncherShots(LauncherKind::Rocket, 2);
        s.grenadeLaunches = LauncherShots(LauncherKind::Grenade, 2);
    });
    jobs.emplace_back([&] {
        s.guitarTwangs = GuitarTwangs(2);
        s.panClangs = PanClangs(2);
    });
    jobs.emplace_back([&] { s.glassBreaks = GlassBreaks(2); });
    jobs.emplace_back([&] { s.woodBreaks = WoodBreaks(2); });
    jobs.emplace_back([&] { s.splats = Splats(kVariants); });
    jobs.emplace_back([&] {
        s.whoosh = Whoosh();
        s.interfaceClick = InterfaceClick();
    });
    jobs.emplace_back([&] {
        s.brainFall = BrainFall();
        s.brainDeath = BrainDeath();
    });
    jobs.emplace_back([&] {
        s.punchKick1 = PunchKick(1);
        s.punchKick2 = PunchKick(2);
        s.punchKick3 = PunchKick(3);
    });
    RunAll(jobs);
    return s;
}

}  // namespace

const SoundLibrary& SoundLibrary::Get() {
    // Threads that arrive during the first call wait here until the static is complete, so the
    // build runs once.
    static const SoundLibrary library = [] {
        const auto start = std::chrono::steady_clock::now();
        SoundLibrary built = Build();
        gBuildMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        return built;
    }();
    return library;
}

double SoundLibrary::buildMilliseconds() {
    return gBuildMilliseconds;
}

}  // namespace Brawlmere
