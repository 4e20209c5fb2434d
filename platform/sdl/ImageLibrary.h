#pragma once
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

namespace platform {

// Pictures by name, read with SDL_image from the art folder on first use ("name", else "name.png").
// A name with no file is remembered as missing, so the disk is asked once; callers then draw a stand-in.
class ImageLibrary {
public:
    ImageLibrary(SDL_Renderer* renderer, std::filesystem::path artDir);
    ~ImageLibrary();
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;

    // The texture of a picture, or null.
    SDL_Texture* Find(const std::string& name);

private:
    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

}  // namespace platform
