/*
 * Keeps a table of scene builders whose position is the build index, and turns load calls into
 * queued requests. Nothing is built here: a valid request waits in requests_, sharing its
 * operation with the caller. A refused load still returns an operation, already marked done and
 * failed.
 */
#include "engine/core/scene_manager.hpp"

#include "engine/core/log.hpp"

namespace engine {

// Registering index 4 in an empty table makes five entries; 0 to 3 have no builder, so lookups by
// name skip them and loads refuse them. Registering an index again replaces its entry.
void SceneManager::Register(int buildIndex, std::string name, SceneBuilder build) {
    if (buildIndex < 0) return;
    if (static_cast<size_t>(buildIndex) >= entries_.size()) entries_.resize(buildIndex + 1);
    entries_[buildIndex] = {std::move(name), std::move(build)};
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].build && entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The reference points into the table, so it holds only until a later Register, which may move or
// replace the entry.
const std::string& SceneManager::NameOf(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= entries_.size()) return none;
    return entries_[buildIndex].name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= entries_.size() ||
        !entries_[buildIndex].build) {
        log::Error("no scene with build index ", buildIndex);
        op->isDone = true;
        op->failed = true;
        return op;
    }
    requests_.push_back({buildIndex, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        log::Error("no scene named \"", name, "\"");
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = true;
        op->failed = true;
        return op;
    }
    return LoadSceneAsync(index);
}

}  // namespace engine
