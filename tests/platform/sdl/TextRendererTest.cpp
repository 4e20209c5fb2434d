// Text labels drawn offscreen with SDL2_ttf, judged by where their ink lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/VectorPainter.h"

using namespace engine;

namespace platform {
namespace {
constexpr Uint8 kPaper = 230;  // a light grey page, so dark and light ink both show

// One label drawn on a blank page; ink is every pixel that is not the page any more.
class TextPage {
public:
    // The label starts with dark ink at size 48; a test changes only what it is about.
    explicit TextPage(TextRenderer::Fonts fonts = Defaults()) : text_(target_.renderer(), std::move(fonts)) {
        label_ = engine_.activeScene().CreateObject("label")->AddComponent<TextLabel>();
        label_->color = Color(0.1f, 0.1f, 0.15f);
        label_->fontSize = 48;
    }

    static TextRenderer::Fonts Defaults() {
        const RendererOptions o;
        return {o.regularFont, o.boldFont};
    }
    // Looks at the same default paths that Defaults() hands to the renderer. Both faces have to
    // exist, since the tests draw plain and bold runs.
    static bool FontsInstalled() {
        const RendererOptions o;
        return std::filesystem::exists(o.regularFont) && std::filesystem::exists(o.boldFont);
    }

    TextLabel& label() { return *label_; }
    TextRenderer& text() { return text_; }

    // Wipes the page first, so the ink afterwards belongs to this call alone. It does not call
    // EndFrame() on the text renderer; a test that wants cached textures to age has to do that
    // itself.
    void Draw(Rect rect = {20, 400, 500, 120}) {
        SDL_SetRenderDrawColor(target_.renderer(), kPaper, kPaper, kPaper, 255);
        SDL_RenderClear(target_.renderer());
        painter_.SetTransform({{0, 960}, {1, 0}, {0, -1}});  // screen pixels, origin bottom left
        text_.Draw(painter_, *label_, rect, 1);
        // The painter is flushed before SDL's own queue, so what it still holds is carried out too
        // before At() reads the surface.
        painter_.Flush();
        SDL_RenderFlush(target_.renderer());
    }

    // Takes y upwards from the bottom, matching the transform in Draw(): y 0 reads the last row,
    // 959, and y 959 reads row 0. There is no bounds check, so x must stay in 0..539 and y in
    // 0..959.
    Color At(int x, int y) const {
        const SDL_Surface* s = target_.surface();
        const auto* row = static_cast<const Uint8*>(s->pixels) + (959 - y) * s->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b);
        return {r / 255.f, g / 255.f, b / 255.f};
    }
    bool IsInk(int x, int y) const {
        const Color c = At(x, y);
        const float paper = kPaper / 255.f;
        // The three channel differences are summed. White ink differs from the paper by about
        // 0.098 a channel, 0.294 in all, so it still counts, while the faintest edge pixels do
        // not.
        return std::fabs(c.r - paper) + std::fabs(c.g - paper) + std::fabs(c.b - paper) > 0.15f;
    }
    // The box is half open: x1 and y1 are not counted, so neighbouring boxes share no pixel.
    int Ink(int x0 = 0, int y0 = 0, int x1 = 540, int y1 = 960) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += IsInk(x, y);
        return n;
    }
    Vector2 InkCentre() const {
        Vector2 sum;
        int n = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                if (IsInk(x, y)) {
                    sum += Vector2{static_cast<float>(x), static_cast<float>(y)};
                    ++n;
                }
        // A blank page gives a point off the page, which no expected window contains.
        return n ? sum / static_cast<float>(n) : Vector2{-1, -1};
    }

private:
    Engine engine_;
    // Members are built in this order and destroyed in reverse. The painter and the text renderer
    // both take this target's renderer, so the target has to be declared before them.
    OffscreenTarget target_{540, 960};
    VectorPainter painter_{target_.renderer()};
    TextRenderer text_;
    TextLabel* label_ = nullptr;
};

// Skipping in SetUp keeps the test body from running where the fonts are absent. The missing-font
// test does not use this fixture, so it runs everywhere.
class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TextPage::FontsInstalled())
            GTEST_SKIP() << "the DejaVu fonts are not installed (fonts-dejavu-core)";
    }
};
}  // namespace

TEST(TextRendererMissingFont, IsLoggedOnceAndItsTextIsSkipped) {
    LogCapture log;
    // Both faces get the same bad path, and the text has a bold and a plain run, so the single log
    // line expected has to cover two faces and two draws.
    TextPage page({"/no/such/font.ttf", "/no/such/font.ttf"});
    page.label().text = "<b>Time's</b> up";
    page.Draw();
    page.Draw();
    EXPECT_EQ(page.Ink(), 0);
    EXPECT_EQ(log.Count("/no/such/font.ttf"), 1);
    EXPECT_EQ(page.text().cachedTextures(), 0u);
}

TEST_F(TextRendererTest, TheAlignmentPlacesTheTextInsideItsRect) {
    struct Case {
        TextLabel::Alignment alignment;
        float xLow, xHigh, yLow, yHigh;  // where the ink's centre must be
    };
    // The rect spans x 20..520 and y 400..700.
    const Case cases[] = {
        {TextLabel::Alignment::Left, 20, 150, 500, 600},
        {TextLabel::Alignment::Center, 220, 320, 500, 600},
        {TextLabel::Alignment::Right, 390, 520, 500, 600},
        {TextLabel::Alignment::Top, 220, 320, 620, 700},
        {TextLabel::Alignment::BottomLeft, 20, 150, 400, 480},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.alignment));
        TextPage page;
        page.label().text = "Crumbs";
        page.label().alignment = k.alignment;
        page.Draw({20, 400, 500, 300});
        // The rect's centre is (270, 550), so Left and Right must also be centred vertically, and
        // Top horizontally.
        const Vector2 c = page.InkCentre();
        EXPECT_GT(c.x, k.xLow);
        EXPECT_LT(c.x, k.xHigh);
        EXPECT_GT(c.y, k.yLow);
        EXPECT_LT(c.y, k.yHigh);
        EXPECT_EQ(page.Ink(0, 0, 540, 400) + page.Ink(0, 700, 540, 960), 0)
            << "nothing outside the rect's rows";
    }
}

TEST_F(TextRendererTest, BoldAndUnderlinedRunsCarryMoreInkThanPlainOnes) {
    auto inkOf = [](const char* text) {
        TextPage page;
        page.label().text = text;
        page.Draw();
        return page.Ink();
    };
    const int plain = inkOf("Stack it high");
    // Without a floor, a blank page would make the comparisons below meaningless: the ten percent
    // margin on 0 is 0.
    EXPECT_GT(plain, 500);
    EXPECT_GT(inkOf("<b>Stack</b> it high"), plain * 11 / 10);
    EXPECT_GT(inkOf("<u>Stack it high</u>"), plain * 11 / 10);
    EXPECT_EQ(inkOf("<b></b>Stack it high"), plain) << "the tags themselves draw nothing";
}

TEST_F(TextRendererTest, AGradientPresetRunsFromItsTopColoursToItsBottomColours) {
    TextPage page;
    page.label().text = "HIGH";
    page.label().fontSize = 120;
    page.label().color = Color::white();
    auto gradient = std::make_shared<ColorGradient>();
    gradient->topLeft = gradient->topRight = Color(1, 0.1f, 0.1f);
    gradient->bottomLeft = gradient->bottomRight = Color(0.1f, 0.1f, 1);
    page.label().colorGradientPreset = gradient;
    page.Draw({20, 300, 500, 300});
    int redTop = 0, blueTop = 0, redBottom = 0, blueBottom = 0;
    for (int y = 300; y < 600; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Color c = page.At(x, y);
            // The margin of 0.3 leaves out the grey paper and the middle of the gradient, where
            // red and blue are about equal.
            const bool red = c.r > c.b + 0.3f, blue = c.b > c.r + 0.3f;
            // 450 is halfway up the rect, which spans y 300..600.
            const bool top = y >= 450;
            redTop += red && top;
            blueTop += blue && top;
            redBottom += red && !top;
            blueBottom += blue && !top;
        }
    }
    EXPECT_GT(redTop, blueTop);
    EXPECT_GT(blueBottom, redBottom);
}

TEST_F(TextRendererTest, ZeroAlphaDrawsNothing) {
    TextPage page;
    page.label().text = "gone";
    page.label().SetAlpha(0);
    page.Draw();
    // Every non-paper pixel counts, so the rim and the shadow must vanish along with the letters.
    EXPECT_EQ(page.Ink(), 0);
}

TEST_F(TextRendererTest, LightTextGetsADarkRimAllRoundAndASoftShadowBelow) {
    TextPage page;
    page.label().text = "I";
    page.label().color = Color::white();
    page.Draw();
    const Vector2 centre = page.InkCentre();
    // A blank page would give -1 here and send the column scan outside the surface.
    ASSERT_GT(centre.x, 0);
    // Down the middle of the letter: paper, rim, white letter, rim, shadow, paper.
    const int x = static_cast<int>(centre.x);
    std::vector<Color> column;
    int top = -1, bottom = -1;
    for (int y = 959; y >= 0; --y) {
        // The scan runs downwards, so the first ink met is the top and the last one met stays as
        // the bottom.
        if (!page.IsInk(x, y)) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    ASSERT_GT(top, bottom);
    const float paper = kPaper / 255.f;
    // The rim alone over the paper at the top; the shadow alone under the paper's edge at the bottom.
    const Color rim(paper * 0.3f + 0.07f, paper * 0.3f + 0.084f, paper * 0.3f + 0.154f);
    // Worked out as blends over paper of 0.902: the shadow keeps 0.7 of it, about 0.631, and the
    // rim keeps 0.3 and adds its own colour, about 0.341 in red. They lie far enough apart for the
    // tolerance of 0.06 to tell them from each other.
    const Color shadow(paper * 0.7f, paper * 0.7f, paper * 0.7f);
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
    };
    bool rimSeen = false, whiteSeen = false;
    for (int y = top; y > top - 8; --y) rimSeen = rimSeen || near(page.At(x, y), rim);
    for (int y = top; y > bottom; --y) whiteSeen = whiteSeen || near(page.At(x, y), Color::white());
    EXPECT_TRUE(rimSeen);
    EXPECT_TRUE(whiteSeen);
    EXPECT_TRUE(near(page.At(x, bottom), shadow)) << page.At(x, bottom).r;
    // The shadow hangs below: more of the dark edge under the letter than over it.
    int under = 0, over = 0;
    // Each count stops at the first white pixel or after 12 rows. If no white were found both
    // would reach 12, and the comparison below would fail.
    for (int y = bottom; y < bottom + 12 && !near(page.At(x, y), Color::white()); ++y) ++under;
    for (int y = top; y > top - 12 && !near(page.At(x, y), Color::white()); --y) ++over;
    EXPECT_GE(under, over + 2);
}

TEST_F(TextRendererTest, EachRunIsRasterisedOnceAndDroppedWhenNoLongerDrawn) {
    TextPage page;
    page.label().text = "40";
    page.Draw();
    const size_t once = page.text().cachedTextures();
    EXPECT_GT(once, 0u);
    page.label().color = Color(0.5f, 0.1f, 0.1f);
    page.Draw();
    EXPECT_EQ(page.text().cachedTextures(), once) << "a new colour is no new texture";
    page.label().text = "39";
    page.Draw();
    // The textures for "40" are still held, because no EndFrame() has run since they were drawn;
    // the new text adds to them.
    EXPECT_GT(page.text().cachedTextures(), once);
    // Frames pass with nothing drawn, so every cached run goes unused long enough to be dropped.
    for (int i = 0; i < 200; ++i) page.text().EndFrame();
    EXPECT_EQ(page.text().cachedTextures(), 0u);
}

}  // namespace platform
