#pragma once
// A networked creation as it travels: the template to run, where, the ids the creator gave the
// tree's views (in tree order), and the creation data every peer reads back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/net/net_value.hpp"
#include "engine/net/view_id.hpp"

namespace engine {

struct InstantiationMessage {
    std::string templateName;
    Vec2 position;
    float rotation = 0.0f;  // degrees
    uint8_t group = 0;      // interest group
    std::vector<ViewId> viewIds;
    NetValueList data;

    bool operator==(const InstantiationMessage&) const = default;
};

}  // namespace engine
