#pragma once
// The startup screen: prepares the remote configuration from the stored values, runs one-time
// repairs of stored settings, and hands over to the consent screen or the menu at once.
#include "engine/core/component.hpp"

namespace engine {
class PreferenceStore;
}

namespace Brawlmere {

class loading : public engine::Component {
public:
    void Awake() override;
    void Proceed();

    // The steps before handing over, on their own so tools and tests can run them.
    static void PrepareStore(engine::PreferenceStore& store);
};

}  // namespace Brawlmere
