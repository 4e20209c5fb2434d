#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

namespace engine {

// The rectangle of a UI object, laid out against its parent's rectangle as Unity does: the anchors pick
// a region of the parent (0..1 per axis), sizeDelta is how much bigger than that region the rect is, and
// anchoredPosition places the pivot relative to the anchors. rect() is in screen pixels, origin at the
// bottom left like touches. A root Canvas's RectTransform covers the screen; a RectTransform with no
// RectTransform above it is laid out against the screen.
//
// The object's Transform follows the rect (brought into step after every frame's LateUpdate and whenever
// the rect is asked for): its local position is kept at the pivot (world position in
// screen pixels under a root canvas), and when other code moves the Transform (a position tween, a
// reparenting that keeps the world position) the rect goes with it. Scale multiplies down the tree
// about each pivot; rotation is ignored.
class RectTransform final : public RenderListed<RectTransform> {
public:
    enum class Axis { Horizontal, Vertical };

    ~RectTransform() override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Screen pixels, scale included.
    Rect rect() const;
    bool Contains(Vector2 screenPoint) const { return rect().Contains(screenPoint); }
    // Width and height in the rect's own units, before scale.
    Vector2 size() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Shifts anchoredPosition so that the rect moves by this many screen pixels.
    void MoveOnScreen(Vector2 screenDelta);

    // The nearest RectTransform above this one, or null.
    RectTransform* parentRect() const;

    // The frame's layout, after every LateUpdate: each enabled rect on an active object laid out once (an
    // unchanged one costs a comparison), its Transform brought into step. The engine calls it.
    static void LayOutAll();

private:
    // Where the rect lies: its pivot on screen, screen pixels per own unit, and its size in own units.
    struct Placement {
        Vector2 origin;
        Vector2 scale;
        Vector2 size;
        Vector2 pivot;
    };
    // Everything a layout is made from. The Transform's version stands for its position, scale and
    // parents; the parent's stamp for the parent's layout. The fields are public, so they are compared
    // rather than trusted to announce their changes.
    struct LayoutInputs {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector2 screen;               // the screen's size, when laid out against the screen
        const RectTransform* parent;  // the rect laid out against, or null for the screen
        uint64_t parentStamp;
        uint64_t transformVersion;
    };
    // Lays the rect out (its ancestors first), bringing the Transform into step on the way. A rect whose
    // inputs are as at its last layout keeps that layout: an unchanged frame costs a comparison per rect.
    // Within one pass of LayOutAll no other code runs, so a rect already refreshed in it is not looked at
    // again (pass 0, outside LayOutAll, looks at every one).
    void Refresh(uint64_t pass = 0) const {
        // Inline: in a pass most rects (and every parent met again) end here, and a call each would cost
        // more than the check.
        if (pass != 0 && layoutPass_ == pass) return;
        RefreshNow(pass);
    }
    void RefreshNow(uint64_t pass) const;
    Placement Place() const {
        Refresh();
        return laidOut_;
    }
    // Whether the last layout was made from what there is now (the parent already refreshed).
    bool LaidOutFromCurrent(const RectTransform* up) const;
    void Relayout(const RectTransform* up) const;
    RectTransform* LookUpParentRect() const;

    mutable Vector2 anchoredPosition_{};
    mutable Vector2 placedLocal_{};  // the local position last given to the Transform
    mutable bool placed_ = false;    // laid out at least once
    mutable LayoutInputs laidOutFrom_{};
    mutable Placement laidOut_{};
    mutable uint64_t layoutStamp_ = 0;       // new whenever a layout comes out different
    mutable uint64_t layoutPass_ = 0;        // the LayOutAll pass that last refreshed it
    mutable RectTransform* parentRect_ = nullptr;  // found for the transform version and count below
    mutable bool rootCanvas_ = false;
    mutable bool lookedUp_ = false;
    mutable uint64_t lookupVersion_ = 0;
    mutable uint64_t lookupFreed_ = 0;
};

}  // namespace engine
