/*
 * Parses the command line and runs the application, or prints the parse error to stderr and exits
 * with 2.
 */
#include <cstdio>

#include "app/application.hpp"
#include "app/command_line.hpp"

int main(int argc, char** argv) {
    const Brawlmere::CommandLineParse parse = Brawlmere::ParseCommandLine(argc, argv);
    if (!parse.options) {
        std::fprintf(stderr, "%s\n", parse.ErrorText().c_str());
        return 2;
    }
    Brawlmere::Application application(*parse.options);
    return application.Run();
}
