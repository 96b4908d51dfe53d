// How far the other peer's copy of a fighter strays from its owner's: two hosts in one process,
// the owner's fighter kicked about as a ragdoll, its body states crossing a wire that can lose
// and delay them, and the chest's distance between the two compared at every frame (p50, p95,
// most, in metres), with the bytes a second the owner sends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/core/random.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_transport.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "game/characters/body_sync.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/templates/template_registry.hpp"

namespace {

// A frame is 20 ms, so Wire's delays, counted in frames, come in steps of 20 ms.
constexpr double kFrame = 0.02;

// Packets in flight between the two peers, each due at a frame. Unreliable ones may be lost and
// are delayed by a varying amount; reliable ones keep their order.
struct Wire {
    struct Packet {
        int to = 0, from = 0;
        long due = 0;
        std::vector<uint8_t> bytes;
    };
    std::deque<Packet> inFlight;
    // The one clock both peers share. Distances advances it before either host runs, so both judge
    // due times by the same frame.
    long frame = 0;
    int delayFrames = 0, jitterFrames = 0;
    float loss = 0.0f;
    // The fixed seed gives each run of the bench the same sequence of draws for loss and jitter.
    engine::Random random{7};
    size_t bytesFrom1 = 0;
};

// One peer's end of the shared Wire. Loss and delay are settled when a packet is queued; Poll only
// checks whether its time has come.
class WireTransport : public engine::NetworkTransport {
public:
    WireTransport(std::shared_ptr<Wire> wire, int actor) : wire_(std::move(wire)), actor_(actor) {}
    bool isOffline() const override { return false; }
    int localActor() const override { return actor_; }
    std::vector<int> actors() const override { return {1, 2}; }
    int masterActor() const override { return 1; }
    void SendToOthers(std::span<const uint8_t> packet) override { Queue(packet, false); }
    void SendToOthersUnreliable(std::span<const uint8_t> packet) override { Queue(packet, true); }
    void PublishRoomProperties(const engine::RoomProperties&) override {}
    // Hands over what is due for this actor and puts the rest back in its old order, the other
    // peer's packets included, since both directions share one queue.
    void Poll(const Deliver& deliver) override {
        std::deque<Wire::Packet> keep;
        for (Wire::Packet& p : wire_->inFlight) {
            if (p.to == actor_ && p.due <= wire_->frame)
                deliver(p.from, p.bytes);
            else
                keep.push_back(std::move(p));
        }
        wire_->inFlight = std::move(keep);
    }

private:
    void Queue(std::span<const uint8_t> packet, bool unreliable) {
        // Counted before the loss is drawn, so the owner's rate includes packets that never
        // arrive.
        if (actor_ == 1) wire_->bytesFrom1 += packet.size();
        if (unreliable && wire_->random.Value() < wire_->loss) return;
        // The upper bound is exclusive, hence the + 1. With a delay of 3 and a jitter of 4, a
        // packet sent at frame 10 falls due at 13 to 17, so one sent at frame 11 can overtake it.
        // Reliable packets all wait the same time and cannot.
        const int jitter = unreliable && wire_->jitterFrames > 0
                               ? wire_->random.Range(0, wire_->jitterFrames + 1)
                               : 0;
        // The bytes are copied because the span owns nothing and the packet outlives this call.
        wire_->inFlight.push_back({actor_ == 1 ? 2 : 1, actor_,
                                   wire_->frame + wire_->delayFrames + jitter,
                                   std::vector<uint8_t>(packet.begin(), packet.end())});
    }
    std::shared_ptr<Wire> wire_;
    int actor_;
};

// The host is declared first because physics and session are references to services it holds, and
// members are initialised in order of declaration.
struct Peer {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::NetworkSession& session;

    Peer(std::shared_ptr<Wire> wire, int actor)
        : session(host.AddService(std::make_unique<engine::NetworkSession>(
              host, std::make_unique<WireTransport>(std::move(wire), actor)))) {
        host.AddService(std::make_unique<engine::AnimationService>());
        host.time.fixedDeltaTime = 0.01f;
        Brawlmere::EnsureCharacterLayers(physics);
        auto& floor = host.CreateObject("Solid Surface");
        floor.SetTag("Arena");
        floor.SetLayer(Brawlmere::kArenaLayer);
        floor.transform().SetPosition({0.0f, -0.5f});
        // One unit thick and centred at -0.5, so its top lies at height 0, where the fighter is
        // placed.
        floor.AddComponent<engine::BoxCollider2D>().SetSize({200.0f, 1.0f});
        session.SetInstantiator(
            [](engine::Host& h, std::string_view name, engine::Vec2 at, float rotation) {
                return Brawlmere::TemplateRegistry::Game().Instantiate(h, name, at, rotation);
            });
    }
    // Call it only once a fighter exists: at(0) throws on an empty list.
    Brawlmere::Character& Only() { return *host.FindObjectsOfType<Brawlmere::Character>().at(0); }
};

void Distances(benchmark::State& state) {
    auto wire = std::make_shared<Wire>();
    // 0: clean; 1: 5 % loss, 100 ms ± 50 ms.
    if (state.range(0) == 1) {
        wire->loss = 0.05f;
        wire->delayFrames = 3;  // 60 ms, plus up to 80 more: 100 ± 50 ms on average
        wire->jitterFrames = 4;
    }
    Peer one(wire, 1), two(wire, 2);
    const engine::NetValueList data = {
        engine::NetValue(0),    engine::NetValue(0),    engine::NetValue(-1),
        engine::NetValue(0),    engine::NetValue(0),    engine::NetValue(0),
        engine::NetValue(1.0f), engine::NetValue(1.0f), engine::NetValue(1.0f)};
    one.session.Instantiate("Character", {0.0f, 0.0f}, 0.0f, 0, data);
    auto frame = [&] {
        ++wire->frame;
        one.host.Frame(kFrame);
        two.host.Frame(kFrame);
    };
    // Twenty frames are 400 ms, well beyond the longest delay of 7 frames, for the fighter to
    // appear on the second peer.
    for (int i = 0; i < 20 && two.host.FindObjectsOfType<Brawlmere::Character>().empty(); ++i)
        frame();
    Brawlmere::Character& owned = one.Only();
    Brawlmere::Character& copy = two.Only();
    owned.gameObject().AddComponent<Brawlmere::BodySync>();
    copy.gameObject().AddComponent<Brawlmere::BodySync>();
    // Only the owner's fighter is driven here and below; the copy has to follow from what crosses
    // the wire.
    owned.Ragdoll();
    std::vector<float> distances;
    // Kept apart from the wire's generator, so lost packets do not shift the sequence of kicks.
    engine::Random kicks(11);
    // Taken after the setup, so the bytes spent on creating the fighter stay out of the rate.
    const size_t sentBefore = wire->bytesFrom1;
    long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            // A kick every second, as a fight's hits and jumps do, back toward the middle.
            if (frames % 50 == 0) {
                const float x = owned.Part(Brawlmere::BodyPart::Chest)->position().x;
                // At x = 10 the pull is clamped to -4 and the sideways kick falls between -7 and
                // -1, always inward. Near the middle it can go either way.
                owned.Jump({std::clamp(-x, -4.0f, 4.0f) + kicks.Range(-3.0f, 3.0f),
                            kicks.Range(2.0f, 8.0f)});
            }
            frame();
            ++frames;
            const engine::Vec2 a = owned.Part(Brawlmere::BodyPart::Chest)->position();
            const engine::Vec2 b = copy.Part(Brawlmere::BodyPart::Chest)->position();
            // Skips the first half second, while the copy is still catching up with the fall.
            if (frames > 25) distances.push_back(engine::Vec2::Distance(a, b));
        }
    }
    std::sort(distances.begin(), distances.end());
    auto at = [&](double q) {
        // Needs the sorted list. The index is rounded down: six iterations leave 2975 samples, so
        // p95 reads index 2825 and 1.0 the last one.
        return distances.empty() ? 0.0 : distances[static_cast<size_t>(q * (distances.size() - 1))];
    };
    state.counters["p50_m"] = at(0.5);
    state.counters["p95_m"] = at(0.95);
    state.counters["most_m"] = at(1.0);
    // Divided by game time, not wall time: 3000 frames make 60 seconds.
    state.counters["owner_B_per_s"] =
        static_cast<double>(wire->bytesFrom1 - sentBefore) / (static_cast<double>(frames) * kFrame);
}
BENCHMARK(Distances)->Arg(0)->Arg(1)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace
