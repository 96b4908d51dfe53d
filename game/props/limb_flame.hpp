#pragma once
// The flames of a burning limb: a copy of the flame that lit it, riding on the limb. They burn
// while the limb does and die down when it is put out.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class ParticleSystem;
}

namespace Brawlmere {

class Limb;

class LimbFlame : public engine::Component {
public:
    // What putting a limb out renames the flames on it to.
    static constexpr const char* kPutOutName = "ExtinguishFlame";

    // The limb it burns on; none while it is still a flying flame.
    engine::Handle<Limb> limb;

    bool isBurning() const { return burning_; }

    void Update() override;

private:
    bool burning_ = true;
};

}  // namespace Brawlmere
