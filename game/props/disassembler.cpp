#include "game/props/disassembler.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

void Disassembler::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    rigidBody = body;
    // The whole's own slot stays first even when it has no body yet (a held weapon gets one only
    // when it is dropped), so no piece is taken for the whole.
    garbage.clear();
    garbage.emplace_back(body);
    for (auto* b : gameObject().GetComponentsInChildren<engine::Rigidbody2D>(true))
        if (b != body.get()) garbage.emplace_back(b);
    garbageColliders.clear();
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
        garbageColliders.emplace_back(c);
    // One group instead of every pair: the pieces never touch each other or the whole.
    if (auto* physics = host().GetService<engine::Physics2D>()) {
        const uint32_t group = physics->CreateIgnoreGroup();
        for (auto& c : garbageColliders)
            if (c) c->AddIgnoreGroup(group);
    }
    for (size_t i = 1; i < garbage.size(); ++i) {
        engine::GameObject& piece = garbage[i]->gameObject();
        Janitor* janitor = piece.GetComponent<Janitor>();
        if (!janitor) janitor = &piece.AddComponent<Janitor>();
        janitor->SetEnabled(false);
    }
}

void Disassembler::FixedUpdate() {
    // Stored ahead of the contact, because the impact may already have changed the velocity by the
    // time OnCollisionEnter2D runs.
    if (rigidBody) speed = rigidBody->velocity().Length();
}

void Disassembler::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (ignoreFirstCollision || broken_) return;
    // Only what really flies counts: walls that follow the screen and posed limbs are carried
    // along by the host, and their speed is none of the prop's business.
    const engine::Rigidbody2D* body = collision.rigidbody;
    const float other = body && body->bodyType() == engine::RigidbodyType2D::Dynamic
                            ? body->velocity().Length()
                            : 0.0f;
    // Either speed has to exceed firmness: with the default 5, an impact at exactly 5 holds and
    // one at 5.1 breaks the prop.
    if (speed > firmness || other > firmness) Break();
}

void Disassembler::OnMessage(std::string_view message) {
    if (message == "Break") Break();
}

void Disassembler::Break() {
    if (broken_ || gameObject().destroyRequested()) return;
    broken_ = true;
    engine::Random& random = host().random;
    if (!body) body = rigidBody = GetComponent<engine::Rigidbody2D>();  // built since, when dropped
    const float spin = body ? body->angularVelocity() : 0.0f;
    for (size_t i = 1; i < garbage.size(); ++i) {
        engine::Rigidbody2D* piece = garbage[i].get();
        if (!piece) continue;
        engine::GameObject& object = piece->gameObject();
        object.transform().SetParent(nullptr, true);
        object.SetActive(true);
        piece->SetVelocity(piece->velocity() +
                           engine::Vec2{random.Range(-garbageVelocity, garbageVelocity),
                                        random.Range(-garbageVelocity, garbageVelocity)});
        piece->SetAngularVelocity(piece->angularVelocity() + spin +
                                  random.Range(-garbageAngularVelocity, garbageAngularVelocity));
        if (auto* janitor = object.GetComponent<Janitor>()) janitor->SetEnabled(true);
    }
    if (ManagerAudio* audio = host().Locate<ManagerAudio>())
        audio->MakeSound(destructionSounds, &transform(), ManagerAudio::mixerGroup::Destructions);
    // A prop made from a template carries the catalogue's name for it ("Vase").
    const std::string& name = gameObject().templateName();
    if (Trace* trace = Trace::Of(host())) {
        if (!itemName.empty())
            trace->ItemBroken(itemName, GetComponent<Projectile>() != nullptr);
        else
            trace->PropBroken(name.empty() ? gameObject().name() : name);
    }
    host().Destroy(gameObject());
}

}  // namespace Brawlmere
