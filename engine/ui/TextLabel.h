#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderList.h"
#include "engine/ui/ColorGradient.h"

namespace engine {

// A line of text on the UI. The text may hold the rich-text tags <b>...</b> and <u>...</u>; other
// angle brackets are plain text. The renderer draws ParseRichText(text) with color (tinted by the
// gradient preset, if any).
class TextLabel final : public RenderListed<TextLabel> {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    // A stretch of text drawn in one style.
    struct Run {
        std::string text;
        bool bold = false;
        bool underline = false;
        bool operator==(const Run&) const = default;
    };

    std::string text;
    Color color = Color::white();
    float fontSize = 36;
    Alignment alignment = Alignment::Center;
    std::shared_ptr<ColorGradient> colorGradientPreset;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The text without its tags: what a player reads.
    std::string PlainText() const;
    // Tags nest by count and may close in any order ("<u><b>x</u></b>"); a stray closing tag is dropped.
    static std::vector<Run> ParseRichText(std::string_view text);
};

}  // namespace engine
