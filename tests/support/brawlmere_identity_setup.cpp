// The tests run as the game does: its log prefix, data folder and shipped data.
#include "app/brawlmere_identity.hpp"

namespace {
const bool kIdentitySet = (Brawlmere::UseBrawlmereIdentity(), true);
}  // namespace
