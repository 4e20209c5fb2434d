#include "platform/sdl/PictureLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace platform {
namespace {
constexpr size_t kMaxSvgBytes = 4 << 20;
constexpr int kMaxRaster = 4096;
// Atlas pages: rasters up to kAtlasLimit on a side share them, bigger ones get a texture of their own.
constexpr int kPageSize = 1024;
constexpr int kAtlasLimit = 512;
constexpr int kMaxPages = 4;
constexpr int kPadding = 1;  // a clear pixel around each raster, so filtering never reaches a neighbour

bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Where the root <svg ...> tag ends, when it has a viewBox: only such a drawing can be sized.
std::optional<size_t> SizableRootEnd(const std::string& text) {
    const size_t root = text.find("<svg");
    if (root == std::string::npos) return std::nullopt;
    const size_t end = text.find('>', root);
    if (end == std::string::npos || text.substr(root, end - root).find("viewBox") == std::string::npos)
        return std::nullopt;
    return end;
}

// The SVG's root made to map its viewBox onto exactly width × height pixels, stretching if it must: the
// attributes added last win over the file's own. A root without a viewBox is left as it is.
std::string SizedSvg(std::string text, int width, int height) {
    const std::optional<size_t> root = SizableRootEnd(text);
    if (!root) return text;
    size_t end = *root;
    if (end > 0 && text[end - 1] == '/') --end;
    text.insert(end, " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                         "\" preserveAspectRatio=\"none\"");
    return text;
}

// Width over height of an SVG's viewBox; 0 without one.
float ViewBoxAspect(const std::string& text) {
    const size_t at = text.find("viewBox=");
    if (at == std::string::npos || at + 9 >= text.size()) return 0;
    float x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(text.c_str() + at + 9, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) != 4 || h <= 0) return 0;
    return w / h;
}

bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;  // ARGB8888
    }
    return true;
}

SDL_Texture* NewTexture(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, std::filesystem::path artDir,
                               engine::PictureCatalog catalog)
    : renderer_(renderer), artDir_(std::move(artDir)), catalog_(std::move(catalog)) {}

PictureLibrary::~PictureLibrary() {
    Clear();
    if (standIn_) SDL_DestroyTexture(standIn_->texture);
}

void PictureLibrary::Clear() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    for (SDL_Texture* t : ownTextures_) SDL_DestroyTexture(t);
    pages_.clear();
    ownTextures_.clear();
    rasters_.clear();
}

float PictureLibrary::Aspect(std::string_view name) {
    if (auto it = aspects_.find(name); it != aspects_.end()) return it->second;
    float aspect = 0;
    if (const engine::PictureSource* source = Source(name)) {
        if (IsSvg(source->file)) {
            if (const auto text = engine::AtomicFile::Read(source->file, kMaxSvgBytes)) aspect = ViewBoxAspect(*text);
        } else if (SDL_Surface* s = IMG_Load(source->file.string().c_str())) {
            aspect = s->h > 0 ? static_cast<float>(s->w) / static_cast<float>(s->h) : 0;
            SDL_FreeSurface(s);
        }
    }
    aspects_.emplace(std::string(name), aspect);
    return aspect;
}

void PictureLibrary::EndFrame() {
    if (!clearAfterFrame_) return;
    clearAfterFrame_ = false;
    Clear();
}

int PictureLibrary::RasterSize(float pixels) {
    if (!(pixels > 1)) return 1;
    if (pixels <= 16) return static_cast<int>(std::ceil(pixels));
    const float step = std::ceil(std::log(pixels / 16) / std::log(1.08f));
    return std::min(kMaxRaster, static_cast<int>(std::ceil(16 * std::pow(1.08f, step) - 1e-3f)));
}

const engine::PictureSource* PictureLibrary::Source(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = resolved_.find(name);
    if (it == resolved_.end()) {
        std::optional<engine::PictureSource> found;
        if (auto entry = catalog_.find(name); entry != catalog_.end()) {
            found = entry->second;
        } else if (!artDir_.empty() && name.find("..") == std::string_view::npos) {
            std::error_code ec;
            const std::string n(name);
            for (const auto& file : {artDir_ / n, artDir_ / (n + ".svg"), artDir_ / (n + ".png")}) {
                if (std::filesystem::is_regular_file(file, ec)) {
                    found = engine::PictureSource{file};
                    break;
                }
            }
        }
        it = resolved_.emplace(std::string(name), std::move(found)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const Picture& PictureLibrary::Get(std::string_view name, float width, float height) {
    const engine::PictureSource* source = Source(name);
    if (!source) {
        if (broken_.emplace(name).second)
            engine::Log::Error("There is no picture named '" + std::string(name) + "'; a stand-in is drawn.");
        return StandIn();
    }
    if (broken_.contains(name)) return StandIn();
    Key key{std::string(name), RasterSize(width * source->detail), RasterSize(height * source->detail)};
    if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
    SDL_Surface* pixels = Rasterise(source->file, key.width, key.height);
    std::optional<Picture> picture = pixels ? Upload(pixels) : std::nullopt;
    if (pixels) SDL_FreeSurface(pixels);
    if (!picture) {
        broken_.emplace(name);
        return StandIn();
    }
    return rasters_.emplace(std::move(key), *picture).first->second;
}

SDL_Surface* PictureLibrary::Rasterise(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* read = nullptr;
    if (IsSvg(file)) {
        const auto text = engine::AtomicFile::Read(file, kMaxSvgBytes);
        if (!text) {
            engine::Log::Error("The picture '" + file.string() + "' could not be read; a stand-in is drawn.");
            return nullptr;
        }
        // SDL_image's parser leaks the empty image it makes of text without a sized <svg> root, and such a
        // drawing could not be sized anyway.
        if (!SizableRootEnd(*text)) {
            engine::Log::Error("The picture '" + file.string() +
                               "' holds no SVG drawing with a viewBox; a stand-in is drawn.");
            return nullptr;
        }
        const std::string sized = SizedSvg(*text, width, height);
        // IMG_LoadSVG_RW leaves its source open: closing it is ours to do.
        SDL_RWops* source = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
        read = source ? IMG_LoadSVG_RW(source) : nullptr;
        if (source) SDL_RWclose(source);
        // nanosvg reads anything without complaint; a file with nothing in it drawable is broken too.
        if (read && (read->w <= 0 || read->h <= 0)) {
            SDL_FreeSurface(read);
            read = nullptr;
        }
    } else {
        read = IMG_Load(file.string().c_str());
    }
    if (!read) {
        engine::Log::Error("The picture '" + file.string() + "' could not be drawn (" + IMG_GetError() +
                           "); a stand-in is drawn.");
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    return converted;
}

std::optional<Picture> PictureLibrary::Upload(SDL_Surface* s) {
    Picture picture;
    if (s->w > kAtlasLimit || s->h > kAtlasLimit) {
        picture.opaque = AllOpaque(s);
        picture.texture = NewTexture(renderer_, s->w, s->h);
        if (!picture.texture) return std::nullopt;
        SDL_UpdateTexture(picture.texture, nullptr, s->pixels, s->pitch);
        if (picture.opaque) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
        ownTextures_.push_back(picture.texture);
        return picture;
    }
    picture.opaque = false;  // a page is shared, so it keeps blending
    const int cellW = s->w + 2 * kPadding, cellH = s->h + 2 * kPadding;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->x + cellW > kPageSize) {  // the next shelf
        page->x = 0;
        page->y += page->shelf;
        page->shelf = 0;
    }
    if (!page || page->y + cellH > kPageSize) {
        // Pictures drawn this frame may sit in any page, so a full atlas is emptied once the frame is out.
        if (static_cast<int>(pages_.size()) >= kMaxPages) clearAfterFrame_ = true;
        Page fresh;
        fresh.texture = NewTexture(renderer_, kPageSize, kPageSize);
        if (!fresh.texture) return std::nullopt;
        const std::vector<Uint32> clear(static_cast<size_t>(kPageSize) * kPageSize, 0);
        SDL_UpdateTexture(fresh.texture, nullptr, clear.data(), kPageSize * 4);
        pages_.push_back(fresh);
        page = &pages_.back();
    }
    const SDL_Rect at{page->x + kPadding, page->y + kPadding, s->w, s->h};
    SDL_UpdateTexture(page->texture, &at, s->pixels, s->pitch);
    page->x += cellW;
    page->shelf = std::max(page->shelf, cellH);
    constexpr float k = 1.f / kPageSize;
    picture.texture = page->texture;
    picture.uv = {static_cast<float>(at.x) * k, static_cast<float>(at.y) * k, static_cast<float>(at.w) * k,
                  static_cast<float>(at.h) * k};
    return picture;
}

const Picture& PictureLibrary::StandIn() {
    if (standIn_) return *standIn_;
    // Magenta and black checks in a dark frame: nothing the game draws looks like it.
    constexpr int kSize = 16;
    std::vector<Uint32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool frame = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
            const bool check = ((x / 4) + (y / 4)) % 2 == 0;
            pixels[static_cast<size_t>(y * kSize + x)] = frame ? 0xFF101010u : check ? 0xFFFF00FFu : 0xFF202020u;
        }
    standIn_ = Picture{};
    standIn_->texture = NewTexture(renderer_, kSize, kSize);
    if (standIn_->texture) SDL_UpdateTexture(standIn_->texture, nullptr, pixels.data(), kSize * 4);
    standIn_->opaque = true;
    return *standIn_;
}

}  // namespace platform
