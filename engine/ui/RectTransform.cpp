#include "engine/ui/RectTransform.h"

#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
float SafeDiv(float a, float b) {
    return b != 0 ? a / b : a;
}
uint64_t g_lastLayoutStamp = 0;

// Bit for bit: equal bits are what guarantees an equal layout (and a NaN still matches itself). Word by
// word, as the structs compared are whole words of values with no padding.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(uint64_t) == 0);
    uint64_t difference = 0;
    for (size_t i = 0; i < sizeof(T); i += sizeof(uint64_t)) {
        uint64_t x, y;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + i, sizeof x);
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + i, sizeof y);
        difference |= x ^ y;
    }
    return difference == 0;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

namespace {
// Counts the rects ever freed: a parent found before the count last moved is still there.
uint64_t g_rectsFreed = 0;
}  // namespace

RectTransform::~RectTransform() {
    ++g_rectsFreed;
}

RectTransform* RectTransform::parentRect() const {
    // Layout asks for this every frame for every rect; the chain above only changes with the version, and
    // the rect found only goes away with a rect freed (a plain pointer then, not a handle to look up).
    if (lookedUp_ && transform()->version() == lookupVersion_ && lookupFreed_ == g_rectsFreed)
        return parentRect_;
    return LookUpParentRect();
}

RectTransform* RectTransform::LookUpParentRect() const {
    parentRect_ = nullptr;
    for (Transform* t = transform()->parent(); t && !parentRect_; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<RectTransform>()) parentRect_ = r;
    rootCanvas_ = !parentRect_ && gameObject()->GetComponent<Canvas>();
    lookupVersion_ = transform()->version();
    lookupFreed_ = g_rectsFreed;
    lookedUp_ = true;
    return parentRect_;
}

bool RectTransform::LaidOutFromCurrent(const RectTransform* up) const {
    const LayoutInputs& was = laidOutFrom_;
    if (was.transformVersion != transform()->version() || was.parent != up) return false;
    if (up ? was.parentStamp != up->layoutStamp_ : !SameBits(was.screen, ScreenSize())) return false;
    return SameBits(was.anchorMin, anchorMin) && SameBits(was.anchorMax, anchorMax) &&
           SameBits(was.pivot, pivot) && SameBits(was.sizeDelta, sizeDelta) &&
           SameBits(was.anchoredPosition, anchoredPosition_);
}

void RectTransform::RefreshNow(uint64_t pass) const {
    layoutPass_ = pass;
    const RectTransform* up = parentRect();
    if (up) up->Refresh(pass);
    if (!placed_ || !LaidOutFromCurrent(up)) Relayout(up);
}

void RectTransform::LayOutAll() {
    static uint64_t lastPass = 0;
    const uint64_t pass = ++lastPass;
    const std::vector<RectTransform*>& rects = Enabled();
    for (size_t i = 0; i < rects.size(); ++i)  // by index: layout enables and disables nothing, but be sure
        if (rects[i]->isActiveAndEnabled()) rects[i]->Refresh(pass);
}

// Out of line, so that the unchanged case in RefreshNow stays a short call.
[[gnu::noinline]] void RectTransform::Relayout(const RectTransform* up) const {
    static_assert(sizeof(Placement) == 4 * sizeof(Vector2), "no padding");
    // The screen acts as a parent whose origin is its bottom-left corner.
    const Vector2 screen = up ? Vector2{} : ScreenSize();
    const Placement parent = up ? up->laidOut_ : Placement{{0, 0}, {1, 1}, screen, {0, 0}};
    Placement self;
    Vector2 local;
    if (rootCanvas_) {  // a root canvas covers the screen
        local = Mul(pivot, parent.size);
        self = {local, {1, 1}, parent.size, pivot};
    } else {
        const Vector2 parentMin = -Mul(parent.pivot, parent.size);
        const Vector2 lo = parentMin + Mul(anchorMin, parent.size);
        const Vector2 hi = parentMin + Mul(anchorMax, parent.size);
        const Vector2 anchorPoint = lo + Mul(hi - lo, pivot);
        // Other code moved or reparented the Transform since the last layout: the rect goes where it is.
        const Vector3 moved = transform()->localPosition();
        if (placed_ && (moved.x != placedLocal_.x || moved.y != placedLocal_.y))
            anchoredPosition_ = Vector2{moved.x, moved.y} - anchorPoint;
        local = anchorPoint + anchoredPosition_;
        const Vector3 s = transform()->localScale();
        self = {parent.origin + Mul(local, parent.scale), Mul(parent.scale, {s.x, s.y}), hi - lo + sizeDelta,
                pivot};
    }
    const Vector3 p = transform()->localPosition();
    if (p.x != local.x || p.y != local.y) transform()->SetLocalPosition({local.x, local.y, p.z});
    placedLocal_ = local;
    // Rects below lay themselves out again only when this one came out different.
    if (!placed_ || !SameBits(self, laidOut_)) layoutStamp_ = ++g_lastLayoutStamp;
    laidOut_ = self;
    placed_ = true;
    // As this layout left them: the pivot's position may have been taken over, the Transform moved.
    laidOutFrom_ = {anchorMin,
                    anchorMax,
                    pivot,
                    sizeDelta,
                    anchoredPosition_,
                    screen,
                    up,
                    up ? up->layoutStamp_ : 0,
                    transform()->version()};
}

Vector2 RectTransform::anchoredPosition() const {
    Place();
    return anchoredPosition_;
}

// Setters lay out first, so that a pending move of the Transform is not taken over on top of them.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Place();
    if (SameBits(anchoredPosition_, position)) return;  // laid out from it already (a column re-placing rows)
    anchoredPosition_ = position;
    Place();
}

Rect RectTransform::rect() const {
    const Placement p = Place();
    const Vector2 size = Mul(p.size, p.scale);
    const Vector2 min = p.origin - Mul(p.pivot, size);
    Rect r{min.x, min.y, size.x, size.y};
    // A mirrored rect still covers the same pixels.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

Vector2 RectTransform::size() const {
    return Place().size;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    const RectTransform* up = parentRect();
    const Vector2 parentSize = up ? up->size() : ScreenSize();
    if (axis == Axis::Horizontal)
        sizeDelta.x = newSize - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = newSize - parentSize.y * (anchorMax.y - anchorMin.y);
    Place();
}

void RectTransform::MoveOnScreen(Vector2 screenDelta) {
    const RectTransform* up = parentRect();
    const Vector2 scale = up ? up->Place().scale : Vector2{1, 1};
    Place();
    anchoredPosition_ += Vector2{SafeDiv(screenDelta.x, scale.x), SafeDiv(screenDelta.y, scale.y)};
    Place();
}

}  // namespace engine
