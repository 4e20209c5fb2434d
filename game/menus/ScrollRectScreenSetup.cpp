/*
 * Takes the scroll view's content in Awake, then in Start widens it to one screen width per child
 * and spaces the children along it. The layout is done once, so pages added later are not placed.
 */
#include "game/menus/ScrollRectScreenSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ScrollRectScreenSetup::Awake() {
    if (auto* view = gameObject()->GetComponent<engine::ScrollRect>()) contentTransform = view->content;
}

float ScrollRectScreenSetup::AdjustedScreenWidth() const {
    const float scale = contentTransform ? contentTransform->transform()->lossyScale().x : 1.f;
    // Undoes the content's overall scale: 1080 pixels at scale 0.5 are 2160 units.
    return static_cast<float>(engine::Screen::width()) / (scale != 0 ? scale : 1.f);
}

void ScrollRectScreenSetup::Start() {
    if (!contentTransform) return;
    const float width = AdjustedScreenWidth();
    const auto& pages = contentTransform->transform()->children();
    contentTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                width * static_cast<float>(pages.size()));
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* page = pages[i]->gameObject()->GetComponent<engine::RectTransform>();
        if (!page) continue;
        // With a width of 1000, pages 0, 1 and 2 go to x 500, 1500 and 2500.
        page->SetAnchoredPosition({width * 0.5f + width * static_cast<float>(i), page->anchoredPosition().y});
    }
}
