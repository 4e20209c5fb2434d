#pragma once
#include <string>

// A look for the stacking scene, known by its asset name. What it dresses the scene with comes with the
// theme manager; until then the shop can sell a theme and make it the active one.
class GameTheme {
public:
    static constexpr const char* activeThemeKey = "activeTheme";

    std::string name;

    // Stores this theme's name as the player's choice; the next stacking scene applies it.
    void SetAsActiveTheme() const;
};
