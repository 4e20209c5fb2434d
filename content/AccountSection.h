#pragma once

class SettingsLayout;

// The settings' account part for a games service with player accounts: a name and a masked password with
// Create account, Sign in and Sign out, and a status line; true then, and the settings show no local
// profile part. With any other service nothing is added and false is returned.
bool AddAccountSection(SettingsLayout& layout);
