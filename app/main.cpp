#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::string error;
    const auto command = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!command) {
        std::fprintf(stderr, "crumbtower: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (command->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    std::fputs("crumbtower: the game itself is not built yet; only --help works.\n", stderr);
    return 1;
}
