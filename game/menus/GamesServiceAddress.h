#pragma once
#include <optional>
#include <string>

// The games-service address chosen in the settings, kept in the preference store and used from the next
// start when the command line names none. Only http:// and https:// addresses are ever stored. The command
// line's address is held for the run only, never stored.
namespace GamesServiceAddress {

constexpr const char* kAddressKey = "gamesServiceAddress";

// The stored address when it is still usable; an unusable one is said in the log (without its text) and
// left in place for the player to mend.
std::optional<std::string> Stored();
// Stores `text` when it is a usable address, clears the choice when it is empty, and says what happened
// in a line for the settings; a refused address leaves the stored one as it was.
std::string Submit(const std::string& text);

// The run's address from the command line (checked there); empty: none, the stored one is used.
void SetCommandLineAddress(std::string address);
// The address this run plays with: the command line's, else the stored one.
std::optional<std::string> InUse();

}  // namespace GamesServiceAddress
