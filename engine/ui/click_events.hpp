#pragma once
// The clicks of one host's controls: raised whenever a control acts on a click (a button's
// onClick, a toggle's flip), for tools that follow what was pressed. A host service, added by the
// first that asks, so every host hears only its own controls.
#include "engine/core/event.hpp"
#include "engine/core/service.hpp"

namespace engine {

class Host;
class Selectable;

class ClickEvents : public Service {
public:
    Event<const Selectable&> clicked;

    // The host's, added first when it has none yet.
    static ClickEvents& Of(Host& host);
};

}  // namespace engine
