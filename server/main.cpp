// brawlmere-server: the room server the game's online matches meet on.
#include <enet/enet.h>

#include <csignal>
#include <cstdio>

#include "server/room_server.hpp"

namespace {

// A signal handler may do very little, but writing a flag of this type is allowed, so the stop
// request reaches the server loop through it.
volatile std::sig_atomic_t gStop = 0;

void RequestStop(int) {
    gStop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<brawlmere_server::ServerOptions> options =
        brawlmere_server::ParseServerOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "brawlmere-server: %s\n%s", error.c_str(),
                     brawlmere_server::kServerUsage);
        // Bad options exit with 2 and a failed start with 1; help and a normal stop give 0.
        return 2;
    }
    if (options->help) {
        std::fputs(brawlmere_server::kServerUsage, stdout);
        return 0;
    }
    if (enet_initialize() != 0) {
        std::fprintf(stderr, "brawlmere-server: ENet failed to start\n");
        return 1;
    }
    int status = 0;
    {
        // The enclosing block ends the server's life before enet_deinitialize runs.
        brawlmere_server::RoomServer server(*options);
        if (!server.Open(error)) {
            std::fprintf(stderr, "brawlmere-server: %s\n", error.c_str());
            status = 1;
        } else {
            // The braces zero the struct, so SA_RESTART is off and a signal can interrupt a
            // blocking system call. Until this point a signal ends the process in the default way.
            struct sigaction action {};
            action.sa_handler = RequestStop;
            sigaction(SIGINT, &action, nullptr);
            sigaction(SIGTERM, &action, nullptr);
            std::fprintf(stderr, "brawlmere-server: listening on %s:%d\n", options->bind.c_str(),
                         server.port());
            server.Run(gStop);
            std::fprintf(stderr, "brawlmere-server: stopped\n");
        }
    }
    enet_deinitialize();
    return status;
}
