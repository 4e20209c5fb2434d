/*
 * Builds a small advert strip in code, steps the engine by fixed frames and reads the content's x
 * offset to check how the strip fills, slides, rests and wraps. Moving to the next advert makes x
 * more negative, so with adverts 300 wide the second one rests at -300. Adverts and scroll
 * settings have to be set before Start, which activates the strip. The button tests at the end
 * need no strip: they press an AdButton directly and record which pages it asks to open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/UiBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/AdButton.h"
#include "game/ads/AutoScrollAdButtons.h"
#include "game/services/AnalyticsManager.h"
#include "platform/analytics/AnalyticsFile.h"

namespace {
using engine::Vector2;
// The size of the strip, viewport and content before set-up, and of one advert unless a test
// changes it, so exactly one advert fills the view.
constexpr Vector2 kAdvert{300, 80};

// A strip on a canvas, with adverts whose button template has an AdButton and an image.
struct StripScene {
    StripScene() {
        engine::Scene& s = engine.activeScene();
        engine::GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        stripObject = s.CreateObject("Strip", canvas->transform());
        // The strip stays inactive while it is wired, so its set-up waits until the test has
        // chosen the adverts and the scrolling mode.
        stripObject->SetActive(false);
        UiBuilders::Place(stripObject, {0.5f, 0.5f}, kAdvert, {0, 0});
        scroll = stripObject->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        engine::GameObject* viewport = s.CreateObject("Viewport", stripObject->transform());
        scroll->viewport = UiBuilders::Place(viewport, {0.5f, 0.5f}, kAdvert, {0, 0});
        engine::GameObject* content = s.CreateObject("Content", viewport->transform());
        contentRect = UiBuilders::Place(content, {0, 0.5f}, kAdvert, {0, 0});
        scroll->content = contentRect;
        strip = stripObject->AddComponent<AutoScrollAdButtons>();
        // The template captures this and runs later, so a StripScene must stay at the same address
        // once built.
        strip->adButtonTemplate = engine::Template("Advert", [this](engine::GameObject& root) {
            UiBuilders::Place(&root, {0, 0.5f}, advert, {0, 0});
            auto* button = root.AddComponent<AdButton>();
            button->image = root.AddComponent<engine::Image>();
        });
    }

    // Gives the buttons in child order, which is the order of the adverts from left to right. The
    // scene owns them.
    std::vector<AdButton*> Buttons() {
        std::vector<AdButton*> out;
        for (engine::Transform* child : contentRect->transform()->children())
            if (auto* b = child->gameObject()->GetComponent<AdButton>()) out.push_back(b);
        return out;
    }
    // Positions are measured after this first frame, so it counts as 0.1 s of any hold time.
    void Start() {
        stripObject->SetActive(true);
        engine.Frame(kFrame);
    }
    float ContentX() const { return contentRect->anchoredPosition().x; }

    static constexpr float kFrame = 0.1f;
    Vector2 advert = kAdvert;  // the button template's size, read when the strip sets up
    engine::Engine engine;
    engine::GameObject* stripObject = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* contentRect = nullptr;
    AutoScrollAdButtons* strip = nullptr;
};

// The fixture is itself a StripScene, giving each test a fresh one. Tests that need several scenes
// in one body use plain TEST and build their own.
class CrossPromotionTest : public ::testing::Test, public StripScene {};

// The second text is the address a button should take. The third is the other platform's and
// deliberately differs, so that a mix-up shows.
const std::vector<AutoScrollAdButtons::AdImage> kThree = {
    {{"ShopThemeBeach"}, "shop:Themes", "ios", "beach theme"},
    {{"ShopThemeSpace"}, "shop:Themes", "ios", "space theme"},
    {{"ShopPackBreakfast"}, "shop:Packs", "ios", "breakfast pack"}};

TEST_F(CrossPromotionTest, ThreeAdvertsMakeFourButtonsTheLastACopyOfTheFirst) {
    strip->ads = kThree;
    Start();
    const std::vector<AdButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->product, kThree[i].product);
        EXPECT_EQ(buttons[i]->URL, kThree[i].androidURL) << "the other platform's address was taken";
        EXPECT_EQ(buttons[i]->image->picture, kThree[i].image[0]);
    }
    EXPECT_EQ(buttons[3]->product, buttons[0]->product);
    EXPECT_EQ(buttons[3]->image->picture, buttons[0]->image->picture);
    // Four buttons of 300 make the content 1200 wide while the viewport stays at 300. The strip
    // itself ends up 200 wider than one advert, at 500.
    EXPECT_EQ(contentRect->sizeDelta.x, 4 * kAdvert.x);
    EXPECT_EQ(scroll->viewport->sizeDelta.x, kAdvert.x);
    EXPECT_EQ(stripObject->GetComponent<engine::RectTransform>()->sizeDelta.x, kAdvert.x + 200);
}

TEST_F(CrossPromotionTest, NoAdvertsLeaveTheStripStill) {
    Start();
    engine.RunFrames(50);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(ContentX(), 0);
}

TEST_F(CrossPromotionTest, ContinuousModeMovesAFixedStepEachFrameAndWrapsToTheStart) {
    strip->ads = kThree;
    strip->scrollSpeed = 50;
    Start();
    const float before = ContentX();
    engine.Frame(kFrame);
    // The speed is in pixels per frame, not per second: one 0.1 s frame moves the full 50.
    EXPECT_FLOAT_EQ(ContentX(), before - 50);
    float lowest = ContentX();
    // The three adverts are 900 px long, or 18 steps of 50, so 40 frames are enough to pass the
    // end at least once.
    for (int i = 0; i < 40; ++i) {
        engine.Frame(kFrame);
        lowest = std::min(lowest, ContentX());
        EXPECT_LT(scroll->horizontalNormalizedPosition(), 1.0f + 1e-4f);
    }
    // At -900 the copy of the first advert fills the view, so jumping from there to 0 cannot be
    // seen. Going further would show empty space.
    EXPECT_GE(lowest, -3 * kAdvert.x - 1) << "ran past the copy of the first advert";
    EXPECT_GT(ContentX(), lowest) << "never went back to the start";
}

// Each slide ends exactly on an advert, whether or not the advert is a whole number of steps wide.
TEST(CrossPromotionSlideTest, StopAtEachRestsExactlyOnEveryAdvertAndAgainBackAtTheStart) {
    struct Case {
        float width;
        float speed;
    };
    // 300 by 30 takes exactly 10 steps. The others do not divide evenly, such as 380 by 8 at 47.5
    // steps, so their last step has to be cut short to land on the advert.
    for (const Case c : {Case{300, 30}, Case{300, 70}, Case{380, 8}, Case{250, 60}}) {
        SCOPED_TRACE(testing::Message() << "advert " << c.width << " px, " << c.speed << " px a frame");
        StripScene scene;
        scene.advert = {c.width, kAdvert.y};
        AutoScrollAdButtons* s = scene.strip;
        s->ads = kThree;
        s->scroll = AutoScrollAdButtons::scrollType::stopAtEach;
        s->scrollSpeed = c.speed;
        s->holdOnAdvertTime = 1;
        scene.Start();
        EXPECT_TRUE(s->waiting());
        // Rests on the first advert for its hold time.
        for (int i = 0; i < 8; ++i) scene.engine.Frame(StripScene::kFrame);
        // With the frame in Start, 0.9 s of the 1 s hold has passed, so the strip must not have
        // moved yet.
        EXPECT_EQ(scene.ContentX(), 0);
        // Then moves one advert to the left and rests again, there, for the hold time.
        std::vector<float> rests;
        // Starting as true keeps the opening rest out of the list, so only rests reached by a
        // slide are recorded.
        bool wasWaiting = true;
        // The frame limit only stops a strip that never rests. The slowest case needs about 48
        // frames a slide and 10 a rest, far below 1000 for five rests.
        for (int i = 0; i < 1000 && rests.size() < 5; ++i) {
            scene.engine.Frame(StripScene::kFrame);
            if (s->waiting() && !wasWaiting) rests.push_back(scene.ContentX());
            if (s->waiting()) {
                EXPECT_EQ(scene.ContentX(), rests.empty() ? 0 : rests.back()) << "moved while resting";
            }
            wasWaiting = s->waiting();
        }
        ASSERT_EQ(rests.size(), 5u);
        // The copy of the first advert is the end: the view is back at the start and rests there.
        const std::vector<float> expected = {-c.width, -2 * c.width, 0, -c.width, -2 * c.width};
        // For a width of 300 the rests are -300, -600, 0, -300 and -600. The third slide ends on
        // the copy, and is read as 0 because the view has already gone back.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(rests[i], expected[i], 1e-3f) << "rest " << i;
    }
}

TEST(CrossPromotionPictureTest, AnAdvertWithSeveralPicturesShowsOneOfThemEachSetUp) {
    std::set<std::string> seen;
    // The picture is chosen at random during set-up, so each seed gets a new scene. Fixed seeds
    // make the result the same on every run.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        StripScene fresh;
        fresh.strip->ads = {{{"A", "B", "C"}, "shop:Themes", "", "theme"}};
        fresh.Start();
        const std::string picture = fresh.Buttons().at(0)->image->picture;
        EXPECT_TRUE(picture == "A" || picture == "B" || picture == "C") << picture;
        seen.insert(picture);
    }
    EXPECT_GT(seen.size(), 1u) << "always the same picture";
}

TEST(AdButtonTest, APressIsReportedBeforeTheShopPageOpens) {
    engine::test::TempDataFolder data;
    platform::AnalyticsFile file;
    AnalyticsManager::SetClient(&file);
    engine::Engine engine;
    auto* button = engine.activeScene().CreateObject("Advert")->AddComponent<AdButton>();
    button->URL = "shop:Themes";
    button->product = "beach theme";
    std::vector<std::string> opened;
    bool reportedFirst = false;
    // The file is read inside the page callback, so the event must already be written out when the
    // page opens. Reading it after GotoURL would not prove the order.
    button->onOpenPage.Wire([&](const std::string& page) {
        opened.push_back(page);
        std::ifstream in(platform::AnalyticsFile::Path());
        std::string line;
        std::getline(in, line);
        reportedFirst = line == R"({"event":"Ad_Clicked","parameters":{"Cross_Promotion":"beach theme"}})";
    });
    button->GotoURL();
    // The client is a pointer to a local object, so it is removed before that object is destroyed.
    AnalyticsManager::SetClient(nullptr);
    // The "shop:" prefix only selects the kind of address; the page is opened by the name after
    // it.
    EXPECT_EQ(opened, std::vector<std::string>{"Themes"});
    EXPECT_TRUE(reportedFirst);
}

TEST(AdButtonTest, AnAddressTheGameDidNotAllowIsNotOpened) {
    engine::Engine engine;
    auto* button = engine.activeScene().CreateObject("Advert")->AddComponent<AdButton>();
    button->URL = "https://store.example/other-game";
    int pages = 0;
    button->onOpenPage.Wire([&](const std::string&) { ++pages; });
    // Capturing starts before the press so that the refusal is caught, and any logged line counts,
    // whatever its wording.
    engine::LogCapture log;
    button->GotoURL();
    EXPECT_EQ(pages, 0);
    EXPECT_FALSE(log.Lines().empty()) << "the refusal is not said";
}

}  // namespace
