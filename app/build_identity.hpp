#pragma once
// Which build of the game this is, exactly: the version and a digest of the running executable,
// so a recording made by another build can say so.
#include <string>

namespace Brawlmere {

// "0.1.0+0123456789abcdef"; the version alone when the executable cannot be read.
const std::string& BuildIdentity();

}  // namespace Brawlmere
