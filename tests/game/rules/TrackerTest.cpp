/*
 * Checks how Tracker turns the expiry of the game timer into the end of a game: it raises the end
 * list, then OnGameEnd with the final score, then three analytics events for score, time and
 * misses. GameEndJournal listens to all of these and writes them into one list, so the tests can
 * compare order as well as values. Some tests run a real GameTimer, others invoke its static
 * expiry list directly. The remaining tests cover the analytics calls that Tracker makes on
 * request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/AnalyticsHook.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ScopedListener.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"
#include "game/stacking/GameEvents.h"

using engine::GameObject;

namespace {

// Writes down, in order, everything the end of a game raises.
struct GameEndJournal {
    // Declared before the listeners that write to it, so it is built first and outlives them.
    std::vector<std::string> lines;
    ScopedListener<> end{Tracker::GameEndDelegate, [this] { lines.push_back("GameEndDelegate"); }};
    ScopedListener<int> gameEvents{GameEvents::OnGameEnd,
                                   [this](int s) { lines.push_back("OnGameEnd " + std::to_string(s)); }};
    ScopedListener<int, std::string> analytics{
        AnalyticsHook::GameEndAnalytics,
        [this](int score, std::string kind) { lines.push_back(kind + " " + std::to_string(score)); }};
};

Tracker* MakeTracker(engine::Engine& engine) {
    engine.maxStepsPerFrame = 100;  // long frames stand for game time here, not stalls
    return engine.activeScene().CreateObject("Tracker")->AddComponent<Tracker>();
}

}  // namespace

TEST(Tracker, EndsTheGameInOrderWhenTheTimerExpires) {
    GameEndJournal journal;
    engine::Engine engine;
    // Static, so it keeps its value until something writes it; tests that check the score set it
    // themselves.
    ScoreSystem::CurrentScore = 4;
    Tracker* tracker = MakeTracker(engine);

    engine::Scene& scene = engine.activeScene();
    // The timer must not wake before its duration, label and wiring are in place, so it is made
    // inside a build.
    scene.BeginBuild();
    auto* timer = scene.CreateObject("Timer")->AddComponent<GameTimer>();
    timer->initialTime.constantVariable = 1;
    timer->timerField = scene.CreateObject("Label")->AddComponent<engine::TextLabel>();
    timer->OnTimeExpired.Wire([&] { journal.lines.push_back("OnTimeExpired"); });
    scene.EndBuild();
    // Only calls with true count as misses, so these three give 2.
    tracker->Missed(true);
    tracker->Missed(false);
    tracker->Missed(true);

    // Five frames of 0.25 s make 1.25 s, enough for the timer of 1 s to run out.
    for (int i = 0; i < 5; ++i) engine.Frame(0.25f);

    EXPECT_EQ(journal.lines, (std::vector<std::string>{"OnTimeExpired", "GameEndDelegate", "OnGameEnd 4",
                                                       "Score 4", "Time 1", "Misses 2"}));
    EXPECT_EQ(tracker->finalScore, 4);
}

TEST(Tracker, FinalScoreIsTheCountAfterTheEndListenersRan) {
    GameEndJournal journal;
    engine::Engine engine;
    ScoreSystem::CurrentScore = 2;
    MakeTracker(engine);
    // A listener of the end list that still moves the count: the tracker takes the count after it.
    ScopedListener<> late(Tracker::GameEndDelegate, [] { ScoreSystem::CurrentScore = 7; });

    // No GameTimer exists here, so the journal has no OnTimeExpired line and begins with
    // GameEndDelegate at index 0. A tracker that read the count before raising the end list would
    // report 2.
    GameTimer::OnTimeExpiredStatic.Invoke();
    EXPECT_EQ(journal.lines[1], "OnGameEnd 7");
    EXPECT_EQ(journal.lines[2], "Score 7");
}

TEST(Tracker, TimeIsTheWholeSecondsSinceTheSceneLoaded) {
    struct Case {
        int frames;
        float delta;
        const char* sent;
    };
    // Part seconds are cut off, not rounded: 59.9 s gives 59 and 0.75 s gives 0, while 2 s gives
    // 2.
    for (const Case c : {Case{599, 0.1f, "Time 59"}, Case{3, 0.25f, "Time 0"}, Case{8, 0.25f, "Time 2"}}) {
        GameEndJournal journal;
        engine::Engine engine;
        engine.maxStepsPerFrame = 100;  // long frames stand for game time here, not stalls
        // Time counted from the start of the engine would come to 60.4 s and 1.25 s in the first
        // two cases, and so send 60 and 1.
        engine.Frame(0.5f);  // the scene loads half a second into the run
        MakeTracker(engine);
        for (int i = 0; i < c.frames; ++i) engine.Frame(c.delta);

        GameTimer::OnTimeExpiredStatic.Invoke();
        // An assertion that stops the test, because the line at index 3 is read next.
        ASSERT_EQ(journal.lines.size(), 5u);
        EXPECT_EQ(journal.lines[3], c.sent);
    }
}

TEST(Tracker, AContinuedGameEndsAgainInFull) {
    GameEndJournal journal;
    engine::Engine engine;
    MakeTracker(engine);
    GameTimer::OnTimeExpiredStatic.Invoke();
    GameTimer::OnTimeExpiredStatic.Invoke();
    // Five lines for each expiry. The tracker does not remember that a game has ended, so the
    // second expiry raises the same five again.
    EXPECT_EQ(journal.lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(journal.lines.begin(), journal.lines.begin() + 5),
              std::vector<std::string>(journal.lines.begin() + 5, journal.lines.end()));
}

TEST(Tracker, LeavesTheExpiryListWhenDisabled) {
    GameEndJournal journal;
    engine::Engine engine;
    // Disabled before the expiry, so not even the end list is raised.
    MakeTracker(engine)->SetEnabled(false);
    GameTimer::OnTimeExpiredStatic.Invoke();
    EXPECT_TRUE(journal.lines.empty());
}

TEST(Tracker, FinalScoreTallySendsGameEndOnlyWhenAsked) {
    std::vector<std::string> sent;
    ScopedListener<std::string, std::string, int> custom(
        AnalyticsHook::CustomEvent, [&](std::string event, std::string parameter, int value) {
            sent.push_back(event + " " + parameter + " " + std::to_string(value));
        });
    engine::Engine engine;
    Tracker* tracker = MakeTracker(engine);
    ScoreSystem::CurrentScore = 9;

    tracker->FinalScoreTally(false);
    EXPECT_TRUE(sent.empty());
    // With false the call does nothing at all: finalScore keeps its initial 0 although the count
    // is 9.
    EXPECT_EQ(tracker->finalScore, 0);

    tracker->FinalScoreTally(true);
    EXPECT_EQ(sent, std::vector<std::string>{"Game_End Final_Score 9"});
    EXPECT_EQ(tracker->finalScore, 9);
}

TEST(Tracker, ShopOperationsSendOneItemSelectedEventWhenTrue) {
    using Operation = void (Tracker::*)(bool);
    struct Case {
        Operation operation;
        const char* sent;
    };
    std::vector<std::string> sent;
    ScopedListener<std::string, std::string> selected(
        AnalyticsHook::ItemSelectedAnalytics,
        [&](std::string type, std::string content) { sent.push_back(type + " " + content); });
    engine::Engine engine;
    Tracker* tracker = MakeTracker(engine);
    // Each operation is called through a member pointer, first with false, which must send
    // nothing, then with true, which must send exactly one event.
    for (const Case c : {Case{&Tracker::ShopButtonOptions, "shop_entered options"},
                         Case{&Tracker::ItemPurchasedOptions, "item_purchased options"},
                         Case{&Tracker::ShopButtonMainMenu, "shop_entered main_menu"},
                         Case{&Tracker::ItemPurchasedMainMenu, "item_purchased main_menu"}}) {
        // The listener lives through all the cases, so the event of the previous one has to be
        // dropped first.
        sent.clear();
        (tracker->*c.operation)(false);
        EXPECT_TRUE(sent.empty()) << c.sent;
        (tracker->*c.operation)(true);
        EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    }
}
