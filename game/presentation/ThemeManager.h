#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/presentation/GameTheme.h"

// Chooses the theme of a stacking scene from the name the player last activated in the shop. The theme in
// force is static, so it outlives the scene; the next scene's manager chooses afresh.
class ThemeManager : public engine::Behaviour {
public:
    static engine::Ref<ThemeManager> Instance;

    // The available themes; the first is the default.
    std::vector<std::shared_ptr<GameTheme>> themes;

    static std::shared_ptr<GameTheme> CurrentTheme() { return currentTheme; }
    // Forgets the theme in force (a fresh run, or a test's own scene).
    static void ResetCurrentTheme() { currentTheme.reset(); }
    // A name that stands in for the stored one for the whole run (a theme asked for on the command line);
    // nullopt goes back to the stored choice.
    static void SetThemeOverride(std::optional<std::string> name) { themeOverride = std::move(name); }

    // Chooses the current theme from the stored name.
    void SetupTheme();
    // Makes `newTheme` current for the rest of the scene without storing anything (the switch to space).
    void MidGameSetupTheme(std::shared_ptr<GameTheme> newTheme);

    // The stored (or overriding) name, or nullopt when there is none.
    static std::optional<std::string> ChosenName();

protected:
    void Awake() override;

private:
    static std::shared_ptr<GameTheme> currentTheme;
    static std::optional<std::string> themeOverride;
};
