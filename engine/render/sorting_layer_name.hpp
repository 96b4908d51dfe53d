#pragma once
// A renderer's sorting layer, set by name. It counts its changes, so the render service turns
// the name into the layer's number once per change instead of looking it up every frame.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SortingLayerName {
public:
    SortingLayerName() = default;
    SortingLayerName(std::string name) : name_(std::move(name)) {}
    SortingLayerName& operator=(std::string name) {
        name_ = std::move(name);
        ++changes_;
        return *this;
    }

    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }
    friend bool operator==(const SortingLayerName& a, std::string_view b) { return a.name_ == b; }
    uint32_t changes() const { return changes_; }

private:
    std::string name_ = "Default";
    uint32_t changes_ = 0;
};

}  // namespace engine
