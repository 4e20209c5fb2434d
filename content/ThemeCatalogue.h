#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/GameTheme.h"

// How the layered background of the stacking scene is set up (content/data/background.json).
struct BackgroundSettings {
    float verticalSpacing = 6.303f;
    float safezone = 0;
    float spaceHeight = 100;
    float keepDistance = 40;
    std::string midGameSpaceTheme = "Space";
};

// The themes of the game: one file per theme, content/data/themes/<name>.json, whose pictures are SVG files
// under content/art/themes/<name>/. The file's name is the theme's name (what "activeTheme", the shop and
// --theme use). A file that is not JSON, lacks a piece a theme needs or names a picture that is not there
// is skipped with one error line naming it; the default theme comes first, and when its own file is
// unusable a plain built-in sky stands in, so a stacking scene always has a theme.
class ThemeCatalogue {
public:
    static constexpr const char* kDefaultTheme = "City";

    static ThemeCatalogue Load(const std::filesystem::path& dataDir, const std::filesystem::path& artDir);
    // One theme file's text, its pictures looked up under `artDir`/themes/`name`/; null with `error` set when
    // the theme cannot be used. Refused numbers keep their built-in values with their own error line.
    static std::shared_ptr<GameTheme> Parse(std::string_view text, const std::string& name,
                                            const std::filesystem::path& artDir, const std::string& source,
                                            std::string& error);
    // Only the plain sky that stands in for the default theme: for scenes built without the designer data.
    static const ThemeCatalogue& Plain();
    static BackgroundSettings ParseBackground(std::string_view text, const std::string& source);

    // The default first.
    const std::vector<std::shared_ptr<GameTheme>>& themes() const { return themes_; }
    std::shared_ptr<GameTheme> Find(std::string_view name) const;
    const BackgroundSettings& background() const { return background_; }
    std::vector<std::string> Names() const;
    // For themes that other data names (the shop's): one error for each whose file is not there at all (a
    // file that is there but unusable was reported when it was skipped). Such a theme plays as the default.
    void ReportMissing(const std::vector<std::string>& names) const;

private:
    std::vector<std::shared_ptr<GameTheme>> themes_;
    BackgroundSettings background_;
    std::filesystem::path themesDir_;
};
