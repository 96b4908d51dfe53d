/*
 * Finds the view a component answers to and derives from it whether this peer owns the object or
 * is just running a call from its owner.
 */
#include "engine/net/network_behaviour.hpp"

#include "engine/core/host.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"

namespace engine {

NetworkView* NetworkBehaviour::networkView() const {
    if (ownView_) return ownView_.get();
    if (auto* own = GetComponent<NetworkView>()) {
        ownView_ = Handle<NetworkView>(own);
        return own;
    }
    // Not kept in ownView_: the parents can change, so this is searched anew.
    return gameObject().GetComponentInParent<NetworkView>();
}

bool NetworkBehaviour::isMine() const {
    const NetworkView* view = networkView();
    return !view || view->isMine();
}

bool NetworkBehaviour::decidesHere() const {
    if (isMine()) return true;
    const auto* session = host().GetService<NetworkSession>();
    return session && session->runningOwnersCall();
}

}  // namespace engine
