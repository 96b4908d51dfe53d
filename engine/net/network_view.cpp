/*
 * Gives an object its identity on the network and moves remote calls in and out of it. An outgoing
 * call goes to the session; without one, it runs here if its target is All and otherwise goes
 * nowhere. An incoming call enters through Dispatch, which finds the name in a table built from
 * the object's behaviours, checks the argument types and runs the matches. Awake and OnDestroy tie
 * the view to the session, so a preset scene number has to be given before the view is numbered.
 */
#include "engine/net/network_view.hpp"

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/network_behaviour.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/offline_transport.hpp"

namespace engine {

// A failed lookup is not remembered, so a view used before the service exists finds it on a later
// call.
NetworkSession* NetworkView::session() const {
    // Services outlive every object, so the one found once stays valid.
    if (!session_) session_ = host().GetService<NetworkSession>();
    return session_;
}

// A scene view has no fixed owner: the master is asked for at each call, so ownership follows when
// the master changes. Other views keep the actor stored in them.
int NetworkView::ownerActor() const {
    NetworkSession* s = session();
    if (!s) return OfflineTransport::kActor;
    return scene_ ? s->masterActor() : ownerActor_;
}

bool NetworkView::isMine() const {
    NetworkSession* s = session();
    return !s || ownerActor() == s->localActor();
}

void NetworkView::SetSceneViewId(uint32_t sequence) {
    if (sequence == 0 || sequence >= kFirstAutomaticSceneSequence) {
        log::Warning("Scene view id ", sequence, " of \"", gameObject().name(),
                     "\" is out of range; numbering it automatically");
        return;
    }
    // A nonzero id means the view is already numbered and peers may know it by that id, so it must
    // not change.
    if (viewId_ != 0) {
        log::Warning("Scene view id ", sequence, " of \"", gameObject().name(),
                     "\" comes after it woke; it keeps view ", viewId_);
        return;
    }
    presetSceneSequence_ = sequence;
}

void NetworkView::Awake() {
    if (NetworkSession* s = session()) s->Adopt(*this);
}

void NetworkView::OnDestroy() {
    if (NetworkSession* s = session()) s->Forget(*this);
}

const RemoteMethodTable& NetworkView::Methods() {
    // Rebuilt when the object's network behaviours changed since the last call.
    std::vector<Handle<Component>> current;
    for (const auto& c : gameObject().components())
        if (auto* behaviour = dynamic_cast<NetworkBehaviour*>(c.get()))
            current.emplace_back(behaviour);
    bool same = current.size() == methodsFrom_.size();
    // Position counts as well as identity, so reordered behaviours also cause a rebuild. An empty
    // handle never counts as equal.
    for (size_t i = 0; same && i < current.size(); ++i)
        same = current[i] && current[i] == methodsFrom_[i];
    if (!same) {
        methods_.Clear();
        for (const Handle<Component>& c : current)
            if (c) static_cast<NetworkBehaviour*>(c.get())->DeclareRemoteMethods(methods_);
        methodsFrom_ = std::move(current);
    }
    return methods_;
}

bool NetworkView::Accepts(std::string_view method, const NetValueList& arguments) {
    const std::vector<const RemoteMethodTable::Method*> found = Methods().Find(method);
    if (found.empty()) {
        log::Warning("Remote call \"", method, "\" dropped: \"", gameObject().name(), "\" (view ",
                     viewId_, ") has no such method");
        return false;
    }
    for (const RemoteMethodTable::Method* m : found)
        if (RemoteMethodTable::Matches(*m, arguments)) return true;
    log::Warning("Remote call \"", method, "\" dropped: \"", gameObject().name(), "\" (view ",
                 viewId_, ") takes ", RemoteMethodTable::Signature(*found.front()), ", not ",
                 DescribeTypes(arguments));
    return false;
}

bool NetworkView::Dispatch(std::string_view method, const NetValueList& arguments) {
    // A call that races the object's destruction finds nobody: it left every hook already.
    if (gameObject().destroyRequested()) return false;
    if (!Accepts(method, arguments)) return false;
    // Copied first: a method may add components, which rebuilds the table.
    std::vector<std::pair<Handle<Component>, std::function<void(const NetValueList&)>>> run;
    // Every matching declaration runs, not just the first: two behaviours that declare the same
    // name and types both get the call.
    for (const RemoteMethodTable::Method* m : Methods().Find(method))
        if (RemoteMethodTable::Matches(*m, arguments)) run.emplace_back(m->component, m->invoke);
    // Each handle is tested just before its call, because an earlier method in this loop may have
    // destroyed the component.
    for (auto& [component, invoke] : run)
        if (component) invoke(arguments);
    return true;
}

void NetworkView::CallWithArguments(std::string_view method, RemoteTarget target,
                                    NetValueList arguments) {
    if (NetworkSession* s = session()) return s->Send(*this, method, target, std::move(arguments));
    // No session: a world of one, where the others are nobody.
    if (target == RemoteTarget::All) Dispatch(method, arguments);
}

}  // namespace engine

namespace engine {

// Without a session this does nothing, since the sender is never among the targets.
void NetworkView::CallUnreliable(std::string_view method, NetValueList arguments) {
    if (NetworkSession* s = session())
        s->Send(*this, method, RemoteTarget::Others, std::move(arguments), Delivery::Unreliable);
}

}  // namespace engine
