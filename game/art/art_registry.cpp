/*
 * Keeps pictures by key and makes each in two steps: Draw runs the painter into the entry, then
 * Get packs the result and hands out a shared pointer. Warm does the first step alone, so a worker
 * can take over the slow part. The map's lock is held shared to find and paint, exclusively to
 * change the map; an entry's own lock, taken second, keeps two threads from painting the same
 * picture.
 */
#include "game/art/art_registry.hpp"

#include <utility>

#include "game/art/content_art.hpp"
#include "game/art/fighter_art.hpp"
#include "game/art/hazard_art.hpp"
#include "game/art/prop_art.hpp"
#include "game/art/sandbox_art.hpp"

namespace Brawlmere {

ArtRegistry::ArtRegistry(bool packPictures)
    : atlas_(packPictures ? std::make_unique<engine::TextureAtlas>() : nullptr) {}

ArtRegistry& ArtRegistry::Game() {
    static ArtRegistry registry(true);
    // Runs the registrations once, inside the initialisation of a static, so threads that arrive
    // meanwhile wait for it. The functions get the registry as an argument; calling Game() from
    // one of them would re-enter this initialisation.
    static const bool registered =
        (RegisterContentArt(registry), RegisterFighterArt(registry), RegisterWeaponArt(registry),
         RegisterPropArt(registry), RegisterHazardArt(registry), RegisterSandboxArt(registry),
         true);
    (void)registered;
    return registry;
}

void ArtRegistry::Register(std::string key, Painter paint) {
    // Copied before the call, because the key is moved from in the same argument list.
    std::string name = key;
    Register(std::move(key), std::move(name), std::move(paint));
}

void ArtRegistry::Register(std::string key, std::string pictureName, Painter paint) {
    auto entry = std::make_unique<Entry>();
    entry->pictureName = std::move(pictureName);
    entry->paint = std::move(paint);
    std::unique_lock<std::shared_mutex> guard(entriesLock_);
    entries_.insert_or_assign(std::move(key), std::move(entry));
}

void ArtRegistry::Unregister(std::string_view key) {
    std::unique_lock<std::shared_mutex> guard(entriesLock_);
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

bool ArtRegistry::Has(std::string_view key) const {
    std::shared_lock<std::shared_mutex> guard(entriesLock_);
    return entries_.find(key) != entries_.end();
}

void ArtRegistry::Draw(Entry& entry) {
    if (entry.drawn) return;
    if (entry.paint) entry.unpacked = entry.paint();
    // Set even without a painter or with an invalid sprite, so an empty result is not painted
    // again on each request.
    entry.drawn = true;
}

void ArtRegistry::Warm(std::string_view key) const {
    std::shared_lock<std::shared_mutex> found(entriesLock_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    std::lock_guard<std::mutex> guard(it->second->lock);
    Draw(*it->second);
}

PictureRef ArtRegistry::Get(std::string_view key) const {
    std::shared_lock<std::shared_mutex> found(entriesLock_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Entry& entry = *it->second;
    std::lock_guard<std::mutex> guard(entry.lock);
    if (!entry.painted && !entry.drawn) Draw(entry);
    if (!entry.painted && entry.unpacked.valid()) {
        engine::Sprite sprite = atlas_ ? atlas_->Add(entry.unpacked) : entry.unpacked;
        // The entry lets go of its own sprite; from here on Get answers from the shared picture.
        entry.unpacked = {};
        entry.painted =
            std::make_shared<const Picture>(Picture{entry.pictureName, std::move(sprite)});
    }
    return entry.painted;
}

std::vector<std::string> ArtRegistry::Keys() const {
    std::shared_lock<std::shared_mutex> guard(entriesLock_);
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) keys.push_back(key);
    return keys;
}

}  // namespace Brawlmere
