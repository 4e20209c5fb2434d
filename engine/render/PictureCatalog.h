#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Where the picture of a name comes from: a file (SVG or PNG), and how far it reaches past the box of
// the sprite that shows it (a shadow, a cabinet under a worktop), in fractions of that box's size.
struct PictureSource {
    std::filesystem::path file;
    float reachLeft = 0, reachBottom = 0, reachRight = 0, reachTop = 0;
    // Raster resolution against the size drawn: below 1 for smooth pictures such as a sky gradient,
    // which stretch without showing it and then cost less memory and upload time.
    float detail = 1;
    // Nine-slice insets in fractions of the picture's width (left, right) and height (bottom, top): a
    // picture with them is laid over a box of another shape with its corners unsquashed. Without, it is
    // stretched whole.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    std::optional<Insets> slice = std::nullopt;
};

// Picture names (a sprite's style or picture, an image's picture) to their sources.
using PictureCatalog = std::map<std::string, PictureSource, std::less<>>;

}  // namespace engine
