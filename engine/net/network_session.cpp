/*
 * Keeps the table from view ids to live views and carries creations and calls between it and the
 * transport. Outgoing work is checked and written to a packet before it is sent. Incoming packets
 * enter through Receive, which may hold them back, checks sender and format, and passes them to
 * ReceiveCall or ReceiveInstantiation. Local and remote creation share Build, which sets pending_
 * so that Adopt can tell views waking inside a creation from scene views. FrameStart drives it
 * all: held packets first, then new packets, then the transport's events.
 */
#include "engine/net/network_session.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/net_packet.hpp"
#include "engine/net/network_behaviour.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/offline_transport.hpp"

namespace engine {

// A null transport means offline, and UseTransport ignores null, so transport_ is always set and
// is used unchecked everywhere else.
NetworkSession::NetworkSession(Host& host, std::unique_ptr<NetworkTransport> transport)
    : host_(host),
      transport_(transport ? std::move(transport) : std::make_unique<OfflineTransport>()) {
    room_.name = kOfflineRoomName;
}

NetworkSession::~NetworkSession() = default;

void NetworkSession::EnterOfflineRoom() {
    // Taken before the transport that holds the ticket is replaced. If it has none, a ticket
    // already in rejoin_ stays for the next UseTransport.
    if (auto ticket = transport_->TakeRejoinTicket()) rejoin_ = std::move(ticket);
    if (!transport_->isOffline()) transport_ = std::make_unique<OfflineTransport>();
    room_ = NetworkRoom{};
    room_.name = kOfflineRoomName;
}

void NetworkSession::UseTransport(std::unique_ptr<NetworkTransport> transport) {
    if (!transport) return;
    if (auto ticket = transport_->TakeRejoinTicket()) rejoin_ = std::move(ticket);
    transport_ = std::move(transport);
    // The exchange empties rejoin_, so one ticket goes to one transport only. A ticket just taken
    // from the old transport has replaced any kept from earlier.
    if (rejoin_) transport_->GiveRejoinTicket(*std::exchange(rejoin_, std::nullopt));
    // Stays nameless until FrameStart copies in the room of a Joined event.
    room_ = NetworkRoom{};
}

void NetworkSession::SetCustomProperties(const RoomProperties& properties) {
    // Merged key by key into the local copy, while only the given properties are published.
    for (const auto& [key, value] : properties) room_.options.customProperties[key] = value;
    transport_->PublishRoomProperties(properties);
}

// An entry whose handle has gone empty gives nullptr just like an unknown id, so InUse treats its
// id as free again.
NetworkView* NetworkSession::FindView(ViewId id) const {
    auto it = views_.find(id);
    return it == views_.end() ? nullptr : it->second.get();
}

// Counts live handles only, so the result can be lower than the size of views_.
size_t NetworkSession::viewCount() const {
    return static_cast<size_t>(std::count_if(views_.begin(), views_.end(), [](const auto& entry) {
        return static_cast<bool>(entry.second);
    }));
}

bool NetworkSession::InUse(ViewId id) const {
    return FindView(id) != nullptr;
}

// Registering a view again under the id it already holds succeeds. When another live view holds
// the id, that one keeps it and the newcomer's viewId_ is left untouched.
bool NetworkSession::Register(NetworkView& view, ViewId id) {
    if (NetworkView* holder = FindView(id); holder && holder != &view) {
        log::Warning("Network view id ", id, " of \"", view.gameObject().name(),
                     "\" is already taken by \"", holder->gameObject().name(), "\"");
        return false;
    }
    view.viewId_ = id;
    views_[id] = Handle<NetworkView>(&view);
    return true;
}

void NetworkSession::Forget(const NetworkView& view) {
    auto it = views_.find(view.viewId());
    // Erases the entry when it is empty or this view's own. If another live view has the id by
    // now, its entry must stay.
    if (it != views_.end() && (!it->second || it->second.get() == &view)) views_.erase(it);
}

// Ids run up through this peer's block and wrap, skipping those still alive.
ViewId NetworkSession::AllocateLocalId() {
    const int actor = localActor();
    // Only actors above kSceneActor and up to kMaxActor have a block to allocate from. 0 stands
    // for "no id" here and in the callers.
    if (actor <= kSceneActor || actor > kMaxActor) return 0;
    for (uint32_t tries = 0; tries < kMaxViewSequence; ++tries) {
        const ViewId id = MakeViewId(actor, nextLocalSequence_);
        // Wraps from kMaxViewSequence to 1, not 0, because receivers refuse sequence 0. The loop's
        // limit lets each sequence be tried once before giving up.
        nextLocalSequence_ = nextLocalSequence_ == kMaxViewSequence ? 1 : nextLocalSequence_ + 1;
        if (!InUse(id)) return id;
    }
    return 0;
}

ViewId NetworkSession::AllocateSceneId() {
    // Both ends are included, hence the + 1. Sequences below kFirstAutomaticSceneSequence are
    // never handed out here.
    constexpr uint32_t span = kMaxViewSequence - kFirstAutomaticSceneSequence + 1;
    for (uint32_t tries = 0; tries < span; ++tries) {
        const ViewId id = MakeViewId(kSceneActor, nextSceneSequence_);
        nextSceneSequence_ = nextSceneSequence_ == kMaxViewSequence ? kFirstAutomaticSceneSequence
                                                                    : nextSceneSequence_ + 1;
        if (!InUse(id)) return id;
    }
    return 0;
}

void NetworkSession::Adopt(NetworkView& view) {
    if (view.viewId_ != 0) return;  // numbered by Instantiate before it woke
    if (pending_) {
        // Woken while its tree is being built: owner and data now, the id once the tree is whole.
        view.ownerActor_ = view.creatorActor_ = pending_->owner;
        view.group_ = pending_->group;
        view.instantiationData_ = *pending_->data;
        // Only noted for now. Build numbers it with the new tree, or passes it to Adopt again if
        // it turns out to stand outside that tree.
        pending_->woken.emplace_back(&view);
        return;
    }
    view.ownerActor_ = view.creatorActor_ = 0;
    view.instantiationData_.clear();
    view.scene_ = true;
    // A preset sequence gives the view the same id on each peer that uses that preset, whereas an
    // automatic one depends on the order in which views wake.
    const ViewId id = view.presetSceneSequence_ != 0
                          ? MakeViewId(kSceneActor, view.presetSceneSequence_)
                          : AllocateSceneId();
    if (id == 0) {
        log::Warning("No scene view id left for \"", view.gameObject().name(), "\"");
        return;
    }
    // If the id is taken, the view keeps id 0 and Send drops its calls.
    Register(view, id);
}

// A tree that must not take part: out of play at once, gone at the end of the frame.
void NetworkSession::Discard(GameObject& root) {
    // The ids are given up now, not when the object goes at the end of the frame, so packets run
    // later in this frame no longer find these views.
    for (NetworkView* view : root.GetComponentsInChildren<NetworkView>(true)) {
        Forget(*view);
        view->viewId_ = 0;
    }
    root.SetActive(false);
    host_.Destroy(root);
}

// With ids null, the views are numbered from this peer's block. Otherwise the ids are matched by
// position with the views found in the tree, so a template must list its views in the same order
// on each peer.
GameObject* NetworkSession::Build(const InstantiationMessage& message, int owner,
                                  const std::vector<ViewId>* ids) {
    if (!instantiator_) {
        log::Warning("Network creation of \"", message.templateName,
                     "\" dropped: the game gave no way to build templates");
        return nullptr;
    }
    // A template may create networked objects of its own while it builds: keep the outer one.
    std::optional<PendingCreation> outer =
        std::exchange(pending_, PendingCreation{owner, message.group, &message.data, {}});
    GameObject* root =
        instantiator_(host_, message.templateName, message.position, message.rotation);
    // The order matters: woken has to be moved out before pending_ is overwritten, and the outer
    // creation put back before the Adopt calls below. A view outside this tree then goes to the
    // outer creation if there is one, and becomes a scene view only if there is none.
    std::vector<Handle<NetworkView>> woken = std::move(pending_->woken);
    pending_ = std::move(outer);
    // Views that woke meanwhile outside the new tree were placed by its code: scene views.
    for (const Handle<NetworkView>& view : woken)
        if (view && (!root || !view->transform().IsChildOf(root->transform()))) Adopt(*view);
    if (!root) {
        log::Warning("Network creation dropped: no template named \"", message.templateName, "\"");
        return nullptr;
    }

    const std::vector<NetworkView*> views = root->GetComponentsInChildren<NetworkView>(true);
    std::vector<ViewId> allocated;
    if (!ids) {
        for (size_t i = 0; i < views.size(); ++i) {
            const ViewId id = AllocateLocalId();
            // Ids are registered only after all checks have passed, so InUse does not yet know
            // those picked in this loop. With a single free sequence and two views, the allocator
            // goes once around and returns the same id again; the search in allocated catches
            // that.
            if (id == 0 || std::find(allocated.begin(), allocated.end(), id) != allocated.end()) {
                log::Warning("No view ids left for \"", message.templateName, "\"");
                Discard(*root);
                return nullptr;
            }
            allocated.push_back(id);
        }
        ids = &allocated;
    }
    // Ids allocated above match by construction. A mismatch means the sender's tree had another
    // number of views than the one built here.
    if (ids->size() != views.size()) {
        log::Warning("Network creation of \"", message.templateName, "\" dropped: ", views.size(),
                     " views in the tree, ", ids->size(), " ids");
        Discard(*root);
        return nullptr;
    }
    // Views that have not woken yet are filled in here too. When they wake later, Adopt sees their
    // id and leaves them alone.
    for (size_t i = 0; i < views.size(); ++i) {
        NetworkView& view = *views[i];
        view.scene_ = false;
        view.ownerActor_ = view.creatorActor_ = owner;
        view.group_ = message.group;
        view.instantiationData_ = message.data;
        Register(view, (*ids)[i]);
    }
    // Runs after the numbering loop, so a behaviour can already use the other views of its tree,
    // not just its own.
    for (NetworkBehaviour* behaviour : root->GetComponentsInChildren<NetworkBehaviour>(true))
        behaviour->OnNetworkInstantiate();
    instantiated.Raise(*root, message.templateName, owner);
    return root;
}

GameObject* NetworkSession::Instantiate(std::string_view templateName, Vec2 position,
                                        float rotation, uint8_t group, NetValueList data) {
    InstantiationMessage message{
        std::string(templateName), position, rotation, group, {}, std::move(data)};
    // Refuse what could not be sent before anything is built.
    if (PacketWriteResult dry = WritePacket(message); !dry.ok()) {
        log::Warning("Network creation of \"", templateName, "\" refused: ", dry.error);
        return nullptr;
    }
    GameObject* root = Build(message, localActor(), nullptr);
    if (!root) return nullptr;
    // Collected in the order Build numbered them, which is the order receivers assign them in.
    for (NetworkView* view : root->GetComponentsInChildren<NetworkView>(true))
        message.viewIds.push_back(view->viewId());
    // Written a second time because the dry run had no view ids yet. Adding them can still make
    // writing fail, and then the finished tree is discarded and nothing is sent.
    PacketWriteResult packet = WritePacket(message);
    if (!packet.ok()) {
        log::Warning("Network creation of \"", templateName, "\" refused: ", packet.error);
        Discard(*root);
        return nullptr;
    }
    transport_->SendToOthers(packet.bytes);
    return root;
}

void NetworkSession::Send(NetworkView& view, std::string_view method, RemoteTarget target,
                          NetValueList arguments, Delivery delivery) {
    if (view.viewId() == 0) {
        log::Warning("Remote call \"", method, "\" dropped: \"", view.gameObject().name(),
                     "\" has no view id");
        return;
    }
    // Arguments are checked against the local view even when the call is meant for the others
    // only.
    if (!view.Accepts(method, arguments)) return;  // logged there
    PacketWriteResult packet =
        WritePacket(RemoteCall{view.viewId(), std::string(method), arguments});
    if (!packet.ok()) {
        log::Warning("Remote call \"", method, "\" on \"", view.gameObject().name(),
                     "\" dropped: ", packet.error);
        return;
    }
    if (delivery == Delivery::Unreliable) {
        transport_->SendToOthersUnreliable(packet.bytes);
    } else {
        transport_->SendToOthers(packet.bytes);
        // Raised only for reliable calls that go online; unreliable and offline calls pass without
        // it.
        if (!transport_->isOffline()) callSent.Raise(view, method);
    }
    // The transport never sends back to this peer, so All needs this local run. It comes after
    // sending, so that calls made by the method itself follow this one to the other peers.
    if (target == RemoteTarget::All) view.Dispatch(method, arguments);
}

bool NetworkSession::IsOtherPeer(int actor) const {
    if (actor == localActor()) return false;
    const std::vector<int> present = transport_->actors();
    return std::find(present.begin(), present.end(), actor) != present.end();
}

void NetworkSession::Reject(int fromActor, std::string_view method, std::string_view reason) {
    rejected.Raise(NetworkRejection{fromActor, std::string(method), std::string(reason)});
}

void NetworkSession::Receive(int fromActor, std::span<const uint8_t> bytes) {
    // While anything is held, new packets queue behind it even if hold_ already says no, or they
    // would overtake older ones. DeliverHeld empties held_ before it calls Receive, so its packets
    // get past this test.
    if (hold_ && (!held_.empty() || hold_())) {
        // Bounded: a peer that floods while we load loses the oldest first.
        constexpr size_t kMostHeld = 4096;
        if (held_.size() >= kMostHeld) held_.erase(held_.begin());
        // The bytes are copied because the span does not own them.
        held_.push_back({fromActor, std::vector<uint8_t>(bytes.begin(), bytes.end())});
        return;
    }
    // Checked when the packet is run, not when it arrived, so a held packet is judged by the
    // actors present now.
    if (!IsOtherPeer(fromActor)) {
        log::Warning("Network packet from actor ", fromActor, " dropped: not a peer of the room");
        Reject(fromActor, {}, "not_in_room");
        return;
    }
    PacketReadResult read = ReadPacket(bytes);
    if (!read.ok()) {
        log::Warning("Malformed network packet from actor ", fromActor, " dropped: ", read.error);
        Reject(fromActor, {}, "malformed");
        return;
    }
    if (auto* call = std::get_if<RemoteCall>(&read.message)) ReceiveCall(fromActor, *call);
    if (auto* creation = std::get_if<InstantiationMessage>(&read.message))
        ReceiveInstantiation(fromActor, *creation);
}

void NetworkSession::ReceiveCall(int fromActor, const RemoteCall& call) {
    NetworkView* view = FindView(call.viewId);
    if (!view) {
        // Usual when the object went first here: a limb already cleared away.
        log::Dev("Remote call \"", call.method, "\" from actor ", fromActor, " for view ",
                 call.viewId, ", which is gone");
        // Logged without Reject, so handlers of rejected do not hear of a call that merely came
        // late.
        return;
    }
    // Only the owner changes what its view stands for (the master for scene views).
    if (view->ownerActor() != fromActor) {
        log::Warning("Remote call \"", call.method, "\" from actor ", fromActor, " for view ",
                     call.viewId, " dropped: actor ", view->ownerActor(), " owns it");
        return Reject(fromActor, call.method, "not_owner");
    }
    if (!view->Accepts(call.method, call.arguments))
        return Reject(fromActor, call.method, "bad_arguments");
    if (callGuard_)
        if (std::string reason = callGuard_(fromActor, *view, call); !reason.empty()) {
            log::Warning("Remote call \"", call.method, "\" from actor ", fromActor, " for view ",
                         call.viewId, " dropped: ", reason);
            return Reject(fromActor, call.method, reason);
        }
    callReceived.Raise(fromActor, *view, call.method);
    // A counter rather than a flag: a call run inside another takes it from 1 to 2 and back to 1,
    // and the outer one still counts as running. Handlers of callReceived run before it is raised.
    ++runningOwnersCall_;
    view->Dispatch(call.method, call.arguments);
    --runningOwnersCall_;
}

void NetworkSession::ReceiveInstantiation(int fromActor, const InstantiationMessage& message) {
    // The whole list is checked before anything is built, since Build does not look at the result
    // of Register. For ids 5, 6, 5 the search at the third finds the first, which differs from it,
    // so the list is refused; InUse alone would miss this because none of them is registered yet.
    for (auto it = message.viewIds.begin(); it != message.viewIds.end(); ++it) {
        const ViewId id = *it;
        const char* problem =
            ActorOfViewId(id) != fromActor || SequenceOfViewId(id) == 0     ? "is not the sender's"
            : InUse(id) || std::find(message.viewIds.begin(), it, id) != it ? "is already in use"
                                                                            : nullptr;
        if (problem) {
            log::Warning("Network creation of \"", message.templateName, "\" from actor ",
                         fromActor, " dropped: view id ", id, " ", problem);
            return Reject(fromActor, message.templateName, "bad_view_ids");
        }
    }
    if (creationGuard_)
        if (std::string reason = creationGuard_(fromActor, message); !reason.empty()) {
            log::Warning("Network creation of \"", message.templateName, "\" from actor ",
                         fromActor, " dropped: ", reason);
            return Reject(fromActor, message.templateName, reason);
        }
    Build(message, fromActor, &message.viewIds);
}

void NetworkSession::DestroyViewsOf(int actor) {
    // The roots are collected first because Discard erases from views_, which must not happen
    // while it is being walked. A tree with several views of the actor is listed once.
    std::vector<GameObject*> roots;
    for (const auto& [id, view] : views_)
        if (view && !view->isSceneView() && view->ownerActor() == actor)
            if (GameObject* root = &view->transform().root()->gameObject();
                std::find(roots.begin(), roots.end(), root) == roots.end())
                roots.push_back(root);
    for (GameObject* root : roots) Discard(*root);
}

void NetworkSession::DeliverHeld() {
    if (held_.empty() || (hold_ && hold_())) return;
    // Moved out so that Receive finds held_ empty and runs each packet instead of queueing it
    // again.
    std::vector<HeldPacket> waiting = std::move(held_);
    held_.clear();
    for (size_t i = 0; i < waiting.size(); ++i) {
        // Asked before each packet. If the second of five starts a load, the loop stops at i = 2
        // and packets 2 to 4 go back in front of anything held in the meantime.
        if (hold_ && hold_()) {
            // A call among them started another load: the rest wait again, in order.
            held_.insert(held_.begin(), std::make_move_iterator(waiting.begin() + i),
                         std::make_move_iterator(waiting.end()));
            return;
        }
        Receive(waiting[i].fromActor, waiting[i].bytes);
    }
}

void NetworkSession::FrameStart(Host&) {
    // Older packets go first. If they still have to wait, those polled next queue up behind them.
    DeliverHeld();
    transport_->Poll(
        [this](int fromActor, std::span<const uint8_t> packet) { Receive(fromActor, packet); });
    // Copied before handling, because a handler may replace transport_ and so destroy it while it
    // was still reporting.
    std::vector<NetworkEvent> events;
    transport_->PollEvents([&events](const NetworkEvent& event) { events.push_back(event); });
    // Only compared, never dereferenced: the transport it points to may be gone after a handler
    // has run.
    const NetworkTransport* polled = transport_.get();
    for (const NetworkEvent& event : events) {
        if (transport_.get() != polled) return;  // a handler went offline or elsewhere
        switch (event.kind) {
            case NetworkEvent::Kind::Joined:
                room_ = event.room;
                break;
            case NetworkEvent::Kind::PropertiesChanged:
                // Merged, so properties the event does not mention keep their values.
                for (const auto& [key, value] : event.room.options.customProperties)
                    room_.options.customProperties[key] = value;
                break;
            case NetworkEvent::Kind::PlayerLeft:
                // The player's trees are discarded before handlers hear of it. PlayerAway takes
                // the default branch instead, so views stay while the seat is held.
                DestroyViewsOf(event.actor);
                break;
            case NetworkEvent::Kind::Left:
            case NetworkEvent::Kind::Disconnected:
                room_ = NetworkRoom{};
                // Packets held from the room just left must not be run in the next one.
                held_.clear();
                break;
            default:
                break;
        }
        networkEvents.Raise(event);
    }
}

}  // namespace engine
