/*
 * Fills the engine's identity record with the game's names and installs it; the source data
 * directory is set only in builds that define BRAWLMERE_SOURCE_DATA_DIR.
 */
#include "app/brawlmere_identity.hpp"

namespace Brawlmere {

engine::AppIdentity BrawlmereIdentity() {
    engine::AppIdentity identity;
    identity.logName = "brawlmere";
    identity.title = "Brawlmere";
    identity.folder = "brawlmere";
    identity.environmentPrefix = "BRAWLMERE";
#ifdef BRAWLMERE_SOURCE_DATA_DIR
    identity.sourceDataDirectory = BRAWLMERE_SOURCE_DATA_DIR;
#endif
    return identity;
}

void UseBrawlmereIdentity() {
    engine::SetAppIdentity(BrawlmereIdentity());
}

}  // namespace Brawlmere
