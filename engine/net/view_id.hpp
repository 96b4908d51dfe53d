#pragma once
// Network view ids. Every peer allocates from its own block, so two peers never hand out the
// same id and a receiver can tell whose block an id belongs to without asking anyone:
//
//   id = actor << 20 | sequence        sequence 1 .. 1,048,575, actor 0 .. 4095
//
// Actor 0 is the scene: views placed by a scene builder, the same on every peer. Below
// kFirstAutomaticSceneSequence the builder picks the number (it must agree on every peer);
// from there up the session numbers scene views that were given none, which is enough offline
// but not addressable online. Id 0 means "no id".
#include <cstdint>

namespace engine {

using ViewId = uint32_t;

constexpr int kViewSequenceBits = 20;
constexpr uint32_t kMaxViewSequence = (1u << kViewSequenceBits) - 1;
constexpr int kMaxActor = (1 << (32 - kViewSequenceBits)) - 1;
constexpr int kSceneActor = 0;
constexpr uint32_t kFirstAutomaticSceneSequence = 1u << 19;

constexpr ViewId MakeViewId(int actor, uint32_t sequence) {
    return (static_cast<uint32_t>(actor) << kViewSequenceBits) | sequence;
}
constexpr int ActorOfViewId(ViewId id) {
    return static_cast<int>(id >> kViewSequenceBits);
}
constexpr uint32_t SequenceOfViewId(ViewId id) {
    return id & kMaxViewSequence;
}

}  // namespace engine
