#pragma once
#include <string>
#include <string_view>

// What the preference store holds under a key, whatever its type: the store answers a read of another
// type with the default, which would hide a stored value of the wrong type behind an ordinary one.
namespace StoredPreference {

bool IsInt(std::string_view key);
bool IsText(std::string_view key);
// The stored value as text, whatever its type; empty when there is none.
std::string Text(std::string_view key);
// `found` fit for a log line: control characters shown as '?', cut after 60 bytes.
std::string ForLog(std::string_view found);
// Keeps a value the game cannot use under "<key>.unreadable" before the key is written anew, so that
// nothing the player had is lost without a trace.
void KeepAside(std::string_view key, std::string_view found);

}  // namespace StoredPreference
