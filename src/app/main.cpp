// The program's entry: reads the command line and hands over to the app.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    // Past the file-size limit (ulimit -f) a write should fail, and the save store tell the player, rather
    // than the kernel ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = fry::CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "fryline: %s\nTry 'fryline --help' for the options.\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(fry::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    return fry::App::Run(*cl);
}
