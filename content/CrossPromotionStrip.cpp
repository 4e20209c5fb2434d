#include "content/CrossPromotionStrip.h"

#include <utility>

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdButton.h"
#include "game/ads/AutoScrollAdButtons.h"

using namespace engine;

namespace {
constexpr Vector2 kAdvertSize{380, 92};
// Pixels a frame: a slide of under a second between rests. A whole number of steps per advert: a slide
// stops on the first step at or past the next advert, and one that went past shows a sliver of the next.
constexpr int kScrollStep = 10;
static_assert(static_cast<int>(kAdvertSize.x) % kScrollStep == 0);

Template AdvertTemplate(std::function<void(const std::string&)> openShopPage) {
    auto open = std::make_shared<std::function<void(const std::string&)>>(std::move(openShopPage));
    return Template("CrossPromotionAdvert", [open](GameObject& root) {
        UiBuilders::Place(&root, {0, 0.5f}, kAdvertSize, {0, 0});
        root.AddComponent<Image>()->picture = "Button";
        auto* button = root.AddComponent<Button>();
        auto* advert = root.AddComponent<AdButton>();
        Scene& s = *root.scene();
        advert->image =
            UiBuilders::Icon(s, "AdvertPicture", root.transform(), {0, 0.5f}, {76, 76}, {14, 0}, "");
        TextLabel* caption =
            UiBuilders::Label(s, "AdvertCaption", root.transform(), {1, 0.5f}, {270, 60}, {-16, 0}, 28, "");
        caption->color = Color(0.18f, 0.1f, 0.05f, 1);
        advert->caption = caption;
        button->onClick.Wire([advert] { advert->GotoURL(); }, advert);
        advert->onOpenPage.Wire([open](const std::string& page) { (*open)(page); }, advert);
    });
}
}  // namespace

GameObject* AddCrossPromotionStrip(Scene& s, Transform* parent,
                                   std::function<void(const std::string&)> openShopPage) {
    GameObject* strip = s.CreateObject("CrossPromotion", parent);
    // Its set-up grows it by 200 each way around the one advert shown, which sits 24 px above the bottom.
    UiBuilders::Place(strip, {0.5f, 0}, kAdvertSize, {0, 24 - 100});
    auto* scroll = strip->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* viewport = s.CreateObject("CrossPromotionViewport", strip->transform());
    auto* viewRect = UiBuilders::Place(viewport, {0.5f, 0.5f}, kAdvertSize, {0, 0});
    GameObject* content = s.CreateObject("CrossPromotionContent", viewport->transform());
    auto* contentRect = UiBuilders::Place(content, {0, 0.5f}, kAdvertSize, {0, 0});
    scroll->viewport = viewRect;
    scroll->content = contentRect;

    auto* ads = strip->AddComponent<AutoScrollAdButtons>();
    ads->scroll = AutoScrollAdButtons::scrollType::stopAtEach;
    ads->scrollSpeed = kScrollStep;
    ads->holdOnAdvertTime = 4;
    ads->adButtonTemplate = AdvertTemplate(std::move(openShopPage));
    ads->ads = {{{"ShopThemeBeach"}, "shop:Themes", "", "beach theme"},
                {{"ShopThemeSpace"}, "shop:Themes", "", "space theme"},
                {{"ShopPackBreakfast"}, "shop:Packs", "", "breakfast pack"},
                {{"ShopPackDessert"}, "shop:Packs", "", "dessert pack"}};
    return strip;
}
