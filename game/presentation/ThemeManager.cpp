#include "game/presentation/ThemeManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"

engine::Ref<ThemeManager> ThemeManager::Instance;
std::shared_ptr<GameTheme> ThemeManager::currentTheme;
std::optional<std::string> ThemeManager::themeOverride;

std::optional<std::string> ThemeManager::ChosenName() {
    if (themeOverride) return themeOverride;
    if (!engine::PlayerPrefs::HasKey(GameTheme::activeThemeKey)) return std::nullopt;
    return engine::PlayerPrefs::GetString(GameTheme::activeThemeKey);
}

void ThemeManager::Awake() {
    if (!Instance)
        Instance = this;
    else
        engine::Destroy(this);  // this behaviour only; its object stays
    SetupTheme();
}

void ThemeManager::SetupTheme() {
    const std::optional<std::string> chosen = ChosenName();
    // The theme in force stays when it is still the chosen one and this scene offers it: a seasonal scene
    // with a theme list of its own does not keep the theme of the scene before it.
    const bool offered = std::find(themes.begin(), themes.end(), currentTheme) != themes.end();
    if (currentTheme && chosen && *chosen == currentTheme->name && offered) return;
    currentTheme = themes.empty() ? nullptr : themes[0];
    if (!chosen) return;
    for (const auto& theme : themes)
        if (theme && theme->name == *chosen) {
            currentTheme = theme;
            return;
        }
}

void ThemeManager::MidGameSetupTheme(std::shared_ptr<GameTheme> newTheme) {
    if (newTheme) currentTheme = std::move(newTheme);
}
