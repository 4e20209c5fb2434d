#include "game/stacking/SandwichStack.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

engine::ListenerId SandwichStack::AddOnMaxHeightReachedUpdate(HeightEvent listener,
                                                              const engine::Object* owner) {
    return OnMaxHeightReachedUpdate.Add(std::move(listener), owner);
}

void SandwichStack::RemoveOnMaxHeightReachedUpdate(engine::ListenerId id) {
    OnMaxHeightReachedUpdate.Remove(id);
}

SandwichStackPart* SandwichStack::GetTopSandwich() const {
    return topPart ? topPart.get() : bottomPart.get();
}

void SandwichStack::AddSandwichPart(SandwichStackPart* part) {
    partsInStack.emplace_back(part);
    const int n = GetStackSize();
    if (n <= activeRigidbodyCount) return;
    // n - count, not n - count - 1: with the default 5 the four newest landed parts stay dynamic.
    const int frozen = n - activeRigidbodyCount;
    if (frozen >= n) return;
    if (SandwichStackPart* old = partsInStack[static_cast<size_t>(frozen)].get())
        if (engine::Rigidbody2D* body = old->Rigidbody()) body->SetBodyType(engine::RigidbodyType2D::Static);
}

float SandwichStack::SandwichHeight() const {
    const SandwichStackPart* top = GetTopSandwich();
    if (!top || !bottomPart) return 0;
    return top->Height() - bottomPart->Height();
}

void SandwichStack::SetMaxHeightReached(float value) {
    maxHeightReached = value;
    OnMaxHeightReachedUpdate.Invoke(value);
}

float SandwichStack::MaxYPosReached() const {
    return maxHeightReached + (bottomPart ? bottomPart->Height() : 0);
}

void SandwichStack::OnEnable() {
    landListener =
        SandwichStackPart::AddOnLandStatic([this](SandwichStackPart* part) { AddSandwichPart(part); }, this);
    // Directly, without the event: a new stack is a new game, not a new height.
    maxHeightReached = 0;
}

void SandwichStack::OnDisable() {
    SandwichStackPart::RemoveOnLandStatic(landListener);
}

void SandwichStack::Start() {
    AddSandwichPart(bottomPart.get());
    topPart = bottomPart;
}

void SandwichStack::Update() {
    std::erase_if(partsInStack, [](const engine::Ref<SandwichStackPart>& part) { return !part; });

    topPart.reset();
    float topY = 0;
    for (const auto& entry : partsInStack) {
        SandwichStackPart* part = entry.get();  // one lookup per entry: this pass runs every frame
        const float y = part->transform()->position().y;
        // >=: on equal height the later entry is the top.
        if (!topPart || y >= topY) {
            topPart = part;
            topY = y;
        }
    }

    const float height = SandwichHeight();
    if (height > maxHeightReached) SetMaxHeightReached(height);
}
