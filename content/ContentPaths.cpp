/*
 * Finds both content folders from one setting, so overriding the data folder moves the art folder
 * too.
 */
#include "content/ContentPaths.h"

#include <cstdlib>

std::filesystem::path ContentDataDir() {
    if (const char* dir = std::getenv("CRUMBTOWER_CONTENT_DIR"); dir && *dir) return dir;
    return CRUMBTOWER_CONTENT_DIR;
}

std::filesystem::path ContentArtDir() {
    return ContentDataDir().parent_path() / "art";
}
