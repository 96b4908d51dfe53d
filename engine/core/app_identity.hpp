#pragma once
// Who the host is running for. The host names no product: the application says once, before it
// makes its services, what to call itself in log lines and the window title, which folder its
// player files and installed data live in, and where a build tree finds its shipped data.
#include <filesystem>
#include <string>

namespace engine {

struct AppIdentity {
    std::string logName = "game";               // "<logName>: message" on stderr
    std::string title = "Game";                 // window title and the desktop's application name
    std::string folder = "game";                // $XDG_DATA_HOME/<folder>, ../share/<folder>
    std::string environmentPrefix = "GAME";     // <prefix>_FONT_DIR and other overrides
    std::filesystem::path sourceDataDirectory;  // the data/ of the source tree, for build trees
};

// Main thread, before services or worker threads exist; later calls replace it.
void SetAppIdentity(AppIdentity identity);
const AppIdentity& CurrentAppIdentity();

}  // namespace engine
