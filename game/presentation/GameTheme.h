#pragma once
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/presentation/CustomGradient.h"

// A look for the stacking scene, known by its asset name: the pieces the layered background is built from,
// the sky colour by height and the particles a part plays when it lands. Old-style themes are a column of
// layers; new-style themes are a fixed base with side pieces and a central beam repeated upward.
class GameTheme {
public:
    static constexpr const char* activeThemeKey = "activeTheme";

    // One band of an old-style column: the layers from `startLayer` on use these pieces.
    struct BackgroundThemeOptionOld {
        std::vector<engine::Template> backgrounds;
        int startLayer = 1;
        bool random = false;  // a random piece per layer instead of cycling through them
        int BackgroundCount() const { return static_cast<int>(backgrounds.size()); }
    };
    // The side pieces of a new-style background, by background index (0 to 3).
    struct BackGroundThemeOptionsNew {
        std::vector<engine::Template> leftSprites;
        std::vector<engine::Template> rightSprites;
    };

    std::string name;

    engine::Template baseBackgroundSprite;
    engine::Template extraBackgroundSprite;
    engine::Template baseMidgroundSprite;
    engine::Template extraMidgroundSprite;
    engine::Template baseForegroundSpriteL;
    engine::Template baseForegroundSpriteR;
    engine::Template clouds;
    engine::Template Beam;
    engine::Template landedParticles;
    float yOffset = 0;
    CustomGradient backgroundColour;
    float maxColourHeight = 100;
    bool cloudsUsed = false;
    bool NewTheme = false;
    std::vector<BackgroundThemeOptionOld> backgroundThemeOptionsOld;
    std::vector<BackGroundThemeOptionsNew> backgroundThemeOptionsNew;

    // Stores this theme's name as the player's choice; the next stacking scene applies it.
    void SetAsActiveTheme() const;

    // The piece of layer `layerIndex` of an old-style column (layer 0 is the base background). Random bands
    // draw from the presentation stream: which cloud shows never changes what is played.
    engine::Template GetBackgroundLayerSpriteOld(int layerIndex) const;
    bool SidePieces() const { return !backgroundThemeOptionsNew.empty(); }
    // Element `index` of the first side-piece set; an empty template when there is none.
    engine::Template GetLeftSideSprite(int index) const;
    engine::Template GetRightSideSprite(int index) const;
};
