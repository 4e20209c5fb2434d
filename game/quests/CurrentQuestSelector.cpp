/*
 * Restores the saved quests, then tops the list up once the network time is known. Start and a
 * sign-in attempt both enter at LoadCurrentQuests; whether or not a record arrives, control
 * reaches TryGenerateNewQuests, then RefreshTest, which decides whether PickQuests runs. The pool
 * in availableQuests is only read and cloned, while progress lives in the copies held by
 * currentQuests. pendingTime marks the latest time request, so an older one that answers late has
 * no effect.
 */
#include "game/quests/CurrentQuestSelector.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "game/quests/QuestRandom.h"
#include "game/services/DataSaveLoad.h"

namespace Velmora::Quests {
namespace {
constexpr std::string_view kPrefix = "(Velmora/CurrentQuestSelector): ";

// Only the calendar day counts: 00:01 is later than 23:59 the evening before, but 23:59 is not
// later than 00:01 of the same day.
bool LaterDate(engine::DateTime a, engine::DateTime b) {
    return a.Date() > b.Date();
}
}  // namespace

void CurrentQuestSelector::Start() {
    LoadCurrentQuests();
}

void CurrentQuestSelector::OnSignInAttempt(bool) {
    LoadCurrentQuests();
}

void CurrentQuestSelector::LoadCurrentQuests() {
    if (!currentQuests || !availableQuests) {
        engine::Log::Error(std::string(kPrefix) + "The selector has no quest lists");
        return;
    }
    // A cloud read can answer after the scene that asked has gone (Play pressed while it travels): the
    // answer then finds the selector gone and is dropped.
    const engine::Ref<CurrentQuestSelector> self(this);
    DataSaveLoad::ReadSavedObject<SavedQuestsData>(
        currentQuests->saveFileName,
        [self](SavedQuestsData record) {
            if (self) self->LoadQuests(record);
        },
        [self] {
            if (self) self->TryGenerateNewQuests();
        });
}

void CurrentQuestSelector::LoadQuests(const SavedQuestsData& record) {
    currentQuests->Clear();
    for (const Quest::SavedQuestData& entry : record.savedQuestData) {
        const std::shared_ptr<Quest> pooled = availableQuests->Find(entry.name);
        if (!pooled) {
            engine::Log::Warning(std::string(kPrefix) + "Saved quest '" + entry.name +
                                 "' is not in the pool any more; dropped");
            continue;
        }
        std::shared_ptr<Quest> copy = pooled->Clone();
        currentQuests->Add(copy);
        // Reset comes before the saved entry is applied, as the other order would wipe the loaded
        // progress.
        copy->Reset();
        copy->LoadSavedQuest(entry);
    }
    // Must be set before TryGenerateNewQuests, which may reach RefreshTest at once and compare
    // against it.
    currentQuests->LastQuestUpdate = engine::DateTime(record.lastQuestTime, engine::DateTimeKind::Utc);
    TryGenerateNewQuests();
}

void CurrentQuestSelector::TryGenerateNewQuests() {
    pendingTime = LiveOps::ReceiveDateTime::RequestNetworkTime();
    if (pendingTime->Ready()) {
        // The member is emptied before RefreshTest runs, so no finished request stays behind as
        // pending.
        RefreshTest(std::exchange(pendingTime, nullptr)->Get().utc);
        return;
    }
    StartCoroutine(AwaitTime(pendingTime));
}

// Takes its own shared pointer, which keeps the request alive when a newer one replaces
// pendingTime.
engine::Task CurrentQuestSelector::AwaitTime(std::shared_ptr<LiveOps::ReceiveDateTime::PendingTime> pending) {
    while (!pending->Ready()) co_await engine::WaitForNextFrame{};
    // A later load asked again; its answer decides.
    if (pending != pendingTime) co_return;
    pendingTime.reset();
    RefreshTest(pending->Get().utc);
}

void CurrentQuestSelector::RefreshTest(engine::DateTime now) {
    now = now.ToUniversalTime();
    // With the debug switch on in a debug build, each load counts as a new day.
    if ((DEBUG_GenerateQuests && engine::Debug::isDebugBuild()) ||
        LaterDate(now, currentQuests->LastQuestUpdate)) {
        PickQuests(now, true);
    } else if (currentQuests->Count() < TargetCount()) {
        // Same day, but quests the pool no longer has were dropped: fill their places, refresh or not.
        PickQuests(now, false);
    }
}

void CurrentQuestSelector::GenerateNewQuests() {
    PickQuests(LiveOps::ReceiveDateTime::GetNetworkTime().ToUniversalTime(), true);
}

// Without duplicates the pool sets a ceiling: maxQuests 3 with a pool of 2 gives 2.
int CurrentQuestSelector::TargetCount() const {
    return allowDuplicateQuests ? maxQuests : std::min(maxQuests, availableQuests->Count());
}

void CurrentQuestSelector::PickQuests(engine::DateTime now, bool dropClaimed) {
    std::vector<bool> held(static_cast<size_t>(availableQuests->Count()), false);
    if (!allowDuplicateQuests) {
        // Runs backwards so that RemoveAt does not shift the entries still to be visited.
        for (int i = currentQuests->Count() - 1; i >= 0; --i) {
            const std::shared_ptr<Quest> quest = (*currentQuests)[i];
            if (dropClaimed && (!quest || quest->Claimed())) {
                currentQuests->RemoveAt(i);
                continue;
            }
            // Matched by name, because the current quests are clones and never the pool's own
            // pointers.
            const int index = availableQuests->FindIndex([&](const std::shared_ptr<Quest>& pooled) {
                return pooled && quest && pooled->name == quest->name;
            });
            if (index >= 0) held[static_cast<size_t>(index)] = true;
        }
    }
    std::vector<int> candidates;
    for (int i = 0; i < availableQuests->Count(); ++i)
        if (!held[static_cast<size_t>(i)]) candidates.push_back(i);

    // With a target of 3, one quest held asks for 2 more; a list already over the target gives 0,
    // not a negative number.
    int n = std::max(0, TargetCount() - currentQuests->Count());
    if (dropClaimed || n > 0) engine::Log::Info("Selecting " + std::to_string(n) + " new quests");
    // The second test ends the loop when the pool runs out before n does.
    while (n > 0 && !candidates.empty()) {
        const int k = QuestRandom::Range(0, static_cast<int>(candidates.size()));
        std::shared_ptr<Quest> copy = (*availableQuests)[candidates[static_cast<size_t>(k)]]->Clone();
        copy->Reset();
        copy->Initialise();
        currentQuests->Add(copy);
        // Taking the drawn index out keeps one quest from being picked twice; with duplicates
        // allowed it stays in the draw.
        if (!allowDuplicateQuests) candidates.erase(candidates.begin() + k);
        --n;
    }
    // A same-day fill leaves the date alone, so only a real refresh moves it.
    if (dropClaimed) currentQuests->LastQuestUpdate = now;
    // Saves even when nothing was picked, since removals and the new date have to be kept too.
    currentQuests->SaveQuests();
}

}  // namespace Velmora::Quests
