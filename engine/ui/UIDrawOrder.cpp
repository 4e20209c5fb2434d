#include "engine/ui/UIDrawOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Context {
    bool inCanvas = false;
    int sortingOrder = 0;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

void Visit(GameObject* o, Context ctx, std::vector<UIElement>& out) {
    if (!o->activeInHierarchy() || o->IsDestroyPending()) return;
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) {
        ctx.inCanvas = true;
        ctx.sortingOrder = canvas->sortingOrder;
    }
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled()) {
        ctx.alpha *= group->alpha;
        ctx.blocksRaycasts = ctx.blocksRaycasts && group->blocksRaycasts;
    }
    if (ctx.inCanvas)
        if (auto* rt = o->GetComponent<RectTransform>())
            out.push_back({o, rt, ctx.sortingOrder, ctx.alpha, ctx.blocksRaycasts, ctx.clip});
    // A scroll view shows (and can be touched through) only its viewport.
    if (auto* scroll = o->GetComponent<ScrollRect>(); ctx.inCanvas && scroll && scroll->enabled()) {
        const Rect view = scroll->viewRect();
        ctx.clip = ctx.clip ? Intersect(*ctx.clip, view) : view;
    }
    for (Transform* child : o->transform()->children()) Visit(child->gameObject(), ctx, out);
}
}  // namespace

std::vector<UIElement> UIDrawOrder::Collect() {
    std::vector<UIElement> out;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return out;
    for (Scene* scene : {&engine->keptScene(), &engine->activeScene()})
        for (GameObject* root : scene->RootObjects()) Visit(root, {}, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const UIElement& a, const UIElement& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

}  // namespace engine
