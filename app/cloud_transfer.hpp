#pragma once
// --cloud-save and --cloud-load: the cloud save's operations with no window and no game, against
// the cloud the settings (or --cloud-dir) name, by the rules the game's cloud panel follows.
#include <string>

#include "app/command_line.hpp"

namespace Brawlmere {

// False with *error when it did not happen; nothing of the player's is then changed.
bool RunCloudTransfer(const CommandLine& options, std::string* error);

}  // namespace Brawlmere
