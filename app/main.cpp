#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
    std::string error;
    auto command = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!command) {
        std::fprintf(stderr, "crumbtower: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (command->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!command->screenshotFile.empty()) {
        std::fputs("crumbtower: --screenshot needs the window front end, which is not built yet.\n", stderr);
        return 1;
    }
    if (!command->headless) {
        std::fputs("crumbtower: the window front end is not built yet; the bot plays a game headless.\n", stderr);
        command->headless = true;
        command->autoplay = command->replayFile.empty();
    }
    return RunHeadless(*command, std::cout);
}
