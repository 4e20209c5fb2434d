/*
 * Turns four channel curves into colours. Quantise snaps the position, then GetColorAt reads each
 * curve there and converts from HSV if asked; Evaluate and the preview both go through this pair.
 * The preview computes one row of bytes and copies it down the texture. OnEnable replaces the
 * texture, while a rebuild draws into the one that exists.
 */
#include "game/presentation/ColorBand.h"

#include <algorithm>
#include <cmath>

namespace {
// Hue, saturation and value in 0..1 (each clamped) to red, green and blue.
engine::Color HsvToRgb(float h, float s, float v) {
    h = std::clamp(h, 0.f, 1.f);
    s = std::clamp(s, 0.f, 1.f);
    v = std::clamp(v, 0.f, 1.f);
    if (s <= 0) return {v, v, v, 1};
    const float sector = h * 6;
    // A hue of 1 gives sector 6, held to 5 here so that f becomes 1 and the result is the same red
    // as for hue 0.
    const int i = std::min(static_cast<int>(std::floor(sector)), 5);
    const float f = sector - static_cast<float>(i);
    // For h = 0.25 with s = v = 1, sector is 1.5, so i = 1, f = 0.5, p = 0 and q = 0.5, giving
    // (0.5, 1, 0).
    const float p = v * (1 - s), q = v * (1 - s * f), u = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, u, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, u, 1};
        case 3: return {p, q, v, 1};
        case 4: return {u, p, v, 1};
        default: return {v, p, q, 1};
    }
}

uint8_t Channel(float value) {
    // Rounds to the nearest byte: 0.5 gives 127.5 and so 128, where a bare cast would give 127.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}
}  // namespace

engine::Color ColorBandTexture::PixelAt(int x, int y) const {
    // Four bytes a pixel, so in a texture 128 wide pixel (2, 1) starts at (128 + 2) * 4 = 520. The
    // caller keeps x and y within the texture.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {static_cast<float>(pixels[i]), static_cast<float>(pixels[i + 1]), static_cast<float>(pixels[i + 2]),
            static_cast<float>(pixels[i + 3])};
}

float ColorBand::Quantise(float t) const {
    if (!discrete || discreteSteps <= 0) return t;
    const float n = static_cast<float>(discreteSteps);
    // With 4 steps, t = 0.3 lies between 0.25 and 0.5, and the centre is 0.375. On a boundary such
    // as 0.5 floor and ceil agree, so all three methods answer 0.5.
    const float left = std::floor(n * t) / n, right = std::ceil(n * t) / n;
    switch (discreteMethod) {
        case DISCRETE_METHOD::RIGHT_VALUE: return right;
        case DISCRETE_METHOD::CENTER_VALUE: return (left + right) * 0.5f;
        default: return left;
    }
}

engine::Color ColorBand::GetColorAt(float t, bool useAlpha, COLORSPACE space) const {
    const float a = RCurve.Evaluate(t), b = GCurve.Evaluate(t), c = BCurve.Evaluate(t);
    engine::Color color = space == COLORSPACE::HSV ? HsvToRgb(a, b, c) : engine::Color(a, b, c, 1);
    color.a = useAlpha ? ACurve.Evaluate(t) : 1;
    return color;
}

engine::Color ColorBand::Evaluate(float time01) const {
    return GetColorAt(Quantise(time01), false, colorSpace);
}

void ColorBand::OnEnable() {
    previewTexture.emplace(Wt, Ht);
    buildPreviewTexture();
}

void ColorBand::buildPreviewTexture() {
    // biggerPreview counts only when there is no texture yet; an existing one keeps its size.
    if (!previewTexture) {
        if (biggerPreview) previewTexture.emplace(Wt_big, Ht_big);
        else previewTexture.emplace(Wt, Ht);
    }
    ColorBandTexture& texture = *previewTexture;
    texture.wrapMode = ColorBandTexture::Wrap::Clamp;
    texture.filterMode = ColorBandTexture::Filter::Point;
    const int w = texture.width;
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    for (int i = 0; i < w; ++i) {
        // (w - 1) / w at the last column: the preview never shows t = 1 itself.
        const float t = Quantise(std::clamp(static_cast<float>(i) / static_cast<float>(w), 0.f, 1.f));
        const engine::Color c = GetColorAt(t, true, colorSpace);
        const size_t at = static_cast<size_t>(i) * 4;
        row[at] = Channel(c.r);
        row[at + 1] = Channel(c.g);
        row[at + 2] = Channel(c.b);
        row[at + 3] = Channel(c.a);
    }
    for (int y = 0; y < texture.height; ++y)
        std::copy(row.begin(), row.end(), texture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    ++texture.uploads;
}
