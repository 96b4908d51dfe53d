#pragma once
// The customization arena's screen: the arrow selectors and the name on the left of the dummy,
// the shop of tile panels on the right.
namespace engine {
class Host;
}

namespace Brawlmere {

void BuildCustomizationScreen(engine::Host& host);

}  // namespace Brawlmere
