#pragma once
#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PictureCatalog.h"

namespace platform {

// A rasterised picture: where it lies in its texture (an atlas page, or a texture of its own).
struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 1, 1};
    // A texture of its own in which no pixel lets anything through: drawn without blending.
    bool opaque = false;
};

// Pictures by name, rasterised once for the size they are drawn at. A name maps to a file through the
// catalog, else to "name", "name.svg" or "name.png" in the art folder. SVG files go through SDL_image's
// rasteriser straight at the target size (stretched to it, so a picture fills whatever box it is given);
// other formats are read as they are. Sizes go up in steps of about 8 %, so a picture that grows or
// shrinks smoothly is rasterised a few times, not every frame. Small rasters share atlas pages, so sprites
// of different pictures still go out in one draw call. A file that is missing or broken gets a loud
// stand-in and one error line naming it.
class PictureLibrary {
public:
    PictureLibrary(SDL_Renderer* renderer, std::filesystem::path artDir, engine::PictureCatalog catalog);
    ~PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    // Where the picture of `name` comes from; null when the name has no picture.
    const engine::PictureSource* Source(std::string_view name);
    // The picture of `name` for drawing over `width` × `height` target pixels; the stand-in when the name
    // has no picture or its file cannot be read.
    const Picture& Get(std::string_view name, float width, float height);
    // Width over height of the picture as drawn (an SVG's viewBox, an image's pixels); 0 when unknown.
    float Aspect(std::string_view name);
    // The pixel size a picture is rasterised at when drawn over `pixels`.
    static int RasterSize(float pixels);
    // Forgets every raster (the window's pixel scale changed); they are made again as they are drawn.
    // Not while a frame is being drawn: what is queued may use them.
    void Clear();
    // After the frame has gone out: empties the atlas if it filled up during the frame.
    void EndFrame();
    size_t rasterCount() const { return rasters_.size(); }

private:
    struct Key {
        std::string name;
        int width, height;
        auto operator<=>(const Key&) const = default;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, shelf = 0;  // the free spot on the current shelf and that shelf's height
    };

    const Picture& StandIn();
    // The file read as a surface of `width` × `height` (SVG) or of its own size; null, logged, on failure.
    SDL_Surface* Rasterise(const std::filesystem::path& file, int width, int height);
    // Puts the pixels in a page of the atlas or a texture of their own.
    std::optional<Picture> Upload(SDL_Surface* pixels);

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    engine::PictureCatalog catalog_;
    std::map<std::string, std::optional<engine::PictureSource>, std::less<>> resolved_;
    std::set<std::string, std::less<>> broken_;
    std::map<std::string, float, std::less<>> aspects_;
    std::map<Key, Picture> rasters_;
    std::vector<Page> pages_;
    std::vector<SDL_Texture*> ownTextures_;
    std::optional<Picture> standIn_;
    bool clearAfterFrame_ = false;
};

}  // namespace platform
