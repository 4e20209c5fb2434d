/*
 * Turns the command line into exactly one run mode and returns that mode's exit code. The tests go
 * from the most specific mode to the windowed game, and the first match wins: a command with both
 * a screenshot file and a script takes the screenshot path.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DailyClaimRunner.h"
#include "app/HeadlessRunner.h"
#include "app/NetworkTimeSetup.h"
#include "app/NotificationDelivery.h"
#include "app/ScreenshotRunner.h"
#include "app/ScriptRunner.h"
#include "app/WindowRunner.h"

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
    if (command->deliverNotifications) return RunNotificationDelivery(*command, std::cout);
    if (command->networkTime) return RunNetworkTimeCheck(*command, std::cout);
    if (!command->screenshotFile.empty()) return RunScreenshot(*command);
    if (command->claimDaily) return RunDailyClaim(*command, std::cout);
    // Must stand before the general headless test below, which would otherwise take every headless
    // script run as well.
    if (command->headless && !command->scriptFile.empty()) return RunScriptHeadless(*command, std::cout);
    // Recording and replaying count frames, which only the stepped clock of a headless run keeps exact.
    if (command->headless || !command->recordFile.empty() || !command->replayFile.empty())
        return RunHeadless(*command, std::cout);
    return RunWindowed(*command);
}
