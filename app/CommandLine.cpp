/*
 * Turns the argument list into a CommandLine or into one error message. Parse walks the arguments
 * once from left to right, checks values as it reads them and stops at the first mistake. Rules
 * about combinations of options wait until the loop is over, so the order in which options were
 * typed does not matter to them. A repeated option replaces its earlier value, except --modifiers,
 * whose lists add up.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/FramePattern.h"
#include "app/RunLimits.h"
#include "platform/ads/AdSdkSettings.h"
#include "platform/gamesservices/HttpRequestThread.h"
#include "platform/gamesservices/LocalProfile.h"
#include "platform/net/TimeServerAddress.h"

namespace {
// The whole text must be the number: from_chars skips no leading spaces and takes no plus sign,
// and the test of ptr refuses leftovers. So "12" parses, while "12x", " 12" and an empty string
// fail. A value too large for T fails through ec, and an unsigned T refuses a minus sign. For a
// float, "inf" and "nan" do parse, so callers test for them.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// An ISO-8601 moment: a date alone is its midnight; a time with no zone is UTC; any zone becomes UTC.
std::optional<engine::DateTime> ParseMoment(const std::string& text) {
    // Ten characters is the length of a plain date: 2026-12-24 becomes 2026-12-24T00:00:00. The
    // length is the only test made here; whether the text is a date is left to DateTime::Parse.
    std::optional<engine::DateTime> moment = engine::DateTime::Parse(text.size() == 10 ? text + "T00:00:00" : text);
    if (!moment) return std::nullopt;
    // The ticks stay as typed and are only labelled UTC, so 10:00 with no zone means 10:00 UTC.
    // The conversion below is for moments that already carry a zone.
    if (moment->Kind() == engine::DateTimeKind::Unspecified)
        return engine::DateTime(moment->Ticks(), engine::DateTimeKind::Utc);
    return moment->ToUniversalTime();
}

// --script and the picture series only make sense with some options and not with others.
bool CheckScriptAndSeries(const CommandLine& c, std::string& error) {
    // The pattern is parsed only to check it and is then dropped; the CommandLine keeps the text.
    if (!c.screenshotFile.empty()) {
        const auto pattern = FramePattern::Parse(c.screenshotFile, error);
        // The comma operator stores the message first and then yields the value to return. Here
        // the message FramePattern::Parse left in error gets the option's name in front. Parse
        // uses the same form with nullopt.
        if (!pattern) return error = "--screenshot " + error, false;
        // Without a frame number each picture of the series would have the same file name.
        if (c.every > 0 && !pattern->hasFrameNumber())
            return error = "--every writes many pictures, so --screenshot needs a %d for the frame number", false;
    } else if (c.every > 0) {
        return error = "--every needs --screenshot", false;
    }
    // A run takes its input from one source, so a script is refused beside the bot or a replay.
    if (!c.scriptFile.empty()) {
        if (c.autoplay) return error = "--script and --autoplay both give the input; pick one", false;
        if (!c.replayFile.empty()) return error = "--script and --replay both give the input; pick one", false;
        if (!c.recordFile.empty()) return error = "--record keeps the bot's games; a --script run is written down already", false;
    }
    return true;
}
}  // namespace

// Adjacent literals join into one string with static storage, so the caller must not free it. It
// contains % signs and must be printed as plain text, never as a printf format. The defaults
// quoted in it are only words: when an initial value in CommandLine changes, such as the skill of
// 0.8 or the 900 seconds, change it here too.
const char* CommandLine::Usage() {
    return "Usage: crumbtower [options]\n"
           "Stack sandwich parts as high as you can before the countdown runs out.\n"
           "With no options the game opens its window; Space or a click drops the part, Escape pauses.\n"
           "\n"
           "  --help                 show this text\n"
           "  --headless             run without a window\n"
           "  --autoplay             let the bot play (in the window too)\n"
           "  --skill S              the bot's skill, 0 (shaky) to 1 (perfect); default 0.8\n"
           "  --seed N               seed of the game's random numbers\n"
           "  --games K              headless: number of games to play (default 1)\n"
           "  --max-game-seconds T   headless: stop a game after T seconds of game time (default 900)\n"
           "  --record FILE          headless: write the seed and every touch to FILE\n"
           "  --replay FILE          play back a recorded game headless\n"
           "  --screenshot FILE      render frames offscreen and write the last one as a PNG; a %d in\n"
           "                         FILE becomes the frame number (%% is a percent sign)\n"
           "  --every N              with --screenshot: also write every Nth frame (FILE needs a %d)\n"
           "  --frames N             frames to run for --screenshot or --headless --script (default 120,\n"
           "                         or as long as the script)\n"
           "  --script FILE          play the taps, drags and keys written in FILE (headless, for\n"
           "                         --screenshot or in the window); see the README\n"
           "  --scene NAME           scene to start in\n"
           "  --theme NAME           play in this theme (a file of content/data/themes) instead of the\n"
           "                         one chosen in the shop; the choice stored is left as it is\n"
           "  --bot-powerups         the bot spends its powerup tokens through the HUD buttons\n"
           "  --claim-daily          with --headless: open the title and claim the day's login reward\n"
           "                         when it is offered; prints one JSON line\n"
           "  --bot-continue         the bot watches a rewarded video to continue each game once\n"
           "  --ads LIST             the stand-in ad SDK, e.g. fill=0.8,fail=0.1,seconds=5 (chance a\n"
           "                         video loads, chance it fails, seconds to load), length=S (video\n"
           "                         length), instant (videos end at once); no ad network is contacted\n"
           "  --modifiers LIST       gameplay modifiers on in every game, comma-separated\n"
           "                         (e.g. Hardcore,Flipcamera); the score is multiplied as they pay\n"
           "  --data-dir DIR         folder for saves and settings (default $XDG_DATA_HOME/crumbtower)\n"
           "  --cloud-dir DIR        folder standing in for cloud saved games\n"
           "  --sign-in NAME         sign in to the local games service as NAME (default: your login\n"
           "                         name when you play, signed out for the bot, replays and scripts)\n"
           "  --signed-out           play signed out: saves stay in local files, no leaderboard\n"
           "  --games-service URL    sign in to a crumbtower-server (http://host:port) instead of the\n"
           "                         local games service; the sign-in is kept in the data folder\n"
           "  --password-file FILE   with --games-service: the --sign-in player's password (first line);\n"
           "                         a free name gets a new account, a taken one must match\n"
           "  --analytics off|file   play statistics: appended to analytics.jsonl in the data folder\n"
           "                         (default) or not kept; they never leave the machine\n"
           "  --fullscreen           open the window full screen\n"
           "  --renderer R           the window's renderer: auto (default), gl or software; auto\n"
           "                         takes GL, without multisampling on a software rasteriser\n"
           "  --frame-log FILE       window: write when the first frame showed and each frame's CPU\n"
           "                         and wall time to FILE (for scripts/bench)\n"
           "  --quit-after T         window: close after T seconds, as if the player had closed it\n"
           "  --network-time         print the time the game believes as one JSON line and exit\n"
           "  --time-server HOST[:PORT]  NTP server to ask (default from settings.json; port 123);\n"
           "                         headless runs ask one only when it is named here\n"
           "  --now ISO-8601         set the clock the game believes (e.g. 2026-12-24T10:00:00Z);\n"
           "                         no time server is asked\n"
           "  --deliver-notifications  show the reminders that have come due on the desktop (or log\n"
           "                         them when it has no notification service) and exit; for a timer\n";
}

// Reading starts at index 0, so args must come without the program's name, which would be refused
// as an unknown option. The caller gets either a complete CommandLine or nullopt with the reason
// in error, never a half-filled result. An empty list is valid and gives the defaults.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. It fails only when the option is the last argument. The value may
        // begin with a dash: in "--skill -1" the -1 is taken and then refused by the range test,
        // not by this lambda.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--headless")
            c.headless = true;
        else if (a == "--autoplay")
            c.autoplay = true;
        else if (a == "--bot-powerups")
            c.botPowerups = true;
        else if (a == "--claim-daily")
            c.claimDaily = true;
        else if (a == "--bot-continue")
            c.botContinue = true;
        else if (a == "--fullscreen")
            c.fullscreen = true;
        else if (a == "--seed") {
            // Parsed into a local and stored only on success. The optional keeps "no seed given"
            // apart from a seed of 0, which is a valid choice.
            uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed))
                return error = "--seed needs a whole number, not '" + v + "'", std::nullopt;
            c.seed = seed;
        } else if (a == "--games" || a == "--frames" || a == "--every") {
            // These three options share one rule, and a tells them apart afterwards. Zero is
            // refused for all of them; for --every it is also the field's initial value, which
            // CheckScriptAndSeries reads as no series.
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1)
                return error = a + " needs a positive whole number", std::nullopt;
            // Only --games has an upper limit here; --frames and --every may go up to the largest
            // int.
            if (a == "--games" && n > kMaxGamesPerRun)
                return error = "--games is at most " + std::to_string(kMaxGamesPerRun), std::nullopt;
            if (a == "--games")
                c.games = n;
            else if (a == "--frames")
                c.frames = n;
            else
                c.every = n;
        } else if (a == "--skill" || a == "--max-game-seconds") {
            float f = 0;
            if (!value(v)) return std::nullopt;
            // The finite test has to come before the range tests. Comparisons with NaN are false,
            // so "nan" would pass both f < 0 || f > 1 and f <= 0 || f > kMaxGameSecondsLimit.
            if (!ParseNumber(v, f) || !std::isfinite(f)) return error = a + " needs a number", std::nullopt;
            if (a == "--skill") {
                // Both ends are allowed, so 0 and 1 are valid skills.
                if (f < 0 || f > 1) return error = "--skill must be between 0 and 1", std::nullopt;
                c.skill = f;
            } else {
                if (f <= 0 || f > kMaxGameSecondsLimit)
                    return error = "--max-game-seconds must be positive and at most " +
                                   std::to_string(static_cast<int>(kMaxGameSecondsLimit)),
                           std::nullopt;
                c.maxGameSeconds = f;
            }
        } else if (a == "--data-dir" || a == "--cloud-dir") {
            // A reference to the chosen field lets both folder options share the checks below.
            std::string& folder = a == "--data-dir" ? c.dataDir : c.cloudDir;
            if (!value(folder)) return std::nullopt;
            // An empty name would quietly mean the default folder: the player's own saves.
            if (folder.empty()) return error = a + " needs a folder name, not an empty one", std::nullopt;
        } else if (a == "--modifiers") {
            if (!value(v)) return std::nullopt;
            // Splits at commas. For "Hardcore,Flipcamera" the first pass takes characters 0 to 7
            // and sets at to 9; the second finds no comma, so min turns npos into the length, 19,
            // and at becomes 20, which ends the loop. With <= an empty list or a trailing comma
            // still gives one empty name to look up, instead of being skipped silently.
            for (size_t at = 0; at <= v.size();) {
                const size_t comma = std::min(v.find(',', at), v.size());
                const std::string name = v.substr(at, comma - at);
                const auto modifier = GameplayModifierFromName(name);
                if (!modifier)
                    return error = "--modifiers: unknown modifier '" + name +
                                   "' (Flipcamera, Hardcore, DisablePowerups, IncreaseDroppingForce, "
                                   "IncreaseMovementSpeed, IncreaseCameraShake)",
                           std::nullopt;
                // Kept in the order typed, duplicates included.
                c.modifiers.push_back(*modifier);
                at = comma + 1;
            }
        } else if (a == "--ads") {
            if (!value(c.ads)) return std::nullopt;
            // A throwaway object that only checks the list, so a mistake is reported before
            // anything starts. The text itself is what c.ads keeps.
            platform::AdSdkSettings check;
            std::string why;
            if (!check.Parse(c.ads, why)) return error = "--ads: " + why, std::nullopt;
        } else if (a == "--record") {
            if (!value(c.recordFile)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(c.replayFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(c.screenshotFile)) return std::nullopt;
            // An empty name would otherwise read as no picture asked for at all.
            if (c.screenshotFile.empty()) return error = "--screenshot needs a file name", std::nullopt;
        } else if (a == "--scene") {
            if (!value(c.scene)) return std::nullopt;
        } else if (a == "--deliver-notifications") {
            c.deliverNotifications = true;
        } else if (a == "--network-time") {
            c.networkTime = true;
        } else if (a == "--time-server") {
            if (!value(c.timeServer)) return std::nullopt;
            // The parser's reason goes into its own string, so the option's name can be put in
            // front of it.
            std::string why;
            if (!platform::TimeServerAddress::Parse(c.timeServer, why)) return error = "--time-server: " + why, std::nullopt;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            c.now = ParseMoment(v);
            // An empty c.now also means that the option was not given, so a moment that cannot be
            // parsed must stop here or it would pass for no --now at all.
            if (!c.now) return error = "--now needs an ISO-8601 date and time, not '" + v + "'", std::nullopt;
        } else if (a == "--renderer") {
            if (!value(c.renderer)) return std::nullopt;
            // The comparison is exact, so "GL" is refused.
            if (c.renderer != "auto" && c.renderer != "gl" && c.renderer != "software")
                return error = "--renderer is auto, gl or software, not '" + c.renderer + "'", std::nullopt;
        } else if (a == "--frame-log") {
            if (!value(c.frameLog)) return std::nullopt;
        } else if (a == "--quit-after") {
            if (!value(v)) return std::nullopt;
            // Parsed straight into the field, whose initial value is 0; a typed 0 is refused, so a
            // value above 0 shows that the option was given. The finite test is needed because NaN
            // <= 0 is false.
            if (!ParseNumber(v, c.quitAfter) || !std::isfinite(c.quitAfter) || c.quitAfter <= 0)
                return error = "--quit-after needs a positive number of seconds", std::nullopt;
        } else if (a == "--sign-in") {
            if (!value(v)) return std::nullopt;
            std::string why;
            // The name is checked while still in v, so signInName holds a value only if it passed.
            if (!platform::LocalProfile::Validate(v, why)) return error = "--sign-in: " + why, std::nullopt;
            c.signInName = v;
        } else if (a == "--signed-out") {
            c.signedOut = true;
        } else if (a == "--games-service") {
            if (!value(c.gamesService)) return std::nullopt;
            std::string why;
            // Only the check matters here: the parsed address is dropped and the text is kept.
            if (!platform::ServiceUrl::Parse(c.gamesService, why)) return error = "--games-service: " + why, std::nullopt;
        } else if (a == "--password-file") {
            if (!value(c.passwordFile)) return std::nullopt;
            if (c.passwordFile.empty()) return error = "--password-file needs a file name", std::nullopt;
        } else if (a == "--analytics") {
            if (!value(c.analytics)) return std::nullopt;
            if (c.analytics != "off" && c.analytics != "file")
                return error = "--analytics is off or file, not '" + c.analytics + "'", std::nullopt;
        } else if (a == "--theme") {
            if (!value(c.theme)) return std::nullopt;
            if (c.theme.empty()) return error = "--theme needs a theme name", std::nullopt;
        } else if (a == "--script") {
            if (!value(c.scriptFile)) return std::nullopt;
            if (c.scriptFile.empty()) return error = "--script needs a file name", std::nullopt;
        } else {
            // Names must match in full. There are no abbreviations and no form with an equals
            // sign, so "--seed=5" ends up here, and so does a stray word without dashes.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!CheckScriptAndSeries(c, error)) return std::nullopt;
    if (c.signInName && c.signedOut) return error = "--sign-in and --signed-out cannot both be given", std::nullopt;
    // The reverse is allowed: a --games-service without a password file passes.
    if (!c.passwordFile.empty() && c.gamesService.empty())
        return error = "--password-file signs in to a --games-service, so it needs one", std::nullopt;
    // A replay is enough here even without --autoplay. The test for --bot-continue further down
    // has no such exception.
    if (c.botPowerups && !c.autoplay && c.replayFile.empty())
        return error = "--bot-powerups tells the bot what to do, so it needs --autoplay", std::nullopt;
    // Headless is not switched on by --claim-daily; it has to be asked for, and this comes before
    // the test of the other options.
    if (c.claimDaily && !c.headless) return error = "--claim-daily is a headless run: add --headless", std::nullopt;
    if (c.claimDaily && (c.autoplay || !c.replayFile.empty() || !c.scriptFile.empty() || !c.recordFile.empty()))
        return error = "--claim-daily is a run of its own; it takes no --autoplay, --replay, --record or --script",
               std::nullopt;
    if (c.botContinue && !c.autoplay)
        return error = "--bot-continue tells the bot what to do, so it needs --autoplay", std::nullopt;
    // A replay has only the touches: it could not know whether the video was watched.
    if (c.botContinue && !c.recordFile.empty())
        return error = "--bot-continue cannot be recorded: a replay has only the touches", std::nullopt;
    return c;
}
