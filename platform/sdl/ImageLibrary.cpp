/*
 * Find fills a map of textures that the destructor frees, so callers only borrow what they get,
 * and the library must be destroyed before its renderer, which would free the textures itself.
 */
#include "platform/sdl/ImageLibrary.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace platform {

ImageLibrary::ImageLibrary(SDL_Renderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {}

ImageLibrary::~ImageLibrary() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* ImageLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (!artDir_.empty()) {
        std::error_code ec;
        for (const auto& file : {artDir_ / name, artDir_ / (name + ".png")}) {
            // With the error code passed in, a failed check counts as no file instead of throwing.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            texture = IMG_LoadTexture(renderer_, file.string().c_str());
            if (!texture)
                engine::Log::Warning("The picture '" + file.string() +
                                     "' could not be read: " + IMG_GetError());
            // A file that exists but cannot be decoded also ends the search.
            break;
        }
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Null is stored too, so a broken picture is logged once.
    textures_.emplace(name, texture);
    return texture;
}

}  // namespace platform
