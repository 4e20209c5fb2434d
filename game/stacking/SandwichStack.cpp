#include "game/stacking/SandwichStack.h"

#include <algorithm>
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
    FreezeSettledEntries();
}

void SandwichStack::FreezeSettledEntries() {
    if (activeRigidbodyCount <= 0) return;  // nothing is ever frozen
    const auto count = static_cast<size_t>(activeRigidbodyCount);
    // With the default 5 the four newest landed parts stay dynamic: entry n - 5 is the newest frozen one.
    while (frozenEnd + count <= partsInStack.size()) {
        SandwichStackPart* entry = partsInStack[frozenEnd].get();
        // A moving entry waits: frozen in mid-fall, it would hang in the air as a ledge.
        if (!entry || !entry->IsAtRest()) return;
        if (engine::Rigidbody2D* body = entry->Rigidbody())
            body->SetBodyType(engine::RigidbodyType2D::Static);
        NoteFrozen(*entry);
        ++frozenEnd;
    }
}

void SandwichStack::DropDestroyedEntries() {
    const auto dead = [](const engine::Ref<SandwichStackPart>& part) { return !part; };
    if (!partDestroyed && frozenEnd <= partsInStack.size()) {
        // Only the entries above the frozen ones are looked at; a frozen one that goes raises partDestroyed.
        partsInStack.erase(std::remove_if(partsInStack.begin() + static_cast<std::ptrdiff_t>(frozenEnd),
                                          partsInStack.end(), dead),
                           partsInStack.end());
        return;
    }
    partDestroyed = false;
    const size_t frozenBefore = std::min(frozenEnd, partsInStack.size());
    const bool bottomSurvives = !partsInStack.empty() && partsInStack[0];
    size_t frozenSurvivors = 0;
    for (size_t i = 1; i < frozenBefore; ++i)
        if (partsInStack[i]) ++frozenSurvivors;
    std::erase_if(partsInStack, dead);
    // Without its bottom part the list starts with what was the first frozen entry.
    frozenEnd = bottomSurvives ? 1 + frozenSurvivors : std::max<size_t>(1, frozenSurvivors);
    FindHighestFrozen();
}

void SandwichStack::FindHighestFrozen() {
    highestFrozen.reset();
    for (size_t i = 1; i < frozenEnd; ++i) NoteFrozen(*partsInStack[i]);
}

void SandwichStack::NoteFrozen(SandwichStackPart& entry) {
    const float y = entry.transform()->position().y;
    // >=, in list order: on equal height the later entry is the top.
    if (!highestFrozen || y >= highestFrozenY) {
        highestFrozen = &entry;
        highestFrozenY = y;
    }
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
    destroyedListener =
        SandwichStackPart::AddOnDestroyedStatic([this](SandwichStackPart*) { partDestroyed = true; }, this);
    // Directly, without the event: a new stack is a new game, not a new height.
    maxHeightReached = 0;
}

void SandwichStack::OnDisable() {
    SandwichStackPart::RemoveOnLandStatic(landListener);
    SandwichStackPart::RemoveOnDestroyedStatic(destroyedListener);
}

void SandwichStack::Start() {
    AddSandwichPart(bottomPart.get());
    topPart = bottomPart;
}

void SandwichStack::Update() {
    DropDestroyedEntries();
    FreezeSettledEntries();

    topPart.reset();
    float topY = 0;
    const auto consider = [&](SandwichStackPart* part, float y) {
        // >=, in list order: on equal height the later entry is the top.
        if (!topPart || y >= topY) {
            topPart = part;
            topY = y;
        }
    };
    if (!partsInStack.empty())
        if (SandwichStackPart* first = partsInStack[0].get())
            consider(first, first->transform()->position().y);
    if (SandwichStackPart* frozen = highestFrozen.get()) consider(frozen, highestFrozenY);
    for (size_t i = frozenEnd; i < partsInStack.size(); ++i) {
        SandwichStackPart* part = partsInStack[i].get();  // one lookup per entry: this pass runs every frame
        consider(part, part->transform()->position().y);
    }

    const float height = SandwichHeight();
    if (countingHeight && height > maxHeightReached) SetMaxHeightReached(height);
}
