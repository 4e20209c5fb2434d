/*
 * Finds the sprites a layered background is built from and stores the theme choice. Reads by index
 * go through Element, so an index outside a list gives an empty template instead of a bad read.
 * The old-style lookup first finds the band for a layer and then a piece within it.
 */
#include "game/presentation/GameTheme.h"

#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
engine::Template Element(const std::vector<engine::Template>& pieces, int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return {};
    return pieces[static_cast<size_t>(index)];
}
}  // namespace

void GameTheme::SetAsActiveTheme() const {
    engine::PlayerPrefs::SetString(activeThemeKey, name);
}

engine::Template GameTheme::GetBackgroundLayerSpriteOld(int layerIndex) const {
    if (layerIndex == 0 || backgroundThemeOptionsOld.empty()) return baseBackgroundSprite;
    const BackgroundThemeOptionOld* band = &backgroundThemeOptionsOld[0];
    // Bands must be in ascending startLayer order, since the search stops at the first one above
    // the layer. With bands from 1 and 10 and three pieces in the second, layer 12 takes piece (12
    // - 10) % 3 = 2 of the second.
    for (size_t i = 1; i < backgroundThemeOptionsOld.size(); ++i) {
        if (backgroundThemeOptionsOld[i].startLayer > layerIndex) break;
        band = &backgroundThemeOptionsOld[i];
    }
    const int count = band->BackgroundCount();
    // Leaving here also keeps the modulo below from dividing by zero.
    if (count == 0) return {};
    if (band->random) return Element(band->backgrounds, engine::Random::Presentation().Range(0, count));
    // A first band starting above the layer would count backwards; the theme loader refuses such bands,
    // and the wrap keeps the index in the list whatever comes in.
    const int offset = (layerIndex - band->startLayer) % count;
    return Element(band->backgrounds, offset < 0 ? offset + count : offset);
}

engine::Template GameTheme::GetLeftSideSprite(int index) const {
    return SidePieces() ? Element(backgroundThemeOptionsNew[0].leftSprites, index) : engine::Template{};
}

engine::Template GameTheme::GetRightSideSprite(int index) const {
    return SidePieces() ? Element(backgroundThemeOptionsNew[0].rightSprites, index) : engine::Template{};
}
