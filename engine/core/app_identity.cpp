/*
 * Keeps one process-wide identity, built with its defaults on first use and replaced whole by the
 * setter.
 */
#include "engine/core/app_identity.hpp"

namespace engine {
namespace {
AppIdentity& Identity() {
    static AppIdentity identity;
    return identity;
}
}  // namespace

void SetAppIdentity(AppIdentity identity) {
    Identity() = std::move(identity);
}
const AppIdentity& CurrentAppIdentity() {
    return Identity();
}

}  // namespace engine
