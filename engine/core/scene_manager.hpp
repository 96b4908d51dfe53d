#pragma once
// Scenes registered by build index and name. A scene is built by a function that places its
// objects, the way a scene file would; loads complete at the end of the frame that asked.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {

class Host;

struct Scene {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
};

struct AsyncOperation {
    bool isDone = false;
    bool failed = false;
    float progress = 0.0f;
    int buildIndex = -1;
};

using SceneBuilder = std::function<void(Host&)>;

class SceneManager {
public:
    void Register(int buildIndex, std::string name, SceneBuilder build);
    int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown
    const std::string& NameOf(int buildIndex) const;

    // Requests a single-scene load; it completes at the end of this frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const Scene& activeScene() const { return active_; }
    const Scene& persistentScene() const { return persistent_; }

    // Raised after a loaded scene's objects are awake, with the new scene.
    Event<const Scene&> sceneLoaded;

private:
    friend class Host;
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    struct Request {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::vector<Entry> entries_;
    std::vector<Request> requests_;
    Scene active_{1, -1, ""};
    Scene persistent_{0, -1, "DontDestroyOnLoad"};
    int lastHandle_ = 1;
};

}  // namespace engine
