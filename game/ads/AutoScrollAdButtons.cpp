/*
 * Builds a row of advert buttons inside a scroll view and slides it left frame by frame. Start
 * lays out one button per advert plus a repeat of the first; Update then moves the content and
 * jumps it back when the scroll view reaches its end. In stopAtEach mode Update and the
 * WaitToChangeAdvert coroutine take turns through waiting_: the coroutine sets the next stop and
 * clears the flag after the hold, and Update sets it again on arrival through RestAt.
 */
#include "game/ads/AutoScrollAdButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/AdButton.h"

void AutoScrollAdButtons::Awake() {
    scrollView = gameObject()->GetComponent<engine::ScrollRect>();
    if (scrollView) content = scrollView->content;
    if (!scrollView || !content)
        engine::Log::Error("AutoScrollAdButtons: '" + gameObject()->name +
                           "' is not a scroll view with content");
}

engine::RectTransform* AutoScrollAdButtons::AddButton(const AdImage& ad, const std::string& picture) {
    engine::GameObject* o = engine::Instantiate(adButtonTemplate, {}, 0, content->transform());
    auto* button = o->GetComponent<AdButton>();
    if (button) {
        button->SetSprite(picture);
        button->product = ad.product;
        button->URL = ad.androidURL;
    }
    return o->GetComponent<engine::RectTransform>();
}

void AutoScrollAdButtons::Start() {
    // set_ stays false on this exit, so Update leaves a strip that was not built alone.
    if (ads.empty() || !content || !adButtonTemplate) return;
    std::vector<engine::RectTransform*> buttons;
    for (const AdImage& ad : ads) {
        const std::string picture = ad.image.empty()
                                        ? std::string()
                                        : ad.image[static_cast<size_t>(engine::Random::Presentation().Range(
                                              0, static_cast<int>(ad.image.size())))];
        buttons.push_back(AddButton(ad, picture));
    }
    // The first advert again at the end, with the same picture.
    if (auto* first = buttons.front() ? buttons.front()->gameObject()->GetComponent<AdButton>() : nullptr) {
        // Read back from the built button, since a second random draw could give another picture
        // and make the jump visible.
        const std::string picture = first->image ? first->image->picture : std::string();
        buttons.push_back(AddButton(ads.front(), picture));
    }
    if (!buttons.front()) return;
    const engine::Vector2 size = buttons.front()->sizeDelta;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Anchored at the left middle, so button i sits i widths along: 0, 300, 600 for a width of
        // 300.
        buttons[i]->anchorMin = buttons[i]->anchorMax = buttons[i]->pivot = {0, 0.5f};
        buttons[i]->SetAnchoredPosition({size.x * static_cast<float>(i), 0});
    }
    if (auto* own = gameObject()->GetComponent<engine::RectTransform>())
        own->sizeDelta = {size.x + 200, size.y + 200};
    // Room for the repeated advert too: three adverts 300 wide need 1200.
    content->sizeDelta = {size.x * static_cast<float>(ads.size() + 1), content->sizeDelta.y};
    if (scrollView->viewport) scrollView->viewport->sizeDelta = size;
    set_ = true;
    startPosition = content->anchoredPosition();
    if (scroll == scrollType::stopAtEach) {
        advertWidth = size.x;
        Rest();
    }
}

void AutoScrollAdButtons::Update() {
    if (!set_ || !content) return;
    if (scroll == scrollType::stopAtEach && waiting_) return;
    const engine::Vector2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x - scrollSpeed, at.y});
    if (scrollView->horizontalNormalizedPosition() >= 1) {
        // Taking off 1 instead of setting 0 keeps the overshoot: 1.02 becomes 0.02, so continuous
        // motion does not hitch.
        scrollView->SetHorizontalNormalizedPosition(scrollView->horizontalNormalizedPosition() - 1);
        if (scroll == scrollType::stopAtEach) {
            RestAt(startPosition);
            return;  // one rest at the start, not a second for the advert reached on the same frame
        }
    }
    // The content moves towards negative x, so a stop is reached at or below its x: 0, then -300,
    // then -600 for a width of 300.
    if (scroll == scrollType::stopAtEach && content->anchoredPosition().x <= nextAdPosition.x)
        RestAt(nextAdPosition);
}

// The last step of a slide usually goes past the advert: the rest is on the advert itself, or the
// overshoot would add up from one advert to the next.
void AutoScrollAdButtons::RestAt(engine::Vector2 position) {
    content->SetAnchoredPosition(position);
    Rest();
}

void AutoScrollAdButtons::Rest() {
    waiting_ = true;
    // An earlier wait is stopped first, or two coroutines would both set the next stop and clear
    // waiting_.
    StopCoroutine(rest_);
    rest_ = StartCoroutine(WaitToChangeAdvert());
}

engine::Task AutoScrollAdButtons::WaitToChangeAdvert() {
    co_await engine::WaitForSeconds{holdOnAdvertTime};
    const engine::Vector2 at = content ? content->anchoredPosition() : engine::Vector2{};
    // Set before waiting_ is cleared, because Update compares against it as soon as it moves
    // again.
    nextAdPosition = {at.x - advertWidth, at.y};
    waiting_ = false;
}
