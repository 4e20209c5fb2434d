#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DateTime.h"
#include "game/rules/ModifiersManager.h"

// What the player or a script asked for on the command line.
struct CommandLine {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    bool fullscreen = false;
    bool botPowerups = false;
    std::optional<uint64_t> seed;
    int games = 1;
    float skill = 0.8f;
    float maxGameSeconds = 900;
    std::string dataDir, cloudDir, recordFile, replayFile, screenshotFile, scene;
    // --theme NAME: the theme every stacking scene of the run uses (checked against the themes at start).
    std::string theme;
    // Scripted runs and picture series.
    std::string scriptFile;
    std::optional<int> frames;  // how long a picture or script run lasts, when given
    int every = 0;              // with a %d in screenshotFile: a picture every this many frames

    // --modifiers: gameplay modifiers switched on before every game, by their enumeration names.
    std::vector<GameplayModifiers> modifiers;

    // The local games service: --sign-in NAME (checked), --signed-out.
    std::optional<std::string> signInName;
    bool signedOut = false;
    // A crumbtower-server instead of the local games service: --games-service URL (checked) and the
    // --password-file that signs in (or makes) the --sign-in player there.
    std::string gamesService;
    std::string passwordFile;
    // --analytics off|file: where the play statistics go (file: analytics.jsonl in the data folder).
    std::string analytics = "file";

    // The local ad SDK: --ads fill=F,fail=F,seconds=S,length=S,instant (checked; over settings.json's
    // "ads"), and --bot-continue: the bot watches a video to continue a game once.
    std::string ads;
    bool botContinue = false;

    // --claim-daily: a headless run of the title that claims the day's login reward when it is offered.
    bool claimDaily = false;

    // Network time: --network-time, --time-server HOST[:PORT] (checked) and --now (in UTC).
    bool networkTime = false;
    std::string timeServer;
    std::optional<engine::DateTime> now;

    // --deliver-notifications: show the reminders that have come due, then exit.
    bool deliverNotifications = false;

    // The window's renderer and its measuring run: --renderer auto|gl|software, --frame-log FILE,
    // --quit-after SECONDS.
    std::string renderer = "auto";
    std::string frameLog;
    float quitAfter = 0;

    // Parses argv; on a mistake fills `error` and returns nullopt.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
