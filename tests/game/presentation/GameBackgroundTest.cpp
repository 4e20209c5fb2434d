#include <gtest/gtest.h>

#include "game/presentation/ExpectColour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/TempDataFolder.h"
#include "game/presentation/BackgroundPieceLight.h"
#include "game/presentation/GameBackground.h"
#include "game/presentation/ThemeManager.h"

using engine::Color;
using engine::GameObject;
using engine::Template;
using engine::Vector3;

namespace {
constexpr float kSpacing = 6.303f;
constexpr float kOrthoWidth = 6.f * 9.f / 16.f;

// A piece template: a picture, and a light when the background is to tint it.
Template Piece(const std::string& name, bool lit = true) {
    return Template(name, [lit](GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
        if (lit) root.AddComponent<BackgroundPieceLight>();
    });
}

std::vector<Template> Pieces(const std::string& prefix) {
    std::vector<Template> pieces;
    for (int i = 0; i < 4; ++i) pieces.push_back(Piece(prefix + std::to_string(i)));
    return pieces;
}

CustomGradient Ramp(Color low, Color high) {
    CustomGradient g;
    g.keys = {{low, 0}, {high, 1}};
    return g;
}

std::shared_ptr<GameTheme> NewStyle(const std::string& name, bool sides = true) {
    auto t = std::make_shared<GameTheme>();
    t->name = name;
    t->NewTheme = true;
    t->yOffset = 1.5f;
    t->maxColourHeight = 100;
    t->backgroundColour = Ramp(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    t->baseBackgroundSprite = Piece(name + ".base");
    t->extraBackgroundSprite = Piece(name + ".extraBackground");
    t->baseMidgroundSprite = Piece(name + ".midground");
    t->extraMidgroundSprite = Piece(name + ".extraMidground");
    t->baseForegroundSpriteL = Piece(name + ".foregroundL");
    t->baseForegroundSpriteR = Piece(name + ".foregroundR");
    t->Beam = Piece(name + ".beam", false);
    t->cloudsUsed = true;
    t->clouds = Piece(name + ".clouds", false);
    if (sides) t->backgroundThemeOptionsNew = {{Pieces(name + ".L"), Pieces(name + ".R")}};
    return t;
}

class GameBackgroundTest : public ::testing::Test {
protected:
    void TearDown() override { ThemeManager::ResetCurrentTheme(); }

    // The camera at `cameraY`, the themes (the first is the one in force) and the background; one frame run.
    GameBackground* Build(std::vector<std::shared_ptr<GameTheme>> themes, float cameraY = 0) {
        engine::Scene& s = engine.activeScene();
        camera = s.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform()->SetPosition({0, cameraY, -10});
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->orthographicSize = 6;
        cam->SetAspect(9.f / 16.f);
        s.BeginBuild();
        s.CreateObject("Themes")->AddComponent<ThemeManager>()->themes = std::move(themes);
        s.EndBuild();
        background = s.CreateObject("Background")->AddComponent<GameBackground>();
        background->safezone = 0;
        background->spaceHeight = 1000;
        engine.Frame();
        return background;
    }

    void CameraTo(float y) { camera->transform()->SetPosition({0, y, -10}); }

    // Every object made from the named template, in the order they were made.
    std::vector<GameObject*> Made(const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* o : engine.activeScene().AllObjects())
            if (o->name == name && !o->IsDestroyPending()) found.push_back(o);
        return found;
    }
    GameObject* One(const std::string& name) {
        const auto found = Made(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found.front();
    }
    // The template names of the side pieces made so far, bottom to top.
    std::vector<std::string> LeftSidesInOrder() {
        std::vector<std::pair<float, std::string>> sides;
        for (GameObject* o : engine.activeScene().AllObjects())
            if (o->name.find(".L") != std::string::npos)
                sides.push_back({o->transform()->position().y, o->name});
        std::sort(sides.begin(), sides.end());
        std::vector<std::string> names;
        for (const auto& s : sides) names.push_back(s.second);
        return names;
    }
    static Color LightOf(GameObject* o) { return o->GetComponent<BackgroundPieceLight>()->colour(); }

    engine::test::TempDataFolder data;
    engine::Engine engine;
    GameObject* camera = nullptr;
    GameBackground* background = nullptr;
};

}  // namespace

TEST_F(GameBackgroundTest, ANewStyleThemeLaysOutItsBaseOnTheFirstFrame) {
    Build({NewStyle("City")}, 1);
    EXPECT_EQ(background->transform()->position(), (Vector3{0, 1.5f, 0}));
    EXPECT_EQ(One("City.base")->transform()->position(), (Vector3{0, 1.5f, 0}));
    EXPECT_EQ(One("City.foregroundL")->transform()->position(), (Vector3{-kOrthoWidth, -1.5f, 0}));
    EXPECT_EQ(One("City.foregroundR")->transform()->position(), (Vector3{kOrthoWidth, -1.5f, 0}));
    EXPECT_EQ(One("City.L0")->transform()->position(), (Vector3{-kOrthoWidth, 1.5f, 0}));
    EXPECT_EQ(One("City.R0")->transform()->position(), (Vector3{kOrthoWidth, 1.5f, 0}));
    GameObject* clouds = One("City.clouds");
    EXPECT_EQ(clouds->transform()->parent(), nullptr);  // at the top of the scene, not under the root
    EXPECT_EQ(clouds->transform()->position(), (Vector3{-6.21f, 0, 0}));
    EXPECT_EQ(One("City.beam")->transform()->parent(), background->transform());
    for (const char* name : {"City.extraBackground", "City.midground", "City.extraMidground"}) One(name);
    EXPECT_EQ(background->currentBackgroundIndex(), 1);
    EXPECT_FLOAT_EQ(background->orthoWidth(), kOrthoWidth);

    // The listed pieces take the sky colour of the camera's height (1 of 100: a hundredth of the way to
    // blue); the two extra layers keep their own.
    const Color sky(0.99f, 0, 0.01f, 1);
    ExpectColour(engine::Camera::main()->backgroundColor, sky);
    for (const char* name :
         {"City.base", "City.midground", "City.foregroundL", "City.foregroundR", "City.L0", "City.R0"}) {
        SCOPED_TRACE(name);
        ExpectColour(LightOf(One(name)), sky);
    }
    for (const char* name : {"City.extraBackground", "City.extraMidground"})
        ExpectColour(LightOf(One(name)), Color::white());
}

TEST_F(GameBackgroundTest, SidePiecePairsClimbInTheOrderZeroOneTwoThreeAndRoundAgain) {
    Build({NewStyle("City")});
    for (int step = 0; step < 6; ++step) {
        CameraTo(background->currentHighest().y + 0.5f);
        engine.Frame();
    }
    EXPECT_EQ(LeftSidesInOrder(), (std::vector<std::string>{"City.L0", "City.L1", "City.L2", "City.L3",
                                                            "City.L0", "City.L1", "City.L2"}));
    // Each pair 0.864 above the spacing over the last, each beam 0.923 above its pair.
    const auto lefts = Made("City.L2");
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_NEAR(lefts[1]->transform()->position().y - lefts[0]->transform()->position().y,
                4 * (kSpacing + 0.864f), 1e-3f);
    const float top = background->currentHighest().y;
    bool beamAbove = false;
    for (GameObject* beam : Made("City.beam"))
        beamAbove |= std::fabs(beam->transform()->position().y - (top + 0.923f)) < 1e-3f;
    EXPECT_TRUE(beamAbove);
}

TEST_F(GameBackgroundTest, WithoutSidePiecesTheBeamMarksTheTop) {
    Build({NewStyle("Plain", false)});
    const float start = background->currentHighest().y;
    CameraTo(start + 0.1f);
    engine.Frame();
    EXPECT_NEAR(background->currentHighest().y, start + kSpacing + 1.787f, 1e-4f);
    EXPECT_EQ(Made("Plain.beam").size(), 2u);
    EXPECT_EQ(background->currentBackgroundIndex(), 2);
}

TEST_F(GameBackgroundTest, ACameraThatJumpsGetsOnePieceAFrameUntilTheBackgroundCatchesUp) {
    Build({NewStyle("City")});
    CameraTo(5 * (kSpacing + 0.864f) + 3);
    std::vector<size_t> placed;
    for (int frame = 0; frame < 8; ++frame) {
        engine.Frame();
        placed.push_back(background->PlacedPieceCount());
    }
    // Three pieces (two sides and a beam) per step, one step a frame, then no more once caught up.
    EXPECT_EQ(placed, (std::vector<size_t>{3, 6, 9, 12, 15, 18, 18, 18}));
}

TEST_F(GameBackgroundTest, PassingTheSpaceHeightSwitchesThemesOnceAndTheSecondPieceIsAlreadySpace) {
    auto space = NewStyle("Space");
    space->backgroundColour = Ramp(Color(0, 0, 0.3f, 1), Color(0, 0, 0, 1));
    Build({NewStyle("City"), space});
    background->spaceHeight = 3;
    background->midGameSpaceTheme = space;
    CameraTo(3.5f);  // above both the top piece and the space height
    engine.Frame();
    EXPECT_TRUE(background->spaceAchieved());
    EXPECT_EQ(ThemeManager::CurrentTheme(), space);
    EXPECT_EQ(Made("City.L1").size(), 1u);   // the safe-zone piece, still from the city
    EXPECT_EQ(Made("Space.L2").size(), 1u);  // the switch's piece, from space
    const size_t placed = background->PlacedPieceCount();
    engine.Frame();
    EXPECT_EQ(background->PlacedPieceCount(), placed);  // at most once
    // From now on the sky follows the space ramp.
    ExpectColour(engine::Camera::main()->backgroundColor, Color(0, 0, 0.3f * (1 - 0.035f), 1));
}

TEST_F(GameBackgroundTest, ThePicturesTakeANewSkyColourOnTheFrameItChangesAndKeepItWhileItStays) {
    Build({NewStyle("City")}, 1);
    const char* lit[] = {"City.base", "City.midground", "City.foregroundL", "City.foregroundR"};
    const auto expectPictures = [&](Color sky) {
        for (const char* name : lit) {
            SCOPED_TRACE(name);
            ExpectColour(LightOf(One(name)), sky);
            ExpectColour(One(name)->GetComponent<engine::SpriteRenderer>()->color, sky);  // authored white
        }
    };
    // Heights 1, 50, 50 (unchanged: nothing to tint), 20, and back to 1.
    for (const auto& [y, sky] : {std::pair{1.f, Color(0.99f, 0, 0.01f, 1)}, std::pair{50.f, Color(0.5f, 0, 0.5f, 1)},
                                 std::pair{50.f, Color(0.5f, 0, 0.5f, 1)}, std::pair{20.f, Color(0.8f, 0, 0.2f, 1)},
                                 std::pair{1.f, Color(0.99f, 0, 0.01f, 1)}}) {
        SCOPED_TRACE(y);
        CameraTo(y);
        engine.Frame();
        expectPictures(sky);
    }
}

TEST_F(GameBackgroundTest, ACameraAboveTheColourHeightKeepsTheLastColour) {
    Build({NewStyle("City")});
    for (float y : {100.f, 250.f, 5000.f}) {
        CameraTo(y);
        engine.Frame();
        ExpectColour(engine::Camera::main()->backgroundColor, Color(0, 0, 1, 1));
        ExpectColour(background->backgroundColor(), Color(0, 0, 1, 1));
    }
}

TEST_F(GameBackgroundTest, AnOldStyleThemeStacksItsLayersAtTheSpacingAndLeavesThemAsDrawn) {
    auto old = std::make_shared<GameTheme>();
    old->name = "Old";
    old->yOffset = -2;
    old->baseBackgroundSprite = Piece("Old.base");
    old->backgroundThemeOptionsOld = {{{Piece("Old.a"), Piece("Old.b")}, 1, false}};
    Build({old});
    const Color before = engine::Camera::main()->backgroundColor;
    for (int i = 0; i < 3; ++i) {
        CameraTo(background->currentHighest().y + 0.5f);
        engine.Frame();
    }
    ASSERT_EQ(Made("Old.a").size(), 2u);
    EXPECT_NEAR(Made("Old.a")[0]->transform()->position().y, -2 + kSpacing, 1e-4f);
    EXPECT_NEAR(Made("Old.b")[0]->transform()->position().y, -2 + 2 * kSpacing, 1e-4f);
    EXPECT_NEAR(Made("Old.a")[1]->transform()->position().y, -2 + 3 * kSpacing, 1e-4f);
    EXPECT_EQ(background->currentBackgroundIndex(), 4);  // the first frame already needed layer 1
    // No sky ramp for an old-style theme: the camera's colour and the pictures stay as they were.
    ExpectColour(engine::Camera::main()->backgroundColor, before);
    ExpectColour(LightOf(One("Old.base")), Color::white());
}

TEST_F(GameBackgroundTest, PiecesStandExactlyWhileNearTheCameraAndComeBackInTheOrderTheyWerePlaced) {
    Build({NewStyle("City")});
    // The pieces placed as the camera climbs (above the ones the first frame lays), by name and height.
    const auto placedPieces = [&] {
        std::vector<std::pair<std::string, float>> pieces;
        for (GameObject* o : engine.activeScene().AllObjects())  // creation order
            if (!o->IsDestroyPending() && o->transform()->parent() == background->transform() &&
                o->transform()->position().y > 3)
                pieces.push_back({o->name, o->transform()->position().y});
        return pieces;
    };
    std::vector<std::pair<std::string, float>> everPlaced;
    for (float y = 0; y < 200; y += 0.5f) {
        CameraTo(y);
        engine.Frame();
        for (const auto& piece : placedPieces())
            if (std::find(everPlaced.begin(), everPlaced.end(), piece) == everPlaced.end())
                everPlaced.push_back(piece);
    }
    ASSERT_GT(everPlaced.size(), 60u);
    const float keep = background->keepDistance;
    for (float cameraY : {200.f, 20.f, 120.f, 119.f, 60.f, 180.f, 0.f, 95.f}) {
        SCOPED_TRACE(cameraY);
        const auto before = placedPieces();
        CameraTo(cameraY);
        engine.Frame();
        const auto after = placedPieces();
        for (const auto& [name, y] : after) EXPECT_LE(std::fabs(y - cameraY), keep) << name << " at " << y;
        for (const auto& piece : everPlaced) {
            if (std::fabs(piece.second - cameraY) < keep * 0.75f) {
                EXPECT_NE(std::find(after.begin(), after.end(), piece), after.end())
                    << piece.first << " at " << piece.second << " is near and not back";
            }
        }
        // Those that came back this frame were made bottom to top, the left of a pair before the right.
        std::vector<std::pair<float, bool>> returned;  // height, and whether it is a right-hand piece
        for (const auto& piece : after)
            if (std::find(before.begin(), before.end(), piece) == before.end())
                returned.push_back({piece.second, piece.first.find(".R") != std::string::npos});
        EXPECT_TRUE(std::is_sorted(returned.begin(), returned.end()));
    }
}

TEST_F(GameBackgroundTest, ATowerOfThreeHundredPartsHoldsABoundedNumberOfBackgroundObjects) {
    Build({NewStyle("City")});
    auto objectsUnderTheBackground = [&] {
        size_t n = 0;
        for (GameObject* o : engine.activeScene().AllObjects())
            if (!o->IsDestroyPending() && o->transform()->IsChildOf(background->transform())) ++n;
        return n;
    };
    // The camera climbs as a 300-part tower does (about half a unit a part), a little each frame.
    size_t most = 0, at50 = 0;
    for (float y = 0; y < 300 * 0.5f; y += 0.05f) {
        CameraTo(y);
        engine.Frame();
        most = std::max(most, objectsUnderTheBackground());
        if (at50 == 0 && y >= 50) at50 = objectsUnderTheBackground();
    }
    EXPECT_GT(background->PlacedPieceCount(), 3u * 18);  // the background did reach the top
    EXPECT_LE(most, at50 + 3);                           // no more objects at 150 than at 50
    EXPECT_LT(most, 60u);

    // The end of a game carries the camera back down: the pieces it passes are there again.
    CameraTo(30);
    for (int i = 0; i < 3; ++i) engine.Frame();
    bool sideNearCamera = false;
    for (GameObject* o : engine.activeScene().AllObjects())
        if (o->name.find(".L") != std::string::npos &&
            std::fabs(o->transform()->position().y - 30) < kSpacing)
            sideNearCamera = true;
    EXPECT_TRUE(sideNearCamera);
}
