#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// A strip of adverts, one visible at a time, that scrolls through them by itself: continuously, or resting
// on each. It sits on a scroll view; its buttons are made from adButtonTemplate (which carries an AdButton)
// on the first frame, with a copy of the first at the end so that the jump back to the start is not seen.
class AutoScrollAdButtons : public engine::Behaviour {
public:
    enum class scrollType { continuous = 0, stopAtEach = 1 };

    struct AdImage {
        std::vector<std::string> image;  // one is drawn at random per button
        std::string androidURL;
        std::string iosURL;  // the other platform's page; not used here
        std::string product;
    };

    // Moved each frame, in pixels: the strip moves faster at higher frame rates.
    float scrollSpeed = 0.3f;
    scrollType scroll = scrollType::continuous;
    std::vector<AdImage> ads;
    engine::Template adButtonTemplate;
    float holdOnAdvertTime = 5;

    bool waiting() const { return waiting_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Task WaitToChangeAdvert();
    void Rest();
    void RestAt(engine::Vector2 position);
    engine::RectTransform* AddButton(const AdImage& ad, const std::string& picture);

    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> content;
    bool set_ = false;
    bool waiting_ = false;
    engine::Vector2 nextAdPosition{};
    engine::Vector2 startPosition{};  // the content's place when the first advert shows
    float advertWidth = 0;
    engine::TaskId rest_ = 0;
};
