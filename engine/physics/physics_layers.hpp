#pragma once
// The 32 named layers of game objects and which pairs of them collide. Layers without a name
// still exist (a GameObject's layer is just its index); names are for code and for masks.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    // Starts with Unity's built-in names: "Default", "TransparentFX", "Ignore Raycast", "Water",
    // "UI".
    PhysicsLayers();

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }

    // False (and nothing changes) for an index outside 0..31 or a name another layer has.
    bool SetName(int layer, std::string name);
    const std::string& Name(int layer) const;  // empty for unnamed or invalid layers
    int Index(std::string_view name) const;    // -1 when no layer has the name
    // Bits of the named layers; unknown names add nothing.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    void SetCollides(int a, int b, bool collide);  // symmetric
    bool Collides(int a, int b) const { return (matrix_[a] >> b) & 1u; }
    uint32_t CollisionMask(int layer) const { return IsValid(layer) ? matrix_[layer] : 0u; }

private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> matrix_;
};

}  // namespace engine
