#pragma once
// A host with a network session and a small networked template, "Fighter": a root with a view
// and two "Arm" children with views of their own, each carrying a Probe that records the remote
// calls it runs and what its view looked like when it woke and when it was created.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/host.hpp"
#include "engine/net/network_behaviour.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"

namespace test {

class Probe : public engine::NetworkBehaviour {
public:
    std::vector<std::string> journal;
    engine::NetValueList dataAtAwake;
    bool mineAtAwake = false;
    int instantiations = 0;

    void Awake() override {
        dataAtAwake = networkView()->instantiationData();
        mineAtAwake = isMine();
    }
    void OnNetworkInstantiate() override { ++instantiations; }

    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override {
        table.Add("Ragdoll", *this, &Probe::Ragdoll);
        table.Add("Hit", *this, &Probe::Hit);
        table.Add("AimAt", *this, &Probe::AimAt);
        table.Add("DropItem", *this, &Probe::DropItem);
        table.Add("Damage", *this, &Probe::Damage);
        table.Add("Everything", *this, &Probe::Everything);
    }

    void Ragdoll() { journal.push_back("Ragdoll"); }
    void Hit(int32_t level) { journal.push_back("Hit " + std::to_string(level)); }
    void AimAt(float x, float y) {
        journal.push_back("AimAt " + std::to_string(x) + " " + std::to_string(y));
    }
    void DropItem(const std::string& name, bool backArm) {
        journal.push_back("DropItem " + name + (backArm ? " back" : " front"));
    }
    // Sent by the owner only: the receiver runs it and does not send again.
    void Damage(const engine::NetValueList& info) {
        if (isMine()) networkView()->Call("Damage", engine::RemoteTarget::Others, info);
        journal.push_back("Damage " + std::to_string(info.empty() ? 0.0f : info[0].Or(0.0f)));
    }
    void Everything(int32_t i, float f, bool b, std::string_view s, engine::Vec2 v, engine::Color c,
                    engine::NetValueList list) {
        journal.push_back("Everything " + std::to_string(i) + " " + std::to_string(f) + " " +
                          (b ? "true" : "false") + " " + std::string(s) + " " +
                          std::to_string(v.x) + " " + std::to_string(c.g) + " " +
                          std::to_string(list.size()));
    }
};

inline engine::GameObject* BuildFighter(engine::Host& host, std::string_view name,
                                        engine::Vec2 position, float rotation) {
    if (name != "Fighter") return nullptr;
    engine::Host::ActivationBatch batch(host);
    engine::GameObject& root = host.CreateObject("Fighter");
    root.AddComponent<engine::NetworkView>();
    root.AddComponent<Probe>();
    for (const char* arm : {"Back Arm", "Front Arm"}) {
        engine::GameObject& child = host.CreateObject(arm, &root.transform());
        child.AddComponent<engine::NetworkView>();
        child.AddComponent<Probe>();
    }
    root.transform().SetPositionAndRotation(position, rotation);
    return &root;
}

struct NetWorld {
    explicit NetWorld(std::unique_ptr<engine::NetworkTransport> transport = nullptr)
        : session(host.AddService(
              std::make_unique<engine::NetworkSession>(host, std::move(transport)))) {
        session.SetInstantiator(BuildFighter);
    }

    engine::Host host;
    engine::NetworkSession& session;
};

}  // namespace test
