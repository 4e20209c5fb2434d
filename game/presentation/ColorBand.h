#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"

// The small picture a colour band draws of itself: 8-bit RGBA rows, clamped at the edges and point
// filtered. `uploads` counts how often its pixels were handed on to be drawn.
struct ColorBandTexture {
    enum class Wrap { Repeat, Clamp };
    enum class Filter { Bilinear, Point };

    int width = 0, height = 0;
    Wrap wrapMode = Wrap::Repeat;
    Filter filterMode = Filter::Bilinear;
    std::vector<uint8_t> pixels;  // width * height * 4, row by row
    int uploads = 0;

    ColorBandTexture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h * 4), 0) {}
    // The colour at a pixel, each channel 0..255.
    engine::Color PixelAt(int x, int y) const;
};

// A designer colour ramp over 0..1: one curve per channel, read as RGB or HSV, optionally quantised into
// steps. It builds a preview of itself when enabled.
class ColorBand {
public:
    enum class COLORSPACE : int32_t { RGB = 0, HSV = 1 };
    enum class DISCRETE_METHOD : int32_t { LEFT_VALUE = 0, RIGHT_VALUE = 1, CENTER_VALUE = 2 };

    std::string name = "New Color Band";
    engine::AnimationCurve RCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve GCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve BCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve ACurve = engine::AnimationCurve::Constant(0, 1, 1);
    COLORSPACE colorSpace = COLORSPACE::RGB;
    std::optional<ColorBandTexture> previewTexture;
    bool biggerPreview = false;
    bool discrete = false;
    int discreteSteps = 16;
    DISCRETE_METHOD discreteMethod = DISCRETE_METHOD::LEFT_VALUE;

    // Offered to editing tools.
    bool applyRequired() const { return applyRequired_; }
    void setApplyRequired(bool required) { applyRequired_ = required; }

    // The band at time01, quantised when discrete; its alpha is always 1.
    engine::Color Evaluate(float time01) const;
    engine::Color GetColorAt(float t, bool useAlpha, COLORSPACE space) const;
    // t snapped to its step by discreteMethod (t itself when not discrete).
    float Quantise(float t) const;

    // Makes a fresh preview of the normal size and draws it.
    void OnEnable();
    void buildPreviewTexture();
    void rebuildPreviewTexture() { buildPreviewTexture(); }

private:
    bool applyRequired_ = false;
    int Wt = 128, Ht = 8;
    int Wt_big = 256, Ht_big = 8;
};
