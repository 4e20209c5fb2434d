#pragma once
#include <filesystem>

#include "engine/render/PictureCatalog.h"

// The table of the game's pictures, `artDir`/pictures.json: each name a sprite or an image asks for, with
// its SVG file (relative to `artDir`) and how far the drawing reaches past the sprite's box:
//   {"Tomato": {"file": "ingredients/tomato.svg", "reach": [0.02, 0.2, 0.02, 0.05]}}
// reach is [left, bottom, right, top] in fractions of the box. A picture stretched over boxes of other
// shapes (a button face, a panel) may give "slice": [left, bottom, right, top], how far its corners reach in,
// in fractions of its width and height; bad insets are logged and the picture is drawn stretched. A missing
// or malformed table is logged and gives an empty catalog (every picture then draws its stand-in); a
// malformed entry is logged and skipped.
engine::PictureCatalog LoadArtCatalog(const std::filesystem::path& artDir);
