#pragma once
// A catalogue on a bare host with an in-memory store, its templates and pictures standing in
// for the real ones under every name the catalogue asks for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/art/art_registry.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/weapon_table.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "game/templates/template_registry.hpp"

namespace test {

// Each call makes its own white 2 by 2 image, held by a shared pointer. The registry is given this
// function, not a finished sprite.
inline engine::Sprite StandInSprite() {
    auto image = std::make_shared<engine::Image>(2, 2);
    image->Fill(engine::Color::White());
    return engine::Sprite::FromImage(image);
}

// Every template and picture name of the catalogue, with an empty template or a tiny picture.
inline void RegisterStandIns(Brawlmere::TemplateRegistry& templates, Brawlmere::ArtRegistry& art) {
    namespace N = Brawlmere::ContentNames;
    const auto picture = [&art](const std::string& key) { art.Register(key, StandInSprite); };
    const auto made = [&templates](const std::string& name) {
        templates.Register(name, [](engine::GameObject&) {});
    };
    for (const auto& row : Brawlmere::WeaponTable()) {
        made(N::WeaponTemplate(row.unlockName));
        picture(N::WeaponPicture(row.unlockName));
    }
    for (const auto& row : Brawlmere::PoseTable()) picture(N::PosePicture(row.unlockName));
    for (const auto& row : Brawlmere::SkinTable()) {
        picture(N::SkinPreview(row.unlockName));
        // A skin needs a picture for each part slot besides its preview, so this registers one for
        // every pair of skin and slot.
        for (const auto& slot : Brawlmere::SkinPartSlots())
            art.Register(N::SkinPartPicture(row.unlockName, slot.pictureName),
                         std::string(slot.pictureName), StandInSprite);
    }
    for (const auto& row : Brawlmere::DestructibleTable()) {
        made(N::DestructibleTemplate(row.unlockName));
        picture(N::DestructiblePicture(row.unlockName));
    }
    for (const auto& row : Brawlmere::ArenaTable()) picture(N::ArenaPicture(row.unlockName));
    for (const auto& row : Brawlmere::GemTable()) {
        made(N::GemTemplate(row.unlockName));
        picture(N::GemPicture(row.unlockName));
    }
    for (const auto& row : Brawlmere::MaterialTable()) picture(N::MaterialPicture(row.unlockName));
}

class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        Brawlmere::SaveRecord::Of(host).chosenLanguage = "English";
        store = &host.AddService(std::make_unique<engine::PreferenceStore>());
        RegisterStandIns(templates, art);
    }
    // The catalogue the host knows, once woken.
    Brawlmere::ManagerContent& Content() { return *host.Locate<Brawlmere::ManagerContent>(); }

    // Wakes a catalogue over this test's registries; `adjust` runs on it first.
    Brawlmere::ManagerContent& Wake(
        const std::function<void(Brawlmere::ManagerContent&)>& adjust = {}) {
        engine::GameObject& object = host.CreateObject("Managers");
        // An active object would wake the component as soon as it is added, before it has its
        // registries. They are set while the object is inactive, and activating it at the end
        // wakes the catalogue.
        object.SetActive(false);
        auto& content = object.AddComponent<Brawlmere::ManagerContent>();
        content.templates = &templates;
        content.art = &art;
        // Runs after the registries are set, so a test may replace even those.
        if (adjust) adjust(content);
        object.SetActive(true);
        return content;
    }

    // Owns every record that has an unlock flag, except those named.
    void UnlockAllBut(std::initializer_list<std::string_view> keepLocked) {
        const auto unlock = [&](Brawlmere::UnlockFlag flag, std::string_view name) {
            // A record without an unlock flag has nothing to store, so it is passed over.
            if (!flag) return;
            for (std::string_view locked : keepLocked)
                if (locked == name) return;
            // The key is built from the unlock name, for example "Unlocked Desert". Names in
            // keepLocked must match exactly, or the record gets unlocked after all.
            store->SetInt("Unlocked " + std::string(name), 1);
        };
        for (const auto& r : Brawlmere::WeaponTable()) unlock(r.unlocked, r.unlockName);
        for (const auto& r : Brawlmere::PoseTable()) unlock(r.unlocked, r.unlockName);
        for (const auto& r : Brawlmere::SkinTable()) unlock(r.unlocked, r.unlockName);
        for (const auto& r : Brawlmere::ArenaTable()) unlock(r.unlocked, r.unlockName);
        for (const auto& r : Brawlmere::GemTable()) unlock(r.unlocked, r.unlockName);
        for (const auto& r : Brawlmere::MaterialTable()) unlock(r.unlocked, r.unlockName);
    }

    // The registries outlive the host whose catalogue points at them.
    Brawlmere::TemplateRegistry templates;
    Brawlmere::ArtRegistry art;
    // Members are destroyed in reverse order, so the host, declared after the registries, goes
    // first. Moved above them, it would be torn down while its catalogue held dangling pointers.
    engine::Host host;
    engine::PreferenceStore* store = nullptr;
};

}  // namespace test
