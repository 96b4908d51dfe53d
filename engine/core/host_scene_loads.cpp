// Host: completing the scene loads requested during a frame.
#include <algorithm>
#include <exception>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"

namespace engine {

// Serves requests oldest first: destroys the old scene's roots, builds the new scene in an
// activation batch, then reports completion. The queue is rechecked each round, so a load
// requested by a hook or handler meanwhile completes in this same call.
void Host::ProcessSceneLoads() {
    while (!scenes.requests_.empty()) {
        auto request = scenes.requests_.front();
        scenes.requests_.erase(scenes.requests_.begin());

        // Unload: every root of the old scene that is not kept alive across loads.
        for (size_t i = 0; i < objects_.size(); ++i) {
            // DestroyNow only marks objects dead and leaves objects_ intact, so indices hold until
            // FlushDestroyed frees them; hooks may still append.
            GameObject& o = *objects_[i];
            if (!o.IsAlive() || o.transform().parent() || o.persistent_) continue;
            DestroyNow(o);
        }
        FlushDestroyed();
        // Erasing breaks the heap order FlushDestroyed pops by, hence the rebuild.
        std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
        std::make_heap(delayedDestroy_.begin(), delayedDestroy_.end());
        ForEachService([&](Service* s) { s->SceneUnloaded(*this); });

        const auto& entry = scenes.entries_[request.buildIndex];
        // Handles 0 and 1 belong to the persistent and initial scenes, so the first load gets 2.
        Scene scene{++scenes.lastHandle_, request.buildIndex, entry.name};
        scenes.active_ = scene;

        {
            ActivationBatch batch(*this);
            try {
                entry.build(*this);
            } catch (const std::exception& e) {
                log::Error("building scene \"", entry.name, "\" failed: ", e.what());
            }
        }
        request.operation->progress = 1.0f;
        request.operation->isDone = true;
        scenes.sceneLoaded.Raise(scenes.active_);
        FlushDestroyed();
    }
}

}  // namespace engine
