// Frames drawn offscreen to a PNG and read back: what a player would see where.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "content/IngredientTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "platform/sdl/GameArt.h"
#include "platform/sdl/RenderedPicture.h"

using namespace engine;
using platform::test::ExpectColorNear;
using platform::test::GameArt;
using platform::test::RenderedPicture;

namespace {
// Builds a small scene per case, draws it through RenderedPicture and compares the colours at
// chosen points. AddCamera comes before any call to OnScreen, which asks Camera::main() to turn
// world points into picture pixels. Component fields are set before the picture is taken, and
// nearly every test runs engine.Frame() in between. The camera clears to kSky, so a probe that
// still reads kSky shows that nothing was drawn there. Probes on background mostly allow 0.005,
// while probes on drawn shapes get more room.
constexpr Color kSky(0.2f, 0.5f, 0.8f);

Camera* AddCamera(Engine& engine, Vector3 position = {0, 0, -10}) {
    GameObject* o = engine.activeScene().CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform()->SetPosition(position);
    auto* camera = o->AddComponent<Camera>();
    // Half the height of the view: 10 units span the 960 pixel picture, so one unit is 96 pixels
    // and the 540 pixel width shows 5.625 units.
    camera->orthographicSize = 5;
    camera->backgroundColor = kSky;
    return camera;
}

// The sprite is returned so that a test can set its layer, picture or points before the frame
// runs.
SpriteRenderer* AddSprite(Engine& engine, Vector3 position, SpriteShape shape, Vector2 size, Color color) {
    GameObject* o = engine.activeScene().CreateObject("sprite");
    o->transform()->SetPosition(position);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    return sprite;
}

// With the camera over the origin, world (1, 2) becomes (270 + 96, 480 + 192) = (366, 672),
// counted from the bottom left.
Vector2 OnScreen(Vector3 world) {
    return Camera::main()->WorldToScreenPoint(world);
}
}  // namespace

// Each style is drawn as the polygon IngredientOutline makes from its design, with the game's
// picture chosen by styleName. The reads functions only bound the channels, so a picture may have
// shading and detail as long as its overall colour is right.
TEST(Renderer, APartShowsItsIngredientColoursWhereTheCameraSeesItAndSkyAroundIt) {
    struct Case {
        const char* style;
        const char* outline;
        float width, height, corner;
        const char* looks;
        std::function<bool(Color)> reads;
    };
    const Case cases[] = {
        {"Cheese", "box", 1.8f, 0.16f, 0, "yellow",
         [](Color c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.35f; }},
        {"Tomato", "ellipse", 1.5f, 0.28f, 0, "red",
         [](Color c) { return c.r > 0.75f && c.g < 0.5f && c.b < 0.45f; }},
        {"Lettuce", "roundedBox", 2.0f, 0.22f, 0.1f, "green",
         [](Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.3f; }},
        {"Bread", "roundedBox", 1.9f, 0.46f, 0.2f, "golden",
         [](Color c) { return c.r > 0.8f && c.r > c.g && c.g > c.b && c.b < 0.7f; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        // A new engine for each case, so that no earlier part is left in the scene.
        Engine engine;
        AddCamera(engine);
        IngredientDesign design;
        design.name = k.style;
        design.outline = k.outline;
        design.width = k.width;
        design.height = k.height;
        design.corner = k.corner;
        const Vector3 at{1, 2, 0};
        SpriteRenderer* part =
            AddSprite(engine, at, SpriteShape::Polygon, {k.width, k.height}, Color::white());
        part->points = IngredientOutline(design);
        part->styleName = k.style;
        engine.Frame();

        RenderedPicture picture(engine, GameArt());
        ASSERT_TRUE(picture.written());
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), 540);
        EXPECT_EQ(picture.height(), 960);
        const float pixelsPerUnit = 960.f / 10;
        // The box reaches 0.3 of the width and 0.2 of the height each way from the centre, which
        // keeps it clear of the edges. For the cheese that is about 52 by 3 pixels each way.
        const Color inside =
            picture.Average(OnScreen(at), {k.width * 0.3f * pixelsPerUnit, k.height * 0.2f * pixelsPerUnit});
        EXPECT_TRUE(k.reads(inside)) << "expected " << k.looks << ", got " << inside.r << " " << inside.g
                                     << " " << inside.b;
        ExpectColorNear(picture.At(OnScreen({-2, -3, 0})), kSky, 0.005f);
        // A tenth of a unit, 9.6 pixels, past the top and then past the right side: the part must
        // end at the size its design gives.
        ExpectColorNear(picture.At(OnScreen(at + Vector3{0, k.height / 2 + 0.1f, 0})), kSky, 0.005f);
        ExpectColorNear(picture.At(OnScreen(at + Vector3{k.width / 2 + 0.1f, 0, 0})), kSky, 0.005f);
    }
}

// A 2 by 1 sprite at (-1, 1) covers at most x from -2 to 0 and y from 0.5 to 1.5. The two sky
// probes lie 0.15 units, about 14 pixels, above and to the right of that box.
TEST(Renderer, PlainShapesShowTheSpriteColourAtTheirCentreAndEndAtTheirSize) {
    const SpriteShape shapes[] = {SpriteShape::Rectangle, SpriteShape::RoundedRectangle, SpriteShape::Circle,
                                  SpriteShape::Ellipse, SpriteShape::Capsule};
    const Color orange(0.95f, 0.55f, 0.15f);
    for (SpriteShape shape : shapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        Engine engine;
        AddCamera(engine);
        SpriteRenderer* s = AddSprite(engine, {-1, 1, 0}, shape, {2, 1}, orange);
        s->cornerRadius = 0.3f;
        engine.Frame();
        RenderedPicture picture(engine);
        ASSERT_TRUE(picture.loaded());
        ExpectColorNear(picture.At(OnScreen({-1, 1, 0})), orange, 0.05f);
        ExpectColorNear(picture.At(OnScreen({-1, 1.65f, 0})), kSky, 0.005f);
        ExpectColorNear(picture.At(OnScreen({0.15f, 1, 0})), kSky, 0.005f);
    }
}

// Both squares have the same size and the same x and y, so the centre pixel shows whichever was
// drawn last. A is made first in every case, which is what lets the all-equal case show that
// creation order settles a tie.
TEST(Renderer, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
    struct Case {
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0, 0, true},                              // a higher order wins though made first
        {0, 0, 0, 0, 1, 0, false}, {1, -5, 0, 0, 9, 0, true},  // the layer counts before the order
        {0, 0, -1, 0, 0, 2, true},  // same order: the nearer (smaller z) is drawn later
        {0, 0, 0, 0, 0, 0, false},  // all equal: the one made later
    };
    const Color red(0.9f, 0.1f, 0.1f), green(0.1f, 0.8f, 0.2f);
    for (const Case& k : cases) {
        Engine engine;
        AddCamera(engine);
        SpriteRenderer* a = AddSprite(engine, {0, 0, k.zA}, SpriteShape::Rectangle, {1, 1}, red);
        a->sortingLayer = k.layerA;
        a->sortingOrder = k.orderA;
        SpriteRenderer* b = AddSprite(engine, {0, 0, k.zB}, SpriteShape::Rectangle, {1, 1}, green);
        b->sortingLayer = k.layerB;
        b->sortingOrder = k.orderB;
        engine.Frame();
        RenderedPicture picture(engine);
        ExpectColorNear(picture.At(OnScreen({0, 0, 0})), k.aOnTop ? red : green, 0.05f);
    }
}

TEST(Renderer, TheCameraAndTheTransformPlaceAndTurnTheSprite) {
    Engine engine;
    // Camera and bar share x and y, so the bar's centre falls at (270, 480) wherever the two stand
    // together. A renderer that ignored the camera's position would put it elsewhere.
    AddCamera(engine, {2, 1, -10});
    const Color blue(0.1f, 0.2f, 0.9f);
    SpriteRenderer* bar = AddSprite(engine, {2, 1, 0}, SpriteShape::Rectangle, {3, 0.4f}, blue);
    // The bar is 3 long and 0.4 thick. Turned upright it reaches 144 pixels up from the middle but
    // only about 19 to the side, so the probe 115 pixels up is blue and the one 115 pixels right
    // is sky. Unturned, the two would swap.
    bar->transform()->SetRotation(90);
    engine.Frame();
    RenderedPicture picture(engine);
    // The camera looks at the bar, so it is in the middle of the picture, standing upright.
    ExpectColorNear(picture.At({270, 480 + 1.2f * 96}), blue, 0.05f);
    ExpectColorNear(picture.At({270 + 1.2f * 96, 480}), kSky, 0.005f);
}

TEST(Renderer, UiImagesAreTranslucentPanelsPlacedFromTheBottomLeft) {
    // Run once with an opaque group and once at half, to show that a CanvasGroup fades the images
    // below it.
    for (const float groupAlpha : {1.f, 0.5f}) {
        Engine engine;
        AddCamera(engine);
        GameObject* canvas = engine.activeScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<CanvasGroup>()->alpha = groupAlpha;
        GameObject* panel = engine.activeScene().CreateObject("Panel", canvas->transform());
        auto* rt = panel->AddComponent<RectTransform>();
        // With anchors and pivot all in the bottom left corner, the anchored position is simply
        // where the panel's own corner goes: it covers x 20 to 220 and y 30 to 150, with its
        // middle at (120, 90).
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {200, 120};
        rt->SetAnchoredPosition({20, 30});
        panel->AddComponent<Image>()->color = Color(1, 0, 0, 0.5f);
        engine.Frame();
        RenderedPicture picture(engine);
        // The two alphas multiply. At a group alpha of 0.5 the panel counts for 0.25, so the sky's
        // (0.2, 0.5, 0.8) turns into (0.4, 0.375, 0.6).
        const float a = 0.5f * groupAlpha;
        ExpectColorNear(picture.At({120, 90}), Color::Lerp(kSky, Color(1, 0, 0), a), 0.05f);
        // The same point mirrored top to bottom, which would be red if the y axis were upside
        // down.
        ExpectColorNear(picture.At({120, 960 - 90}), kSky, 0.005f);
    }
}

TEST(Renderer, AGlobalLightTintsTheWorldAndAPointLightGlowsAroundItself) {
    {
        Engine engine;
        AddCamera(engine);
        auto* light = engine.activeScene().CreateObject("Global Light")->AddComponent<Light2D>();
        // The light's type is left at its default. Its colour multiplies the picture channel by
        // channel, background included: (0.2, 0.5, 0.8) becomes (0.1, 0.25, 0.8).
        light->color = Color(0.5f, 0.5f, 1);
        engine.Frame();
        RenderedPicture picture(engine);
        ExpectColorNear(picture.At({100, 100}), Color(kSky.r * 0.5f, kSky.g * 0.5f, kSky.b), 0.02f);
    }
    {
        Engine engine;
        AddCamera(engine);
        GameObject* o = engine.activeScene().CreateObject("Lamp");
        o->transform()->SetPosition({1, 1, 0});
        auto* light = o->AddComponent<Light2D>();
        light->lightType = Light2D::LightType::Point;
        light->pointRadius = 1;
        // Unlike the global light, a point light adds to what is under it, so red and green must
        // each rise by more than 0.3 at its centre.
        light->intensity = 0.5f;
        engine.Frame();
        RenderedPicture picture(engine);
        const Color centre = picture.At(OnScreen({1, 1, 0}));
        EXPECT_GT(centre.r, kSky.r + 0.3f);
        EXPECT_GT(centre.g, kSky.g + 0.3f);
        // 1.2 units above the lamp, beyond its radius of 1, where no glow may be left.
        ExpectColorNear(picture.At(OnScreen({1, 2.2f, 0})), kSky, 0.005f);
    }
}

TEST(Renderer, TheLiveVirtualCameraOverlayCoversTheScreenOrGathersAtItsEdges) {
    {
        Engine engine;
        AddCamera(engine);
        auto* vcam = engine.activeScene().CreateObject("VCam")->AddComponent<VirtualCamera>();
        vcam->overlayColor = Color::black();
        // With no overlay image the colour lies evenly over the screen. Black at 0.5 halves each
        // channel of the sky, near the corner just as in the middle.
        vcam->overlayImageAlpha = 0.5f;
        engine.Frame();
        RenderedPicture picture(engine);
        ExpectColorNear(picture.At({50, 900}), kSky * 0.5f, 0.02f);
        ExpectColorNear(picture.At({270, 480}), kSky * 0.5f, 0.02f);
    }
    {
        // The game's vignette: clear in the middle, the overlay colour gathering at the edges.
        Engine engine;
        AddCamera(engine);
        auto* vcam = engine.activeScene().CreateObject("VCam")->AddComponent<VirtualCamera>();
        vcam->overlayImage = "Vignette";
        vcam->overlayColor = Color::black();
        vcam->overlayImageAlpha = 1;
        engine.Frame();
        RenderedPicture picture(engine, GameArt());
        ExpectColorNear(picture.At({270, 480}), kSky, 0.01f);
        // Five pixels in from the left and about as far below the top. Even at full alpha the
        // image's own transparency decides how much black lands where.
        const Color corner = picture.At({5, 955});
        EXPECT_LT(corner.b, kSky.b * 0.5f);
    }
}

TEST(Renderer, ParticlesAreSmallDiscsOfTheirColour) {
    Engine engine;
    AddCamera(engine);
    GameObject* o = engine.activeScene().CreateObject("Crumbs");
    o->transform()->SetPosition({-1, -2, 0});
    auto* crumbs = o->AddComponent<ParticleSystem>();
    // Only the particle from Emit(1) should exist, so the system must not start emitting by
    // itself.
    crumbs->settings.playOnAwake = false;
    // Equal ends on every range leave nothing to chance, and a speed of zero keeps the particle at
    // its emitter.
    crumbs->settings.startSpeed = {0, 0};
    crumbs->settings.startSize = {0.3f, 0.3f};
    crumbs->settings.startLifetime = {10, 10};
    crumbs->settings.startColor = Color(0.95f, 0.8f, 0.2f);
    crumbs->settings.simulationSpace = ParticleSimulationSpace::World;
    crumbs->Emit(1);
    // The picture is taken straight after Emit, with no engine.Frame() in between.
    RenderedPicture picture(engine);
    ExpectColorNear(picture.At(OnScreen({-1, -2, 0})), Color(0.95f, 0.8f, 0.2f), 0.05f);
    // A particle 0.3 across reaches 0.15 from its centre, so 0.4 above it is sky again.
    ExpectColorNear(picture.At(OnScreen({-1, -1.6f, 0})), kSky, 0.005f);
}

TEST(Renderer, ImageSpritesShowTheirPictureOrAStandInWhenItIsMissing) {
    // The folder is declared before the engine and the picture, so its files are still there when
    // the frame is drawn.
    engine::test::TempFolder art;
    SDL_Surface* swatch = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(swatch, nullptr, SDL_MapRGBA(swatch->format, 20, 200, 60, 255));
    ASSERT_EQ(IMG_SavePNG(swatch, (art.Path() / "swatch.png").string().c_str()), 0);
    SDL_FreeSurface(swatch);

    Engine engine;
    AddCamera(engine);
    AddSprite(engine, {-1, 0, 0}, SpriteShape::Image, {1, 1}, Color::white())->picture = "swatch";
    AddSprite(engine, {1.5f, 0, 0}, SpriteShape::Image, {1, 1}, Color::white())->picture = "no-such-picture";
    engine.Frame();
    platform::RendererOptions options;
    // The catalogue in options.pictures stays empty: the bare name swatch has to lead to
    // swatch.png in this folder.
    options.artDir = art.Path();
    RenderedPicture picture(engine, options);
    ExpectColorNear(picture.At(OnScreen({-1, 0, 0})), Color(20 / 255.f, 200 / 255.f, 60 / 255.f), 0.02f);
    // Up and to the left of the centre but still inside the unit square. The check below asks only
    // for something clearly different from the sky, not for a particular look.
    const Color standIn = picture.At(OnScreen({1.5f - 0.3f, 0.3f, 0}));
    EXPECT_GT(std::fabs(standIn.r - kSky.r) + std::fabs(standIn.g - kSky.g) + std::fabs(standIn.b - kSky.b),
              0.2f);
}

TEST(Renderer, AnOpaquePictureOverTheWholeViewHidesWhatIsSortedBelowIt) {
    const Color red(0.9f, 0.1f, 0.1f), green(0.1f, 0.8f, 0.2f);
    Engine engine;
    Camera* camera = AddCamera(engine);
    // 7 by 11 units is more than the 5.625 by 10 that the camera sees, so the picture reaches past
    // every edge of the view.
    SpriteRenderer* sky = AddSprite(engine, {0, 0, 0}, SpriteShape::Rectangle, {7, 11}, Color::white());
    sky->styleName = "Sky";
    sky->sortingLayer = -10;
    sky->transform()->SetParent(camera->transform(), false);
    // One square is sorted below the sky's layer of -10 and the next keeps the default layer above
    // it, so the first must vanish and the second must show.
    AddSprite(engine, {-1, 0, 0}, SpriteShape::Rectangle, {1, 1}, red)->sortingLayer = -20;
    AddSprite(engine, {1, 0, 0}, SpriteShape::Rectangle, {1, 1}, green);
    engine.Frame();
    RenderedPicture picture(engine, GameArt());
    // Both points are near the left edge and far from the squares, so they compare the sky picture
    // with itself at top and bottom.
    const Color top = picture.At({20, 950}), bottom = picture.At({20, 10});
    EXPECT_GT(std::fabs(top.b - bottom.b) + std::fabs(top.r - bottom.r), 0.1f) << "the sky is a gradient";
    EXPECT_GT(std::fabs(top.r - kSky.r) + std::fabs(top.g - kSky.g), 0.1f) << "no background under the sky";
    // The square's own colour has red at 0.9 and blue at 0.1. Red under 0.8 together with blue
    // over 0.6 can therefore only be the sky picture.
    const Color hidden = picture.At(OnScreen({-1, 0, 0}));
    EXPECT_LT(hidden.r, 0.8f) << "the red square is under the sky";
    EXPECT_GT(hidden.b, 0.6f);
    ExpectColorNear(picture.At(OnScreen({1, 0, 0})), green, 0.05f);
}

TEST(Renderer, APictureThatCannotBeDrawnShowsAStandInAndIsReportedOnce) {
    engine::test::TempFolder art;
    // Text that is no drawing, a root tag cut short, and a drawing with no viewBox to size it by.
    constexpr const char* kUnsized =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
        "<rect width=\"8\" height=\"8\"/></svg>";
    for (const auto& [file, text] : {std::pair{"broken.svg", "this is no picture"},
                                     std::pair{"cut.svg", "<svg but not really"},
                                     std::pair{"unsized.svg", kUnsized}}) {
        FILE* broken = std::fopen((art.Path() / file).string().c_str(), "w");
        ASSERT_NE(broken, nullptr);
        std::fputs(text, broken);
        std::fclose(broken);
    }
    struct Case {
        const char* name;
        const char* reported;  // what the one error line names
    };
    for (const Case& k : {Case{"broken", "broken.svg"}, Case{"cut", "cut.svg"},
                          Case{"unsized", "unsized.svg"}, Case{"missing", "missing"}}) {
        SCOPED_TRACE(k.name);
        // Log and engine are new for each case, so the count further down covers this picture
        // alone.
        engine::LogCapture log;
        Engine engine;
        AddCamera(engine);
        // Three sprites ask for one picture at heights of 0.5, 0.9 and 1.3. The failure must be
        // remembered for the picture itself, because remembering it per size would report it three
        // times.
        for (int i = 0; i < 3; ++i)
            AddSprite(engine, {-1.5f + 1.5f * static_cast<float>(i), 0, 0}, SpriteShape::Image,
                      {1, 0.5f + 0.4f * static_cast<float>(i)}, Color::white())
                ->picture = k.name;
        engine.Frame();
        platform::RendererOptions options;
        options.artDir = art.Path();
        // This name is in the catalogue but its file was never written, whereas the other three
        // are found by name in the folder.
        options.pictures["missing"] = {art.Path() / "missing.svg"};
        RenderedPicture picture(engine, options);
        ASSERT_TRUE(picture.written());
        for (int i = 0; i < 3; ++i) {
            const Color standIn =
                picture.At(OnScreen({-1.5f + 1.5f * static_cast<float>(i) - 0.2f, 0.1f, 0}));
            EXPECT_GT(
                std::fabs(standIn.r - kSky.r) + std::fabs(standIn.g - kSky.g) + std::fabs(standIn.b - kSky.b),
                0.3f);
        }
        EXPECT_EQ(log.Count(k.reported), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, k.reported));
    }
}

TEST(Renderer, PartsOfAKindShareTheirDrawingYetEachKeepsItsOwnTurnAndColour) {
    Engine engine;
    AddCamera(engine);
    IngredientDesign cheese;
    cheese.name = "Cheese";
    cheese.width = 1.8f;
    cheese.height = 0.16f;
    // Style, size and outline are the same on each call, so only position, turn and colour can set
    // the three apart.
    auto addCheese = [&](Vector3 at, float turn, Color color) {
        SpriteRenderer* s = AddSprite(engine, at, SpriteShape::Polygon, {cheese.width, cheese.height}, color);
        s->points = IngredientOutline(cheese);
        s->styleName = "Cheese";
        s->transform()->SetRotation(turn);
    };
    addCheese({-1.5f, 2, 0}, 0, Color::white());
    addCheese({1.5f, 0, 0}, 90, Color::white());      // standing on end
    addCheese({-1.5f, -2, 0}, 0, Color(1, 1, 1, 0));  // faded out
    engine.Frame();
    RenderedPicture picture(engine, GameArt());
    auto isCheese = [](Color c) { return c.r > 0.8f && c.g > 0.5f && c.b < 0.4f; };
    EXPECT_TRUE(isCheese(picture.At(OnScreen({-1.5f + 0.5f, 2, 0}))));
    EXPECT_TRUE(isCheese(picture.At(OnScreen({1.5f, 0.4f, 0}))));  // between two of its holes
    // 0.6 to the side would still be cheese if the bar lay flat, since it is 1.8 long. Reading sky
    // here shows that the turn was not lost with the shared drawing.
    ExpectColorNear(picture.At(OnScreen({1.5f + 0.6f, 0, 0})), kSky, 0.005f);
    // An alpha of zero must leave the sky untouched, even though the same drawing is opaque
    // elsewhere in the frame.
    ExpectColorNear(picture.At(OnScreen({-1.5f, -2, 0})), kSky, 0.005f);
}

TEST(Renderer, TextLabelsOutsideTheCanvasFloatInTheWorldAtTheirObject) {
    Engine engine;
    AddCamera(engine);
    // The object has neither a Canvas nor a parent with one, which is what makes the label's size
    // and place count in world units.
    GameObject* bubble = engine.activeScene().CreateObject("Bubble");
    bubble->transform()->SetPosition({1, -1, 0});
    auto* label = bubble->AddComponent<TextLabel>();
    label->text = "<b>+</b> 3";
    label->fontSize = 0.6f;  // world units
    label->color = Color(0.1f, 0.1f, 0.1f);
    engine.Frame();
    RenderedPicture picture(engine);
    int near = 0, far = 0;
    const Vector2 at = OnScreen({1, -1, 0});
    // Every second pixel in both directions is enough to find the strokes, and saves three
    // quarters of the reads.
    for (int y = 0; y < 960; y += 2) {
        for (int x = 0; x < 540; x += 2) {
            const Color c = picture.At({static_cast<float>(x), static_cast<float>(y)});
            // The sky's blue is 0.8 and the text's 0.1, so a pixel counts as text once its blue
            // falls 0.3 below the sky. Partly covered edge pixels may fall on either side.
            if (c.b > kSky.b - 0.3f) continue;  // sky
            // One unit to each side and 40 pixels up and down, around (366, 384). The font size of
            // 0.6 units is about 58 pixels, so a line centred on the object fits inside.
            const bool close =
                std::fabs(static_cast<float>(x) - at.x) < 96 && std::fabs(static_cast<float>(y) - at.y) < 40;
            (close ? near : far) += 1;
        }
    }
    EXPECT_GT(near, 50);
    // A single dark sample outside the box fails, which catches a label drawn at the wrong place
    // or scale.
    EXPECT_EQ(far, 0);
}
