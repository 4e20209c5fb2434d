#pragma once
#include <filesystem>

// Where the designer data (content/data/*.json) is read from: $CRUMBTOWER_CONTENT_DIR when set,
// otherwise the source tree's content/data that the build was made from.
std::filesystem::path ContentDataDir();

// The artwork (content/art: SVG pictures and their table), beside the designer data folder.
std::filesystem::path ContentArtDir();
