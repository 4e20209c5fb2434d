#pragma once

class SettingsLayout;

// The settings' games-service part. With a service that has player accounts: its address (used from the
// next start), a name and a masked password with Create account, Sign in and Sign out, and one status line;
// true then, and the settings show no local profile part. Otherwise nothing is added and false is returned.
bool AddAccountSection(SettingsLayout& layout);
// The games-service address alone with its note, under the local profile part.
void AddGamesServiceRow(SettingsLayout& layout);
