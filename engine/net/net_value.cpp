/*
 * Puts the types of network values into words, naming a nested list simply "list" without looking
 * inside it.
 */
#include "engine/net/net_value.hpp"

namespace engine {

std::string_view NetTypeName(NetType type) {
    switch (type) {
        case NetType::Int:
            return "int";
        case NetType::Float:
            return "float";
        case NetType::Bool:
            return "bool";
        case NetType::String:
            return "string";
        case NetType::Vector:
            return "vector";
        case NetType::Color:
            return "colour";
        case NetType::List:
            return "list";
    }
    // Reached for a number outside the enum, which a cast can produce.
    return "unknown";
}

std::string DescribeTypes(const NetValueList& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        // No separator before the first; an empty list gives "[]".
        if (i) text += ", ";
        text += NetTypeName(values[i].type());
    }
    return text + "]";
}

}  // namespace engine
