#pragma once
// A networked object's identity: a view id every peer agrees on, the actor that owns it, and the
// creation data it was made with. Remote calls go out through it and come in to the methods its
// object's network behaviours declare.
//
// A view made by NetworkSession::Instantiate is numbered by the session. Any other view is a
// scene view, owned by the room's master client: give it SetSceneViewId before it wakes so every
// peer numbers it alike, or the session numbers it for this peer alone.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/net/net_value.hpp"
#include "engine/net/remote_call.hpp"
#include "engine/net/remote_method_table.hpp"
#include "engine/net/view_id.hpp"

namespace engine {

class NetworkSession;

class NetworkView : public Component {
public:
    ViewId viewId() const { return viewId_; }
    int ownerActor() const;
    int creatorActor() const { return creatorActor_; }
    bool isMine() const;
    bool isSceneView() const { return scene_; }
    uint8_t group() const { return group_; }
    const NetValueList& instantiationData() const { return instantiationData_; }

    // A scene view's number, the same on every peer: 1 .. kFirstAutomaticSceneSequence - 1.
    void SetSceneViewId(uint32_t sequence);

    // Runs `method` on this view's object on the other peers (and here too for All), with the
    // arguments converted to NetValue: Call("AimAt", RemoteTarget::Others, x, y).
    template <typename... Args>
    void Call(std::string_view method, RemoteTarget target, Args&&... args) {
        CallWithArguments(method, target, NetValueList{NetValue(std::forward<Args>(args))...});
    }
    void CallWithArguments(std::string_view method, RemoteTarget target, NetValueList arguments);
    // To the other peers only, unreliably: state that is sent again soon.
    void CallUnreliable(std::string_view method, NetValueList arguments);

    // Runs a call here without sending it: the receiving side. Unknown methods and arguments
    // of the wrong types are logged and dropped. True when some method ran.
    bool Dispatch(std::string_view method, const NetValueList& arguments);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class NetworkSession;

    // Whether some declared method takes these arguments; logs why not.
    bool Accepts(std::string_view method, const NetValueList& arguments);
    const RemoteMethodTable& Methods();
    NetworkSession* session() const;

    mutable NetworkSession* session_ = nullptr;
    ViewId viewId_ = 0;
    int ownerActor_ = 0;
    int creatorActor_ = 0;
    bool scene_ = false;
    uint32_t presetSceneSequence_ = 0;
    uint8_t group_ = 0;
    NetValueList instantiationData_;

    RemoteMethodTable methods_;
    std::vector<Handle<Component>> methodsFrom_;  // the behaviours methods_ was built from
};

}  // namespace engine
