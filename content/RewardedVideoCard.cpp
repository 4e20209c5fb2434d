/*
 * Builds the advert as a new object tree with its own canvas on each call, then leaves the running
 * of it to a RewardedVideoOverlay on the root. The overlay receives the length, the callback, the
 * countdown label and the sandwich parts to move, and the close button calls its Close. The
 * function returns once the tree is built, without waiting for the advert or calling done itself.
 */
#include "content/RewardedVideoCard.h"

#include <string>
#include <utility>

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/RewardedVideoOverlay.h"

using namespace engine;

namespace {
// Above the game's own canvases, so it is drawn last and takes every touch.
constexpr int kOverlaySortingOrder = 1000;

// The sandwich the advert shows, bottom part first.
constexpr const char* kSandwich[] = {"Bread", "Lettuce", "Tomato", "Cheese", "Meat", "Bread"};
}  // namespace

void ShowRewardedVideoCard(Scene& s, float seconds, std::function<void(bool)> done) {
    // Made without a parent, so the advert does not hang on one of the scene's own canvases.
    GameObject* root = s.CreateObject("RewardedVideo");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
    Transform* at = root->transform();

    GameObject* shade = s.CreateObject("VideoShade", at);
    UiBuilders::Stretch(shade);
    shade->AddComponent<Image>()->color = Color(0.04f, 0.05f, 0.1f, 0.96f);  // catches every touch

    GameObject* card = s.CreateObject("VideoCard", at);
    UiBuilders::Place(card, {0.5f, 0.5f}, {470, 700}, {0, 10});
    card->AddComponent<Image>()->picture = "Panel";
    Transform* cardAt = card->transform();

    UiBuilders::Label(s, "VideoSponsor", cardAt, {0.5f, 1}, {440, 34}, {0, -20}, 22,
                      "This video is brought to you by")
        ->color = Color(0.78f, 0.82f, 0.95f, 1);
    UiBuilders::Icon(s, "VideoArt", cardAt, {0.5f, 1}, {260, 182}, {0, -56}, "TitleArt");
    TextLabel* name =
        UiBuilders::Label(s, "VideoTitle", cardAt, {0.5f, 1}, {440, 80}, {0, -240}, 62, "<b>Crumbtower</b>");
    name->color = Color(1, 0.84f, 0.25f, 1);

    // What is new in the shop, between the title and the sandwich.
    UiBuilders::Label(s, "VideoNews", cardAt, {0.5f, 1}, {440, 34}, {0, -318}, 24, "New in the shop:")
        ->color = Color(0.95f, 0.95f, 1, 1);
    constexpr const char* kNews[] = {"ShopThemeBeach", "ShopThemeSpace", "ShopPackBreakfast"};
    // The offsets come out as -84, 0 and 84, which centres the row; the count must match kNews.
    for (int n = 0; n < 3; ++n)
        UiBuilders::Icon(s, std::string("VideoNews") + std::to_string(n), cardAt, {0.5f, 1}, {64, 64},
                         {static_cast<float>(n - 1) * 84.f, -358}, kNews[n]);

    auto* overlay = root->AddComponent<RewardedVideoOverlay>();
    overlay->seconds = seconds;
    // The callback belongs to the overlay from here on; done must not be used below.
    overlay->done = std::move(done);
    const float partHeight = 34;
    // The sandwich grows upwards from the bottom slice at -600 in steps of 34 to the top one at
    // -430. Parts are 44 high, so each overlaps its neighbour by 10.
    float y = -600;
    int i = 0;
    for (const char* part : kSandwich) {
        // Parts are numbered, VideoPart0 to VideoPart5, because Bread appears twice and could not
        // serve as a unique name.
        Image* piece = UiBuilders::Icon(s, std::string("VideoPart") + std::to_string(i++), cardAt, {0.5f, 1},
                                        {200, partHeight + 10}, {0, y}, part);
        overlay->bobbing.push_back(piece->gameObject()->GetComponent<RectTransform>());
        y += partHeight;
    }
    UiBuilders::Label(s, "VideoTagline", cardAt, {0.5f, 0}, {440, 44}, {0, 26}, 30, "Stack it higher!")
        ->color = Color(0.95f, 0.95f, 1, 1);

    overlay->countdownText =
        UiBuilders::Label(s, "VideoCountdown", at, {0.5f, 0}, {440, 50}, {0, 60}, 32, "");
    UiBuilders::AddButton(s, "VideoCloseButton", at, {1, 1}, {150, 64}, {-20, -20}, "Close",
                          [overlay] { overlay->Close(); });
}
