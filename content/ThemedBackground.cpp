/*
 * Adds a theme manager and a background object to a scene. The manager is given either one named
 * theme or the whole catalogue, and the background then copies its layout settings from that
 * catalogue. An unknown name is logged and the scene is still built.
 */
#include "content/ThemedBackground.h"

#include "content/ThemeCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/presentation/GameBackground.h"
#include "game/presentation/ThemeManager.h"

void AddThemedBackground(engine::Scene& s, const ThemeCatalogue& themes, const std::string& onlyTheme) {
    auto* manager = s.CreateObject("ThemeManager")->AddComponent<ThemeManager>();
    if (onlyTheme.empty()) {
        manager->themes = themes.themes();
    } else if (auto theme = themes.Find(onlyTheme)) {
        manager->themes = {theme};
    } else {
        engine::Log::Error("There is no theme named \"" + onlyTheme +
                           "\" for this scene; the default theme is used");
        // front() needs a catalogue that holds at least one theme.
        manager->themes = {themes.themes().front()};
    }

    auto* background = s.CreateObject("Background")->AddComponent<GameBackground>();
    const BackgroundSettings& b = themes.background();
    background->verticalSpacing = b.verticalSpacing;
    background->safezone = b.safezone;
    background->spaceHeight = b.spaceHeight;
    background->keepDistance = b.keepDistance;
    background->midGameSpaceTheme = themes.Find(b.midGameSpaceTheme);
    // A blank setting means no space theme was asked for, so only a name that fails the lookup is
    // logged.
    if (!background->midGameSpaceTheme && !b.midGameSpaceTheme.empty())
        engine::Log::Error("The space theme \"" + b.midGameSpaceTheme +
                           "\" is not among the themes; the sky never turns to space");
}
