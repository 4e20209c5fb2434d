/*
 * Decides where a run's date comes from, through settings that ReceiveDateTime holds for the whole
 * process. ConfigureNetworkTime sets the server client, the device clock and the wait before it
 * begins the launch query, so the query runs with all three in place. RunNetworkTimeCheck sets up
 * a client and clock of its own, asks once and prints the reading.
 */
#include "app/NetworkTimeSetup.h"

#include <chrono>
#include <memory>
#include <string>

#include "content/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "game/services/ReceiveDateTime.h"
#include "platform/net/NtpClient.h"

using Velmora::LiveOps::ReceiveDateTime;

namespace {
constexpr const char* kDefaultServer = "pool.ntp.org";
// A person's window waits for the launch answer until this long after asking (at the start, so the wait
// mostly overlaps the window opening) when a scene first needs the date; then the device clock decides.
constexpr std::chrono::milliseconds kWindowLaunchWait{300};

// Tries the command's server, then the configured one, then the default, taking the first that
// parses. The last result is dereferenced unchecked, so kDefaultServer must stay an address Parse
// accepts.
platform::TimeServerAddress ChosenServer(const CommandLine& command) {
    std::string error;
    if (!command.timeServer.empty())
        if (auto address = platform::TimeServerAddress::Parse(command.timeServer, error)) return *address;
    const std::string configured = GameSettings::LoadDefault().Text("time server", kDefaultServer);
    if (auto address = platform::TimeServerAddress::Parse(configured, error)) return *address;
    engine::Log::Error("Settings: \"time server\" " + error + "; asking " + kDefaultServer);
    return *platform::TimeServerAddress::Parse(kDefaultServer, error);
}

// "2026-12-23T18:04:05.123Z": the round-trip form cut to milliseconds.
std::string MillisecondText(engine::DateTime utc) {
    // The date, the T and the time down to milliseconds take 10 + 1 + 12 = 23 characters; further
    // digits are cut, not rounded.
    return utc.ToString().substr(0, 23) + "Z";
}
}  // namespace

void ConfigureNetworkTime(const CommandLine& command, LaunchTime launch) {
    ReceiveDateTime::ForgetInitialiseTime();
    const bool askServer = launch == LaunchTime::AskedBeside || !command.timeServer.empty();
    ReceiveDateTime::SetTimeServerClient(
        askServer ? std::make_shared<platform::NtpClient>(ChosenServer(command)) : nullptr);
    ReceiveDateTime::SetDeviceClock(command.now);
    ReceiveDateTime::SetInitialiseWait(launch == LaunchTime::AskedBeside ? kWindowLaunchWait
                                                                        : ReceiveDateTime::kQueryBudget);
    ReceiveDateTime::BeginInitialise();
    // Has to follow BeginInitialise: it pins the device clock to the launch answer.
    if (launch == LaunchTime::DecidedFirst) ReceiveDateTime::SetDeviceClock(ReceiveDateTime::InitialiseTime());
}

int RunNetworkTimeCheck(const CommandLine& command, std::ostream& out) {
    const platform::TimeServerAddress server = ChosenServer(command);
    ReceiveDateTime::SetTimeServerClient(std::make_shared<platform::NtpClient>(server));
    ReceiveDateTime::SetDeviceClock(command.now);
    const ReceiveDateTime::Reading reading = ReceiveDateTime::Query();
    engine::Json line;
    line["utc"] = MillisecondText(reading.utc.ToUniversalTime());
    // A reading from the device clock is still a result: the exit status stays 0 and this field
    // tells the two apart.
    line["source"] = reading.fromNetwork ? "network" : "device";
    line["server"] = server.ToString();
    line["ms"] = reading.milliseconds;
    out << line.dump() << std::endl;
    return 0;
}
