// Switches, sliders, bare buttons and sliced image buttons drawn offscreen from the game's pictures: what
// each state looks like, corners that stay round, and a stand-in where a picture is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "content/WidgetLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/sdl/GameArt.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/RenderedPicture.h"

using namespace engine;
using platform::test::GameArt;
using platform::test::RenderedPicture;

namespace {
constexpr Color kSky(0.2f, 0.5f, 0.8f);
using Reads = std::function<bool(Color)>;

// A widget of `size` on a canvas, its bottom-left corner at (100, 100), over a plain sky.
GameObject* AddWidget(Engine& engine, Vector2 size) {
    GameObject* camera = engine.activeScene().CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = kSky;
    GameObject* canvas = engine.activeScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* widget = engine.activeScene().CreateObject("Widget", canvas->transform());
    auto* rt = widget->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({100, 100});
    return widget;
}

// The share of the pixels in the box (screen pixels, origin bottom left) that read as asked.
float Share(const RenderedPicture& picture, Rect box, const Reads& reads) {
    int yes = 0, all = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x, ++all)
            yes += reads(picture.At({static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
    return all ? static_cast<float>(yes) / static_cast<float>(all) : 0;
}

float Spread(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
bool IsSky(Color c) {
    return std::fabs(c.r - kSky.r) + std::fabs(c.g - kSky.g) + std::fabs(c.b - kSky.b) < 0.06f;
}
bool IsGreen(Color c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}
bool IsSlate(Color c) {
    return Spread(c) < 0.14f && c.b >= c.r && c.r > 0.4f && c.r < 0.75f;
}
bool IsPaleGrey(Color c) {
    return Spread(c) < 0.06f && c.r > 0.66f && c.r < 0.85f;
}
bool IsWhite(Color c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.85f;
}
bool IsGold(Color c) {
    return c.r > 0.85f && c.g > 0.55f && c.g < 0.9f && c.b < 0.5f;
}
bool IsDarkGroove(Color c) {
    return c.r < 0.25f && c.g < 0.25f && c.b < 0.35f;
}
bool IsOrangeFace(Color c) {
    return c.r > 0.9f && c.g > 0.55f && c.b < 0.45f;
}
bool IsStandIn(Color c) {
    return c.r > 0.9f && c.g < 0.15f && c.b > 0.9f;
}
}  // namespace

TEST(WidgetLooks, AToggleShowsItsStateInItsTrackAndKnob) {
    // A 300 × 40 toggle: the switch is 40 tall and 72 wide at the rect's right end, x 328..400.
    struct Case {
        const char* label;
        bool on, interactable;
        Reads track;
    };
    const Case cases[] = {
        {"on", true, true, IsGreen},
        {"off", false, true, IsSlate},
        {"off, disabled", false, false, IsPaleGrey},
        {"on, disabled", true, false, IsPaleGrey},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Engine engine;
        auto* toggle = AddWidget(engine, {300, 40})->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(k.on);
        toggle->interactable = k.interactable;
        engine.Frame();
        RenderedPicture picture(engine, GameArt());
        ASSERT_TRUE(picture.loaded());
        // The knob sits at the end the state points to; the track shows at the other.
        const Rect knobEnd = k.on ? Rect{370, 112, 20, 16} : Rect{338, 112, 20, 16};
        const Rect trackEnd = k.on ? Rect{334, 106, 24, 26} : Rect{370, 106, 24, 26};
        EXPECT_GT(Share(picture, trackEnd, k.track), 0.6f);
        EXPECT_GT(Share(picture, knobEnd, IsWhite), 0.5f);
        EXPECT_LT(Share(picture, trackEnd, IsWhite), 0.1f);
        if (!k.interactable) {
            EXPECT_EQ(Share(picture, {328, 100, 72, 40}, IsGreen), 0);
        }
        EXPECT_GT(Share(picture, {100, 100, 220, 40}, IsSky), 0.99f) << "nothing left of the switch";
    }
}

TEST(WidgetLooks, ASliderIsGoldUpToItsKnobAndAGrooveBeyondIt) {
    // A 300 × 38 slider: the knob's centre runs from x 119 to 381.
    struct Case {
        const char* label;
        float value;
        bool pressed;
    };
    const Case cases[] = {{"at rest", 0.75f, false}, {"held", 0.75f, true}, {"empty", 0, false}};
    Color knobs[2];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Engine engine;
        auto* slider = AddWidget(engine, {300, 38})->AddComponent<Slider>();
        slider->SetValueWithoutNotify(k.value);
        const float knobX = 119 + 262 * k.value;
        // The finger is where the knob is drawn.
        const Vector2 finger{knobX, 119};
        if (k.pressed) slider->OnPointerDown({0, finger, finger});
        engine.Frame();
        ASSERT_NEAR(slider->value(), k.value, 0.01f);
        ASSERT_EQ(slider->isPressed(), k.pressed);
        RenderedPicture picture(engine, GameArt());
        const Rect before{120, 116, knobX - 140, 6}, after{knobX + 24, 116, 350 - knobX, 6};
        if (k.value > 0) {
            EXPECT_GT(Share(picture, before, IsGold), 0.8f);
        }
        EXPECT_GT(Share(picture, after, IsDarkGroove), 0.7f);
        EXPECT_EQ(Share(picture, after, IsGold), 0);
        EXPECT_GT(Share(picture, {knobX - 8, 122, 16, 10}, IsWhite), 0.6f) << "the knob's upper half";
        if (k.value > 0) knobs[k.pressed ? 1 : 0] = picture.Average({knobX, 119}, {10, 10});
    }
    const float rest = knobs[0].r + knobs[0].g + knobs[0].b, held = knobs[1].r + knobs[1].g + knobs[1].b;
    EXPECT_LT(held, rest - 0.05f) << "a held knob is a shade darker";
}

TEST(WidgetLooks, AButtonWithoutAnImageHasAFaceOnALipWhoseCornersStayRound) {
    struct Case {
        const char* label;
        Vector2 size;
        bool pressed, interactable;
        Reads face;
    };
    const Case cases[] = {
        {"wide", {300, 60}, false, true, [](Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.5f; }},
        {"narrow", {90, 60}, false, true, [](Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.5f; }},
        {"pressed",
         {300, 60},
         true,
         true,
         [](Color c) { return c.r > 0.88f && c.g > 0.55f && c.g < 0.72f && c.b < 0.4f; }},
        {"disabled", {300, 60}, false, false, IsPaleGrey},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Engine engine;
        auto* button = AddWidget(engine, k.size)->AddComponent<Button>();
        button->interactable = k.interactable;
        if (k.pressed) button->OnPointerDown({0, {120, 120}, {120, 120}});
        engine.Frame();
        RenderedPicture picture(engine, GameArt());
        const float right = 100 + k.size.x, top = 100 + k.size.y;
        EXPECT_GT(Share(picture, {112, 118, k.size.x - 24, 26}, k.face), 0.8f);
        // The lip: a darker band just under the rect, still inside the outline.
        const Color face = picture.Average({100 + k.size.x / 2, 130}, {10, 4});
        const Color lip = picture.Average({100 + k.size.x / 2, 99.5f}, {k.size.x / 2 - 30, 1});
        EXPECT_LT(lip.r + lip.g + lip.b, face.r + face.g + face.b - 0.3f);
        EXPECT_FALSE(IsSky(lip));
        EXPECT_TRUE(IsSky(picture.At({100 + k.size.x / 2, 92}))) << "nothing further down";
        // Corners keep their radius of about 22 px: the very corner is sky, the edge 26 px along is not.
        for (const Vector2 corner : {Vector2{101, top - 1}, Vector2{right - 2, top - 1}, Vector2{101, 96}})
            EXPECT_TRUE(IsSky(picture.At(corner))) << corner.x << "," << corner.y;
        EXPECT_FALSE(IsSky(picture.At({126, top - 2})));
        EXPECT_FALSE(IsSky(picture.At({right - 27, top - 2})));
        EXPECT_FALSE(IsSky(picture.At({101, 100 + k.size.y / 2})));
    }
}

TEST(WidgetLooks, AMissingOrBrokenWidgetPictureShowsTheStandInAndIsReportedOnce) {
    engine::test::TempFolder art;
    ASSERT_TRUE(AtomicFile::Write(art.Path() / "broken.svg", "<svg but not really"));
    struct Case {
        const char* label;
        const char* picture;  // the widget picture replaced
        const char* file;     // by this file of the temporary folder
        std::function<void(GameObject&)> make;
        Rect where;  // inside the part drawn from it
    };
    const Case cases[] = {
        {"toggle knob missing",
         "Knob",
         "missing-knob.svg",
         [](GameObject& o) { o.AddComponent<Toggle>(); },
         {340, 112, 14, 14}},
        {"slider track broken",
         "SliderTrack",
         "broken.svg",
         [](GameObject& o) { o.AddComponent<Slider>(); },
         {200, 114, 120, 8}},
        {"button face missing",
         "PlainButton",
         "missing-face.svg",
         [](GameObject& o) { o.AddComponent<Button>(); },
         {130, 110, 240, 40}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        LogCapture log;
        Engine engine;
        k.make(*AddWidget(engine, {300, 40}));
        engine.Frame();
        platform::RendererOptions options = GameArt();
        options.pictures[k.picture] = {art.Path() / k.file};
        {
            RenderedPicture picture(engine, options);
            EXPECT_GT(Share(picture, k.where, IsStandIn), 0.2f);
        }
        {
            RenderedPicture again(engine, options);  // a new renderer reads the file again
            EXPECT_GT(Share(again, k.where, IsStandIn), 0.2f);
        }
        EXPECT_EQ(log.Count(k.file), 2) << "one error for each renderer that tried it";
        EXPECT_TRUE(log.Contains(LogLevel::Error, k.file));
    }
}

TEST(WidgetLooks, EveryWidgetPictureIsInTheGamesTableAndItsSlicesFitIt) {
    platform::OffscreenTarget target(16, 16);
    ASSERT_NE(target.renderer(), nullptr);
    const PictureCatalog catalog = LoadArtCatalog(ContentArtDir());
    platform::PictureLibrary pictures(target.renderer(), ContentArtDir(), catalog);
    const WidgetLooks looks = GameWidgetLooks();
    for (const std::string& name : {looks.toggle.trackOn, looks.toggle.trackOff, looks.toggle.trackDisabled,
                                    looks.toggle.knob, looks.slider.knob, looks.slider.knobPressed}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(catalog.contains(name));
        EXPECT_GT(pictures.Aspect(name), 0);
    }
    for (const SlicedPicture* sliced : {&looks.slider.track, &looks.slider.fill, &looks.button.face,
                                        &looks.button.pressed, &looks.button.disabled}) {
        SCOPED_TRACE(sliced->picture);
        EXPECT_TRUE(catalog.contains(sliced->picture));
        // The sizes given are the picture's own: its viewBox has their aspect.
        EXPECT_NEAR(pictures.Aspect(sliced->picture), sliced->width / sliced->height, 0.01f);
        EXPECT_LT(sliced->left + sliced->right, sliced->width);
        EXPECT_LT(sliced->bottom + sliced->top, sliced->height + 0.01f);
    }
}

namespace {
// An image of `picture` over a `size` rect at (100, 100), drawn with `options`.
struct ImageCase {
    const char* label;
    const char* picture;
    Vector2 size;
    float fill;
    std::vector<Vector2> sky;    // corners (and beyond the part filled): nothing drawn
    std::vector<Vector2> edges;  // outline just past a corner: drawn when sliced, sky when stretched
};

void DrawImageCase(const ImageCase& k, const platform::RendererOptions& options, bool sliced) {
    Engine engine;
    auto* image = AddWidget(engine, k.size)->AddComponent<Image>();
    image->picture = k.picture;
    image->SetFillAmount(k.fill);
    engine.Frame();
    RenderedPicture picture(engine, options);
    ASSERT_TRUE(picture.loaded());
    EXPECT_TRUE(IsOrangeFace(picture.At({100 + k.size.x * k.fill / 2, 100 + k.size.y / 2})));
    // No seam between the parts: straight across the middle and straight up it, nothing shows through.
    const float width = k.size.x * k.fill;
    EXPECT_EQ(Share(picture, {104, 100 + k.size.y / 2, width - 8, 1}, IsSky), 0);
    EXPECT_EQ(Share(picture, {100 + width / 2, 100 + k.size.y * 0.15f, 1, k.size.y * 0.7f}, IsSky), 0);
    for (const Vector2 p : k.sky) EXPECT_TRUE(IsSky(picture.At(p))) << p.x << "," << p.y;
    for (const Vector2 p : k.edges) EXPECT_EQ(IsSky(picture.At(p)), !sliced) << p.x << "," << p.y;
}

// A 400 × 60 Button (its picture is 300 × 90): sliced at its height's scale, a corner ends about 18 px
// along, where stretched it would reach 32 px along and only 16 px down.
const ImageCase kWideButton{
    "wide button",           "Button", {400, 60}, 1, {{100, 159}, {499, 159}, {100, 100}, {499, 100}},
    {{120, 158}, {479, 158}}};
}  // namespace

TEST(WidgetLooks, AnImageWithSliceInsetsKeepsItsCornersRoundOverARectOfAnyShape) {
    const ImageCase cases[] = {
        kWideButton,
        // An 84 × 300 SquareButton (84 × 84): stretched, the corner would run 71 px down.
        {"tall square button",
         "SquareButton",
         {84, 300},
         1,
         {{100, 399}, {183, 399}},
         {{102, 372}, {181, 372}}},
        // Half filled: the picture over the filled part, whose far end is round too; nothing beyond it.
        {"half filled",
         "Button",
         {400, 60},
         0.5f,
         {{299, 159}, {299, 100}, {320, 130}, {480, 130}},
         {{120, 158}, {279, 158}}},
    };
    for (const ImageCase& k : cases) {
        SCOPED_TRACE(k.label);
        platform::RendererOptions options = GameArt();
        ASSERT_TRUE(options.pictures.at(k.picture).slice) << "the game's table slices it";
        DrawImageCase(k, options, true);
        if (k.fill < 1) continue;  // a stretched picture's filled part is cut square: no round far end
        SCOPED_TRACE("without insets: stretched as it always was");
        options.pictures.at(k.picture).slice.reset();
        DrawImageCase(k, options, false);
    }
}

TEST(WidgetLooks, BadSliceInsetsAreReportedOnceAndThePictureIsStretched) {
    engine::test::TempFolder art;
    const auto button = AtomicFile::Read(ContentArtDir() / "ui/button.svg", 1 << 20);
    ASSERT_TRUE(button);
    ASSERT_TRUE(AtomicFile::Write(art.Path() / "button.svg", *button));
    const char* insets[] = {
        "[-0.1, 0.3, 0.1, 0.3]",   // negative
        "[0.6, 0.3, 0.6, 0.3]",    // left and right together wider than the picture
        "[0.1, 0.3, 0.1, 1.2]",    // larger than the picture
        "[0.1, \"a\", 0.1, 0.3]",  // not a number
        "[0.1, 0.3, 0.1]",         // three
        "\"wide\"",
    };
    for (const char* slice : insets) {
        SCOPED_TRACE(slice);
        LogCapture log;
        ASSERT_TRUE(
            AtomicFile::Write(art.Path() / "pictures.json",
                              std::string(R"({"Button": {"file": "button.svg", "slice": )") + slice + "}}"));
        platform::RendererOptions options;
        options.artDir = art.Path();
        options.pictures = LoadArtCatalog(art.Path());
        ASSERT_TRUE(options.pictures.contains("Button")) << "the picture itself is kept";
        EXPECT_FALSE(options.pictures.at("Button").slice);
        DrawImageCase(kWideButton, options, false);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Button\""));
        EXPECT_TRUE(log.Contains("slice"));
    }
}
