/*
 * Looks up registered methods by name and checks a call's arguments against their parameter types.
 */
#include "engine/net/remote_method_table.hpp"

namespace engine {

// The pointers lead into methods_, so a later Add or Clear invalidates them.
std::vector<const RemoteMethodTable::Method*> RemoteMethodTable::Find(std::string_view name) const {
    std::vector<const Method*> found;
    for (const Method& m : methods_)
        if (m.name == name && m.component) found.push_back(&m);
    return found;
}

std::string RemoteMethodTable::Signature(const Method& method) {
    std::string text = "(";
    for (size_t i = 0; i < method.parameters.size(); ++i) {
        if (i) text += ", ";
        text += NetTypeName(method.parameters[i]);
    }
    return text + ")";
}

// Types must be equal, with no conversion: an Int argument does not fit a Float parameter.
bool RemoteMethodTable::Matches(const Method& method, const NetValueList& arguments) {
    if (arguments.size() != method.parameters.size()) return false;
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i].type() != method.parameters[i]) return false;
    return true;
}

}  // namespace engine
