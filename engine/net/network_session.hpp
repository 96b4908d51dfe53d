#pragma once
// The multiplayer session: the room this peer is in, the network views it knows by id, networked
// creation and remote calls. It is always in a room; offline that is the local room "Offline",
// where this peer is the only actor, owns every view, and calls sent to the others reach nobody.
// Packets go through a NetworkTransport (offline: OfflineTransport), so callers never see how
// they travel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/service.hpp"
#include "engine/net/instantiation_message.hpp"
#include "engine/net/network_room.hpp"
#include "engine/net/network_transport.hpp"
#include "engine/net/remote_call.hpp"
#include "engine/net/view_id.hpp"

namespace engine {

class GameObject;
class Host;
class NetworkView;

// A packet from another peer that was not run, and why ("not_owner", "bad_arguments", ...).
struct NetworkRejection {
    int fromActor = 0;
    std::string method;  // the call's method, or the template of a refused creation
    std::string reason;
};

// How a call travels: reliable and in order, or unreliable (state that is sent again soon).
enum class Delivery : uint8_t { Reliable, Unreliable };

class NetworkSession : public Service {
public:
    static constexpr std::string_view kOfflineRoomName = "Offline";

    // Builds the named template at a world position and rotation (degrees); nullptr when the
    // game has no template of that name. The engine knows no templates: the game supplies this.
    using Instantiator = std::function<GameObject*(Host& host, std::string_view templateName,
                                                   Vec2 position, float rotation)>;

    explicit NetworkSession(Host& host, std::unique_ptr<NetworkTransport> transport = nullptr);
    ~NetworkSession() override;

    void SetInstantiator(Instantiator instantiator) { instantiator_ = std::move(instantiator); }

    // The game's own checks of what a peer asks for, run after the session's (the sender is a
    // peer, owns the view, the method takes these arguments): the reason to refuse, or empty.
    using CallGuard =
        std::function<std::string(int fromActor, const NetworkView& view, const RemoteCall& call)>;
    using CreationGuard =
        std::function<std::string(int fromActor, const InstantiationMessage& message)>;
    void SetCallGuard(CallGuard guard) { callGuard_ = std::move(guard); }
    void SetCreationGuard(CreationGuard guard) { creationGuard_ = std::move(guard); }
    // While this says so, what arrives waits, in order, and is run once it stops saying so (a
    // scene is loading: a creation built now would go with the old scene).
    void SetHoldIncoming(std::function<bool()> hold) { hold_ = std::move(hold); }
    size_t heldPackets() const { return held_.size(); }

    // Every refused packet of a peer, after its log line.
    Event<const NetworkRejection&> rejected;
    // A reliable call sent from here, and one from a peer about to run.
    Event<const NetworkView&, std::string_view> callSent;
    Event<int, const NetworkView&, std::string_view> callReceived;
    // A tree made over the network, here or by a peer, once its views are numbered.
    Event<GameObject&, std::string_view, int> instantiated;
    // True while a call from a view's owner runs: what it changes, the owner decided.
    bool runningOwnersCall() const { return runningOwnersCall_ > 0; }
    bool offlineMode() const { return transport_->isOffline(); }
    // Offline always; online once the server has seated this peer in a room.
    bool inRoom() const { return transport_->inRoom(); }
    const NetworkRoom& room() const { return room_; }
    int localActor() const { return transport_->localActor(); }
    int masterActor() const { return transport_->masterActor(); }
    bool isMasterClient() const { return localActor() == masterActor(); }
    int playerCount() const { return static_cast<int>(transport_->actors().size()); }
    NetworkTransport& transport() { return *transport_; }

    // Offline mode: leaves whatever room this is (and the transport behind it) for a fresh
    // local room "Offline" without properties.
    void EnterOfflineRoom();
    // Goes online through `transport` (a networked one); the room is left and none is entered
    // until the transport reports one joined.
    void UseTransport(std::unique_ptr<NetworkTransport> transport);

    // What the transport reported this frame, raised after its packets. The room's name and
    // properties are updated before the handlers run. A handler may go offline (or change the
    // transport); the old transport's later events are then dropped.
    Event<const NetworkEvent&> networkEvents;
    // Sets (or replaces) the given custom properties of the room; the others keep theirs.
    void SetCustomProperties(const RoomProperties& properties);

    // Builds the template here and on every other peer; every view in the new tree gets an id
    // from this peer's block, this peer as owner and `data` as its instantiation data. Then
    // OnNetworkInstantiate runs on the tree's network behaviours. nullptr (logged) when the
    // template is unknown or the data cannot be sent.
    GameObject* Instantiate(std::string_view templateName, Vec2 position, float rotation,
                            uint8_t group, NetValueList data);

    NetworkView* FindView(ViewId id) const;
    size_t viewCount() const;

    // Sends a call through a view (NetworkView::Call is the usual way in). Checked against the
    // view's own methods first, so a call no peer could run is logged here and never sent.
    void Send(NetworkView& view, std::string_view method, RemoteTarget target,
              NetValueList arguments, Delivery delivery = Delivery::Reliable);

    // One packet from another peer, as the transport delivers it. Malformed or unexpected
    // packets are logged and dropped; nothing a peer sends can do more than that.
    void Receive(int fromActor, std::span<const uint8_t> packet);

    void FrameStart(Host& host) override;

private:
    friend class NetworkView;

    struct PendingCreation {
        int owner = 0;
        uint8_t group = 0;
        const NetValueList* data = nullptr;
        std::vector<Handle<NetworkView>> woken;  // views that woke while it was built
    };

    void Adopt(NetworkView& view);  // a view wakes
    void Forget(const NetworkView& view);
    bool Register(NetworkView& view, ViewId id);
    bool InUse(ViewId id) const;
    ViewId AllocateLocalId();
    ViewId AllocateSceneId();
    GameObject* Build(const InstantiationMessage& message, int owner,
                      const std::vector<ViewId>* ids);
    void Discard(GameObject& root);
    bool IsOtherPeer(int actor) const;
    void ReceiveCall(int fromActor, const RemoteCall& call);
    void ReceiveInstantiation(int fromActor, const InstantiationMessage& message);
    void Reject(int fromActor, std::string_view method, std::string_view reason);
    // A peer left: what it made over the network goes with it.
    void DestroyViewsOf(int actor);
    void DeliverHeld();

    Host& host_;
    std::unique_ptr<NetworkTransport> transport_;
    Instantiator instantiator_;
    NetworkRoom room_;
    std::optional<RejoinTicket> rejoin_;  // a seat held for us, kept while offline
    std::unordered_map<ViewId, Handle<NetworkView>> views_;
    std::optional<PendingCreation> pending_;
    CallGuard callGuard_;
    CreationGuard creationGuard_;
    std::function<bool()> hold_;
    struct HeldPacket {
        int fromActor = 0;
        std::vector<uint8_t> bytes;
    };
    std::vector<HeldPacket> held_;
    int runningOwnersCall_ = 0;
    uint32_t nextLocalSequence_ = 1;
    uint32_t nextSceneSequence_ = kFirstAutomaticSceneSequence;
};

}  // namespace engine
