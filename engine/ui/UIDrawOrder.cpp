#include "engine/ui/UIDrawOrder.h"

#include <algorithm>
#include <utility>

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

void ApplyGroup(const GameObject* o, Context& ctx) {
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled()) {
        ctx.alpha *= group->alpha;
        ctx.blocksRaycasts = ctx.blocksRaycasts && group->blocksRaycasts;
    }
}

void Visit(GameObject* o, Context ctx, std::vector<UIElement>& out) {
    if (!o->activeInHierarchy() || o->IsDestroyPending()) return;
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) {
        ctx.inCanvas = true;
        ctx.sortingOrder = canvas->sortingOrder;
    }
    ApplyGroup(o, ctx);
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

// Objects above a canvas, nearest first; empty when one of them (or the canvas) is being destroyed or
// another enabled canvas is among them (then the UI is reached through that one).
bool OutermostShownCanvas(GameObject* o, std::vector<GameObject*>& above) {
    above.clear();
    if (o->IsDestroyPending()) return false;
    for (Transform* t = o->transform()->parent(); t; t = t->parent()) {
        GameObject* up = t->gameObject();
        if (up->IsDestroyPending()) return false;
        if (auto* canvas = up->GetComponent<Canvas>(); canvas && canvas->enabled()) return false;
        above.push_back(up);
    }
    return true;
}

// Sibling indices from the scene's root list down to the object: sorting these gives hierarchy order.
std::vector<size_t> HierarchyPath(GameObject* o, const std::vector<GameObject*>& above,
                                  const std::vector<GameObject*>& roots) {
    std::vector<size_t> path;
    GameObject* root = above.empty() ? o : above.back();
    path.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), root) - roots.begin()));
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        const Transform* child =
            std::next(it) != above.rend() ? (*std::next(it))->transform() : o->transform();
        path.push_back(static_cast<size_t>(child->GetSiblingIndex()));
    }
    return path;
}
}  // namespace

std::vector<UIElement> UIDrawOrder::Collect() {
    std::vector<UIElement> out;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return out;
    // Only the trees under the outermost enabled canvases hold UI: walk those (in hierarchy order, with
    // the canvas groups above them applied) rather than every object of the scene.
    struct Top {
        std::vector<size_t> path;
        GameObject* object;
        Context context;
    };
    std::vector<GameObject*> above;
    for (Scene* scene : {&engine->keptScene(), &engine->activeScene()}) {
        std::vector<Top> tops;
        std::vector<GameObject*> roots;
        for (Canvas* canvas : Canvas::Enabled()) {
            GameObject* o = canvas->gameObject();
            // The canvas the walk below sees on its object: the first one, when it is enabled.
            if (o->scene() != scene || !o->activeInHierarchy() || o->GetComponent<Canvas>() != canvas ||
                !canvas->enabled() || !OutermostShownCanvas(o, above))
                continue;
            if (roots.empty()) roots = scene->RootObjects();
            Context context;
            for (auto it = above.rbegin(); it != above.rend(); ++it) ApplyGroup(*it, context);
            tops.push_back({HierarchyPath(o, above, roots), o, std::move(context)});
        }
        std::sort(tops.begin(), tops.end(), [](const Top& a, const Top& b) { return a.path < b.path; });
        for (const Top& top : tops) Visit(top.object, top.context, out);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const UIElement& a, const UIElement& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

}  // namespace engine
