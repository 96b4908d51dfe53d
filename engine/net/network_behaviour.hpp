#pragma once
// A component that takes part in networking: it declares the remote calls it accepts, hears
// when the tree it belongs to was created over the network, and reaches its network view.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/net/remote_method_table.hpp"

namespace engine {

class NetworkView;

class NetworkBehaviour : public Component {
public:
    // Adds the methods remote calls may run, e.g. table.Add("AimAt", *this, &Arm::AimAt).
    // Asked once by the view on this object, the first time a call reaches it.
    virtual void DeclareRemoteMethods(RemoteMethodTable& /*table*/) {}
    // The session created this object's tree over the network, here or on another peer; its
    // views carry their ids, owner and creation data by now.
    virtual void OnNetworkInstantiate() {}

    // The view on this object, else the nearest one above it; nullptr when there is none.
    NetworkView* networkView() const;
    // Whether this peer owns that view (true without a view: nobody else can).
    bool isMine() const;
    // Whether this object's state may change on this peer: on its owner (always offline), or
    // while a call from its owner runs. A peer only shows what the owner decided.
    bool decidesHere() const;

private:
    mutable Handle<NetworkView> ownView_;  // a view on the object itself never moves away
};

}  // namespace engine
