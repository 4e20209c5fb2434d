// Whole games of the stacking scene as it is built for players, played in process by the bot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/GameContent.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIDrawOrder.h"
#include "game/rules/GameTimer.h"
#include "game/services/SocialIntegration.h"
#include "platform/gamesservices/LocalGamesServicesClient.h"
#include "game/rules/Tracker.h"
#include "game/rules/TweenEndGame.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

namespace {

// Callers search anew each frame instead of keeping a pointer, so a scene without a stack gives
// null and not a stale address.
SandwichStack* FindStack(engine::Engine& engine) {
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (auto* stack = o->GetComponent<SandwichStack>()) return stack;
    return nullptr;
}

// The name is copied into a string because the engine, and the object with it, is gone by the time
// the result is reported.
struct FrozenInFlight {
    std::string part;
    float speed;
};

// Plays one bot game and notes every entry that became a static body while it was still moving fast: a
// part frozen in the air. Speeds are read at the end of each frame; a part that falls off moves at
// metres per second, one at rest on the stack at far less than 1.
std::vector<FrozenInFlight> PlayAndWatchFreezing(uint64_t seed, float skill, int& partsFrozen) {
    engine::test::TempDataFolder data;
    const GameContent content = RegisterGameContent(Sound::Off);
    engine::Engine engine;
    // One seed feeds both the engine's random numbers and the bot, before the scene loads, so that
    // a seed and skill stand for one particular game.
    engine::Random::InitState(seed);
    AutoplayBot bot(skill, seed);
    engine.SetInputSource(&bot);
    engine.LoadSceneNow("StackingGame");
    bool ended = false;
    // The delegate is static while the lambda refers to the local flag, so the listener must be
    // removed before this function returns. The early break below also passes through that
    // removal.
    const engine::ListenerId end = Tracker::GameEndDelegate.Add([&] { ended = true; });

    std::map<uint32_t, float> lastSpeed;  // by object index, for entries still dynamic
    std::vector<FrozenInFlight> frozenInFlight;
    partsFrozen = 0;
    // The limit is 36000 frames, ten minutes at 60 a second. A game that never ends then fails the
    // check after the loop instead of hanging the run.
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        engine.Frame();
        SandwichStack* stack = FindStack(engine);
        if (!stack) break;
        // Starts at 1 because entry 0 is the base that is there before any part lands: after a
        // single landing the stack size is 2.
        for (size_t i = 1; i < stack->partsInStack.size(); ++i) {
            SandwichStackPart* part = stack->partsInStack[i].get();
            // The object behind an entry may already be gone.
            if (!part) continue;
            const engine::Rigidbody2D* body = part->Rigidbody();
            // Keyed by the object and not by i, so a part is still matched with its own speed if
            // its place in the list changes.
            const uint32_t key = part->id().index;
            auto seen = lastSpeed.find(key);
            if (body->bodyType() == engine::RigidbodyType2D::Static) {
                // No noted speed means that the part was counted in an earlier frame or was never
                // seen moving. Together with the erase below, this counts each freeze once.
                if (seen == lastSpeed.end()) continue;
                ++partsFrozen;
                // A static body tells nothing about how it moved before, so the test uses the
                // speed noted while it was last seen dynamic. A part last seen at 4 m/s is
                // reported; one at 0.1 only adds to partsFrozen.
                if (seen->second > 1.0f) frozenInFlight.push_back({part->gameObject()->name, seen->second});
                lastSpeed.erase(seen);
            } else {
                lastSpeed[key] = body->velocity().magnitude();
            }
        }
    }
    Tracker::GameEndDelegate.Remove(end);
    EXPECT_TRUE(ended) << "seed " << seed << ": the game ended";
    return frozenInFlight;
}

}  // namespace

TEST(StackingGameScene, NoPartIsFrozenWhileItFalls) {
    struct Case {
        uint64_t seed;
        float skill;
    };
    // Skill-1 games where parts slid off the stack and fell while newer ones landed.
    const Case cases[] = {{103, 1.0f}, {110, 1.0f}};
    for (const Case& c : cases) {
        int partsFrozen = 0;
        const std::vector<FrozenInFlight> bad = PlayAndWatchFreezing(c.seed, c.skill, partsFrozen);
        // Without enough frozen parts the list of bad ones would be empty for lack of material,
        // and the test would prove nothing.
        EXPECT_GT(partsFrozen, 10) << "seed " << c.seed << ": a tall stack freezes its older parts";
        for (const FrozenInFlight& f : bad)
            ADD_FAILURE() << "seed " << c.seed << ": " << f.part << " frozen at " << f.speed << " m/s";
    }
}

namespace {
// The stacking scene as players get it, driven by scripted touches and keys.
class ScriptedGame {
public:
    // Members are built in the order they are declared: data folder, content, engine, input. The
    // stepped clock gives each frame exactly 1/60 second, so the frame counts in these tests are
    // times: 60 frames are one second however fast the machine is.
    ScriptedGame()
        : content_(RegisterGameContent(Sound::Off)),
          engine_(std::make_unique<engine::SteppedClock>(1.f / 60.f)) {
        engine::Random::InitState(8);
        engine_.SetInputSource(&input_);
        engine_.LoadSceneNow("StackingGame");
        // One frame runs before the lookups so that the scene's components have started. The
        // pointers below belong to this scene and must not be used once another one has loaded.
        engine_.Frame();
        timer = GameTimer::Instance.get();
        spawner = Find<PartSpawner>();
        endMove = Find<TweenEndGame>();
        pausePanel = Find<engine::Panel>();
    }
    // The input is destroyed before the engine, so the engine has to drop its pointer first.
    ~ScriptedGame() { engine_.SetInputSource(nullptr); }

    // Without a name, the first object that has the component is returned. With one, an object of
    // that name lacking the component is passed over and the search goes on; null means that
    // nothing fitted.
    template <class T>
    T* Find(const std::string& name = "") {
        for (engine::GameObject* o : engine_.activeScene().AllObjects())
            if (name.empty() || o->name == name)
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    // Where play happens: the middle of the screen, clear of every button.
    static engine::Vector2 PlayArea() {
        return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.4f};
    }
    // There is no null check, so the name must belong to an object in the scene with a
    // RectTransform.
    engine::Vector2 CentreOf(const std::string& name) {
        return Find<engine::RectTransform>(name)->rect().center();
    }

    void Tap(engine::Vector2 at) {
        // Input is booked for the next frame, since the current one has already run; Tap then runs
        // that frame and one more.
        input_.AddTap(engine::Time::frameCount() + 1, at);
        Frames(2);
    }
    void Key(engine::Key key) {
        input_.AddKeyDown(engine::Time::frameCount() + 1, key);
        Frames(1);
    }
    void Frames(int n) { engine_.RunFrames(n); }
    // The condition is tested before the first frame, so one that already holds costs no time, and
    // once more after the last. It can run several times for the same state and should only read.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) engine_.Frame();
        return condition();
    }
    // Waits for the next part to swing (over the middle of the plate, when asked) and taps in the play area;
    // whether the part dropped.
    bool DropNextPart(bool overThePlate = false) {
        const auto ready = [this, overThePlate] {
            const SandwichStackPart* part = spawner->ActivePart();
            return part && (!overThePlate || std::fabs(part->transform()->position().x) < 0.15f);
        };
        // Waits up to ten seconds of game time. False can therefore mean either that no part was
        // ready or that the tap dropped nothing; a test that needs to tell them apart must wait
        // for the part itself first.
        if (!RunUntil(ready, 600)) return false;
        Tap(PlayArea());
        // The two frames of the tap are too few for the next part to appear, so an empty place
        // means that this one dropped.
        return spawner->ActivePart() == nullptr;
    }

    GameTimer* timer = nullptr;
    PartSpawner* spawner = nullptr;
    TweenEndGame* endMove = nullptr;
    engine::Panel* pausePanel = nullptr;

private:
    engine::test::TempDataFolder data_;
    GameContent content_;
    engine::Engine engine_;
    engine::ScriptedInput input_;
};
}  // namespace

TEST(StackingGameScene, OnceTimeIsUpNothingMoreIsPlayedOrShownUntilTheGameIsContinued) {
    // The counter and its listeners live outside the inner block, so the game is destroyed while
    // the static delegates can still call them safely, and they are removed only afterwards.
    int timeChanges = 0;
    const engine::ListenerId gained = GameTimer::OnTimeGainStatic.Add([&](float) { ++timeChanges; });
    const engine::ListenerId lost = GameTimer::OnTimeLostStatic.Add([&](float) { ++timeChanges; });
    {
        ScriptedGame game;
        game.timer->RemoveGrace();
        // Dropped over the plate because the landing matters later: the stack size of 2 is what
        // proves that a part came down after time ran out.
        ASSERT_TRUE(game.DropNextPart(true));
        // The time runs out while the dropped part is still on its way down to the plate.
        game.timer->SetTimeRemaining(0.01f);
        game.Frames(1);
        ASSERT_TRUE(game.timer->TimeExpired());
        // Discards changes made up to the end of the game; what is counted from here on came after
        // it.
        timeChanges = 0;
        const float maxAtExpiry = SandwichStack::MaxHeightReached();
        const std::string countAtExpiry = game.Find<engine::TextLabel>("PartCountText")->text;

        // Waiting for a part first gives the next check its meaning: a part is hanging there, so a
        // false result means that the tap was refused.
        ASSERT_TRUE(game.RunUntil([&] { return game.spawner->ActivePart() != nullptr; }, 300));
        EXPECT_FALSE(game.DropNextPart()) << "a tap after the end drops nothing";
        game.Key(engine::Key::Escape);
        EXPECT_FALSE(game.pausePanel->IsShowing()) << "no pause over the end of a game";

        engine::GameObject* endPanel = game.endMove->toggleObject.get();
        ASSERT_TRUE(game.RunUntil([&] { return endPanel->activeSelf(); }, 60 * 10));
        game.Frames(60);
        EXPECT_EQ(game.Find<SandwichStack>()->GetStackSize(), 2) << "the part has landed on the plate";
        EXPECT_EQ(timeChanges, 0) << "the part that landed after the end paid no bonus and showed no bubble";
        EXPECT_FLOAT_EQ(SandwichStack::MaxHeightReached(), maxAtExpiry)
            << "heights after the end do not count";
        EXPECT_EQ(game.Find<engine::TextLabel>("PartCountText")->text, countAtExpiry);

        // Continued before the end move is over: the move stops and its panel stays away.
        game.timer->SetTimeRemaining(0);
        game.timer->ContinueGame();
        game.Frames(1);
        game.timer->SetTimeRemaining(0.01f);
        game.Frames(1);
        ASSERT_TRUE(game.timer->TimeExpired()) << "a second end";
        // Three seconds here and six after continuing make nine since the second end, which leaves
        // an end move that was not stopped time to show its panel.
        game.Frames(60 * 3);  // partway through the end move
        game.timer->ContinueGame();
        game.Frames(60 * 6);
        EXPECT_FALSE(endPanel->activeSelf()) << "the end panel does not pop up in the continued game";
        EXPECT_TRUE(game.DropNextPart()) << "a continued game takes taps again";
    }
    GameTimer::OnTimeGainStatic.Remove(gained);
    GameTimer::OnTimeLostStatic.Remove(lost);
}

namespace {
// Where the named object comes in the UI's draw order (back to front); -1 when it is not drawn.
int DrawIndex(const std::string& name) {
    // The list runs from back to front, so a higher index is drawn later and lies on top. Any
    // drawn object has an index of 0 or more, which keeps -1 free for "not drawn".
    const std::vector<engine::UIElement> order = engine::UIDrawOrder::Collect();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].object->name == name) return static_cast<int>(i);
    return -1;
}
int SortingOrderOf(const std::string& name) {
    for (const engine::UIElement& e : engine::UIDrawOrder::Collect())
        if (e.object->name == name) return e.sortingOrder;
    return -1;
}
// The object itself counts as well as its parents. Null gives false, so a raycast that hits
// nothing can be passed in directly.
bool IsUnder(engine::GameObject* o, const std::string& ancestor) {
    for (engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->name == ancestor) return true;
    return false;
}
}  // namespace

TEST(StackingGameScene, ThePauseMenuAndTheEndPanelCoverTheWholeHud) {
    ScriptedGame game;
    game.timer->RemoveGrace();
    const std::string buttons[] = {"SlowTimeButton", "StickyButton", "ScoreMultiplierButton"};
    // Shows that the buttons are drawn to begin with, without which the later -1 checks could pass
    // for a misspelt name.
    for (const std::string& button : buttons) ASSERT_GE(DrawIndex(button), 0) << button << " shows in play";

    game.Key(engine::Key::Escape);
    ASSERT_TRUE(game.pausePanel->IsShowing());
    for (const std::string& button : buttons) {
        SCOPED_TRACE(button);
        EXPECT_GT(DrawIndex("PauseMenu"), DrawIndex(button)) << "the dim is drawn over the button";
        // Draw order settles only what is seen. The raycast shows separately that the menu also
        // takes the touch, so a covered button cannot be pressed through it.
        EXPECT_TRUE(IsUnder(engine::EventSystem::Raycast(game.CentreOf(button)), "PauseMenu"))
            << "a tap there lands on the pause menu";
    }
    // Closes the pause menu again so that the timer can run out below.
    game.Key(engine::Key::Escape);

    game.timer->SetTimeRemaining(0.01f);
    engine::GameObject* endPanel = game.endMove->toggleObject.get();
    ASSERT_TRUE(game.RunUntil([&] { return endPanel->activeSelf(); }, 60 * 10));
    game.Frames(60);
    EXPECT_GT(SortingOrderOf("EndPanel"), SortingOrderOf("Canvas"))
        << "the end panel sorts over anything the HUD's canvas holds";
    // The panel is see-through: what it covers must not be there at all.
    for (const std::string& button : buttons) EXPECT_EQ(DrawIndex(button), -1) << button;
    EXPECT_EQ(DrawIndex("TapHint"), -1) << "no part was dropped, and none can be now";

    game.timer->ContinueGame();
    game.Frames(2);
    for (const std::string& button : buttons) EXPECT_GE(DrawIndex(button), 0) << button << " is back";
    EXPECT_GE(DrawIndex("TapHint"), 0);
}

TEST(StackingGameScene, TapsOnTheMenuButtonsDropNothing) {
    ScriptedGame game;
    game.timer->RemoveGrace();
    ASSERT_TRUE(game.RunUntil([&] { return game.spawner->ActivePart() != nullptr; }, 300));
    // Kept for comparing addresses: the same pointer later on means that this very part is still
    // hanging, not a new one after a drop.
    SandwichStackPart* swinging = game.spawner->ActivePart();

    game.Tap(game.CentreOf("PauseButton"));
    EXPECT_TRUE(game.pausePanel->IsShowing());
    EXPECT_EQ(game.spawner->ActivePart(), swinging) << "the tap on Pause";
    game.Tap(game.CentreOf("ResumeButton"));
    EXPECT_FALSE(game.pausePanel->IsShowing());
    // Half a second of play after resuming, so that a drop which the Resume tap set off late would
    // show as well.
    game.Frames(30);
    EXPECT_EQ(game.spawner->ActivePart(), swinging) << "the tap on Resume";

    // The control: taps do drop parts in this game, so the unchanged part above was not due to
    // dead input.
    EXPECT_TRUE(game.DropNextPart()) << "a tap in the play area still drops it";
}

TEST(StackingGameScene, TheEndPanelsButtonsRestartGoToTheTitleOrShowTheLeaderboard) {
    platform::LocalGamesServicesClient services(std::nullopt);
    // Stands in for a platform's own leaderboard screen by loading a scene, which makes the
    // button's effect visible in the active scene name.
    services.SetLeaderboardScreen([] { engine::SceneManager::LoadScene("Leaderboard"); });
    // The static integration is handed the address of a local object, so Reset() has to run before
    // the end of the test destroys it.
    Velmora::SocialIntegration::SetClient(&services);
    for (const auto& [button, scene] : std::vector<std::pair<std::string, std::string>>{
             {"RestartButton", "StackingGame"}, {"LeaderboardButton", "Leaderboard"}, {"TitleButton", "TitleScene"}}) {
        SCOPED_TRACE(button);
        // Each button gets its own game, because a tap leaves the end panel behind and with it the
        // pointers that ScriptedGame looked up.
        ScriptedGame game;
        game.timer->RemoveGrace();
        game.timer->SetTimeRemaining(0.01f);
        engine::GameObject* endPanel = game.endMove->toggleObject.get();
        ASSERT_TRUE(game.RunUntil([&] { return endPanel->activeSelf(); }, 60 * 10)) << button;
        game.Frames(60);  // the panel has settled
        game.Tap(game.CentreOf(button));
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scene) << button;
    }
    Velmora::SocialIntegration::Reset();
}
